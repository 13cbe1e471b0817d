#include "report/ReportDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <QTextLayout>
#include <QUrl>
#include <cmath>

namespace {

// The anchor names that mark the part kept on one page.
const char* const s_keepBegin = "zusammen-anfang";
const char* const s_keepEnd = "zusammen-ende";

// The first of these that the machine has wins; the style hint covers a machine with none of them.
const QStringList s_families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arial"), QStringLiteral("Helvetica")};

} // namespace

QPageLayout CReportDocument::PortraitLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 15, 15, 12),
                       QPageLayout::Millimeter);
}

void CReportDocument::SetupA4(QPagedPaintDevice* pDevice)
{
    pDevice->setPageLayout(PortraitLayout());
}

QFont CReportDocument::BodyFont(double pointSize)
{
    QFont font;
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const QString& family : s_families) {
        if (installed.contains(family))
            families << family;
    }
    if (!families.isEmpty())
        font.setFamilies(families);
    // No ligatures: "Waffe" and "Befinden" must come out of a PDF letter by letter, for search and copy.
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPointSizeF(pointSize);
    return font;
}

QString CReportDocument::ProgramName()
{
    return QStringLiteral("Kimmwerk Zielheft");
}

QString CReportDocument::Html(const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return html;
}

int CReportDocument::ImagePixels(double dMillimetres)
{
    // The layout scales an image's size from 96 dots per inch to the device's.
    return int(std::lround(dMillimetres / 25.4 * 96.0));
}

QString CReportDocument::KeepBegin(const QString& html)
{
    return QStringLiteral("<a name='%1'>%2</a>").arg(QLatin1String(s_keepBegin), html);
}

QString CReportDocument::KeepEnd(const QString& html)
{
    return QStringLiteral("<a name='%1'>%2</a>").arg(QLatin1String(s_keepEnd), html);
}

double CReportDocument::BodyWidth(const QPagedPaintDevice* pDevice)
{
    if (pDevice)
        return pDevice->pageLayout().paintRect(QPageLayout::Point).width();
    return PortraitLayout().paintRect(QPageLayout::Point).width();
}

double CReportDocument::BodyWidthLandscape()
{
    QPageLayout layout = PortraitLayout();
    layout.setOrientation(QPageLayout::Landscape);
    return layout.paintRect(QPageLayout::Point).width();
}

int CReportDocument::Print(const QString& html, double pointSize, QPagedPaintDevice* pDevice,
                           const QHash<QString, QImage>& images)
{
    return Print(html, pointSize, pDevice, images, SPages());
}

int CReportDocument::Print(const QString& html, double pointSize, QPagedPaintDevice* pDevice,
                           const QHash<QString, QImage>& images, const SPages& pages)
{
    QPainter painter;
    if (!painter.begin(pDevice))
        return 0;

    const QFont font = BodyFont(pointSize);
    const QFont footerFont = BodyFont(pointSize * 0.8);
    const QFontMetricsF footerMetrics(footerFont, pDevice);
    const double footerHeight = footerMetrics.height() * 2.2;
    const double headerHeight = footerMetrics.height() * 2.0;
    const QSizeF page(pDevice->width(), pDevice->height());

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(pDevice);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    // Lines break between words only; a word never splits across two lines.
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setDefaultStyleSheet(QStringLiteral("* { color: black; }"));
    for (auto image = images.cbegin(); image != images.cend(); ++image)
        doc.addResource(QTextDocument::ImageResource, QUrl(image.key()), image.value());
    doc.setHtml(html);

    const bool bHeaderWanted = !pages.strRunningHeader.isEmpty();
    bool bHeader = bHeaderWanted && !pages.bHeaderOnlyWhenSeveral;
    QSizeF body(page.width(), page.height() - footerHeight - (bHeader ? headerHeight : 0));
    doc.setPageSize(body);
    if (bHeaderWanted && !bHeader && doc.pageCount() > 1) {
        bHeader = true;
        body.setHeight(page.height() - footerHeight - headerHeight);
        doc.setPageSize(body);
    }
    if (pages.bKeepTogether)
        KeepTogether(doc, body.height());
    const int nPages = doc.pageCount();
    const double top = bHeader ? headerHeight : 0;
    for (int i = 0; i < nPages; ++i) {
        if (i > 0)
            pDevice->newPage();
        painter.fillRect(QRectF(QPointF(0, 0), page), Qt::white);

        painter.save();
        painter.translate(0, top - body.height() * i);
        const QRectF clip(0, body.height() * i, body.width(), body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        // The layout also draws the lines that merely touch the clip; clipped away they would still
        // sit in the PDF as hidden text, twice over for search and copy. A slightly smaller clip
        // leaves out the neighbours of the page's first and last lines.
        const double inset = QFontMetricsF(font, pDevice).height() * 0.3;
        context.clip = clip.adjusted(0, inset, 0, -inset);
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setPen(QPen(Qt::black, 0));
        painter.setFont(footerFont);
        const QString pageText = QStringLiteral("Seite %1 von %2").arg(i + 1).arg(nPages);
        if (bHeader) {
            const QRectF header(0, 0, page.width(), footerMetrics.height() * 1.2);
            const double pageWidth = footerMetrics.horizontalAdvance(pageText);
            const QString left = footerMetrics.elidedText(pages.strRunningHeader, Qt::ElideRight,
                                                          page.width() - pageWidth * 1.5);
            painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, left);
            painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, pageText);
            painter.drawLine(QPointF(0, header.bottom()), QPointF(page.width(), header.bottom()));
        }
        const double lineY = page.height() - footerHeight + footerMetrics.height() * 0.6;
        painter.drawLine(QPointF(0, lineY), QPointF(page.width(), lineY));
        const QRectF footer(0, lineY, page.width(), page.height() - lineY);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, ProgramName());
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, pageText);
    }
    painter.end();
    return nPages;
}

void CReportDocument::KeepTogether(QTextDocument& doc, double pageHeight)
{
    QTextBlock begin;
    QTextBlock end;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList names = it.fragment().charFormat().anchorNames();
            if (names.contains(QLatin1String(s_keepBegin)) && !begin.isValid())
                begin = block;
            if (names.contains(QLatin1String(s_keepEnd)))
                end = block;
        }
    }
    if (!begin.isValid() || !end.isValid() || pageHeight <= 0)
        return;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const double top = layout->blockBoundingRect(begin).top();
    const double bottom = layout->blockBoundingRect(end).bottom();
    const int firstPage = int(top / pageHeight);
    const int lastPage = int((bottom - 1) / pageHeight);
    // Taller than a page, the part cannot be kept whole; it then runs on where it stands.
    if (firstPage == lastPage || bottom - top > pageHeight)
        return;
    QTextCursor cursor(begin);
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.mergeBlockFormat(format);
}
