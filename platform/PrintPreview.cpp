#include "platform/PrintPreview.h"

#include "report/ReportDocument.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

void ShowPrintPreview(QWidget* parent, const std::function<void(QPagedPaintDevice*)>& paint,
                      QPageLayout::Orientation orientation)
{
    QPrinter printer(QPrinter::HighResolution);
    CReportDocument::SetupA4(&printer);
    printer.setPageOrientation(orientation);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Druckvorschau"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* pPrinter) { paint(pPrinter); });
    preview.exec();
}
