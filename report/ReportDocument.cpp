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

// The first of these that the machine has wins; the style hint covers a machine with none of them.
const QStringList s_families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arial"), QStringLiteral("Helvetica")};

} // namespace

void CReportDocument::SetupA4(QPagedPaintDevice* pDevice)
{
    pDevice->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(18, 15, 15, 12), QPageLayout::Millimeter));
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

int CReportDocument::Print(const QString& html, double pointSize, QPagedPaintDevice* pDevice,
                           const QHash<QString, QImage>& images)
{
    QPainter painter;
    if (!painter.begin(pDevice))
        return 0;

    const QFont font = BodyFont(pointSize);
    const QFont footerFont = BodyFont(pointSize * 0.8);
    const QFontMetricsF footerMetrics(footerFont, pDevice);
    const double footerHeight = footerMetrics.height() * 2.2;
    const QSizeF page(pDevice->width(), pDevice->height());

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(pDevice);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setDefaultStyleSheet(QStringLiteral("* { color: black; }"));
    for (auto image = images.cbegin(); image != images.cend(); ++image)
        doc.addResource(QTextDocument::ImageResource, QUrl(image.key()), image.value());
    doc.setHtml(html);
    const QSizeF body(page.width(), page.height() - footerHeight);
    doc.setPageSize(body);
    const int nPages = doc.pageCount();
    for (int i = 0; i < nPages; ++i) {
        if (i > 0)
            pDevice->newPage();
        painter.fillRect(QRectF(QPointF(0, 0), page), Qt::white);

        painter.save();
        painter.translate(0, -body.height() * i);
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
        const double lineY = page.height() - footerHeight + footerMetrics.height() * 0.6;
        painter.drawLine(QPointF(0, lineY), QPointF(page.width(), lineY));
        const QRectF footer(0, lineY, page.width(), page.height() - lineY);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, ProgramName());
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Seite %1 von %2").arg(i + 1).arg(nPages));
    }
    painter.end();
    return nPages;
}
