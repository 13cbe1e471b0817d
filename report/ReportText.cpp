#include "report/ReportText.h"

#include "report/ReportDocument.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Measured at a printer's resolution, so that screen hinting does not round the widths.
constexpr double s_dDotsPerInch = 1200.0;

// Kerning and rounding of the layout may make a word a little wider than measured here.
constexpr double s_dSlack = 0.97;

const QImage& MeasuringDevice()
{
    static const QImage s_image = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int nDotsPerMetre = int(std::lround(s_dDotsPerInch / 0.0254));
        image.setDotsPerMeterX(nDotsPerMetre);
        image.setDotsPerMeterY(nDotsPerMetre);
        return image;
    }();
    return s_image;
}

QFont Font(double dPointSize, bool bBold)
{
    QFont font = CReportDocument::BodyFont(dPointSize);
    font.setBold(bBold);
    return font;
}

QString Span(double dPointSize, const QString& html)
{
    return QStringLiteral("<span style='font-size: %1pt'>%2</span>")
        .arg(QString::number(dPointSize, 'f', 1), html);
}

} // namespace

CReportText::CReportText(double dPointSize, bool bBold)
    : m_dPointSize(dPointSize), m_bBold(bBold), m_font(Font(dPointSize, bBold)),
      m_metrics(m_font, &MeasuringDevice())
{
}

double CReportText::Width(const QString& text) const
{
    return m_metrics.horizontalAdvance(text) * 72.0 / s_dDotsPerInch;
}

QStringList CReportText::Words(const QString& text)
{
    QStringList words;
    static const QRegularExpression s_blanks(QStringLiteral("\\s+"));
    for (const QString& blankFree : text.split(s_blanks, Qt::SkipEmptyParts)) {
        qsizetype nStart = 0;
        for (qsizetype i = 0; i < blankFree.size(); ++i) {
            // A line may break after a hyphen that follows a letter: "Kleinkaliber-" | "Standard".
            if (blankFree[i] == u'-' && i > nStart && i + 1 < blankFree.size()) {
                words << blankFree.mid(nStart, i + 1 - nStart);
                nStart = i + 1;
            }
        }
        words << blankFree.mid(nStart);
    }
    return words;
}

double CReportText::LongestWord(const QString& text) const
{
    double dLongest = 0;
    for (const QString& word : Words(text))
        dLongest = std::max(dLongest, Width(word));
    return dLongest;
}

QString CReportText::Elide(const QString& text, double dWidth) const
{
    return m_metrics.elidedText(text, Qt::ElideRight, dWidth * s_dSlack * s_dDotsPerInch / 72.0);
}

QString CReportText::Fit(const QString& text, double dWidth) const
{
    const double dRoom = dWidth * s_dSlack;
    QStringList lines;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : normalised.split(u'\n')) {
        QStringList pieces;
        // Blanks stay where they are; only the pieces between them are looked at.
        static const QRegularExpression s_blankRuns(QStringLiteral("(\\s+)"));
        qsizetype nPos = 0;
        QRegularExpressionMatchIterator it = s_blankRuns.globalMatch(line);
        auto fitWord = [&](const QString& blankFree) {
            QString html;
            for (const QString& word : Words(blankFree)) {
                const double dWord = Width(word);
                if (dWord <= dRoom) {
                    html += word.toHtmlEscaped();
                    continue;
                }
                const double dShrunk = std::floor(m_dPointSize * dRoom / dWord * 10.0) / 10.0;
                if (dShrunk >= s_dMinimumPoints)
                    html += Span(dShrunk, word.toHtmlEscaped());
                else
                    html += Span(s_dMinimumPoints,
                                 CReportText(s_dMinimumPoints, m_bBold).Elide(word, dWidth).toHtmlEscaped());
            }
            return html;
        };
        QString html;
        while (it.hasNext()) {
            const QRegularExpressionMatch blank = it.next();
            html += fitWord(line.mid(nPos, blank.capturedStart() - nPos));
            html += blank.captured(1).toHtmlEscaped();
            nPos = blank.capturedEnd();
        }
        html += fitWord(line.mid(nPos));
        lines << html;
    }
    return lines.join(QStringLiteral("<br/>"));
}

QList<double> CReportText::Columns(const QList<SColumn>& columns, double dTotal)
{
    const int nColumns = int(columns.size());
    QList<double> widths(nColumns, 0.0);
    if (nColumns == 0 || dTotal <= 0)
        return widths;
    for (int i = 0; i < nColumns; ++i)
        widths[i] = columns[i].dNeed;
    // Too many long words: the widest columns give way, one step at a time, down to an equal share;
    // the kept ones only when the others cannot give enough.
    for (const bool bKeptToo : {false, true}) {
        double dSum = std::accumulate(widths.cbegin(), widths.cend(), 0.0);
        double dKept = 0;
        int nGiving = 0;
        for (int i = 0; i < nColumns; ++i) {
            if (columns[i].bKeep && !bKeptToo)
                dKept += widths[i];
            else
                ++nGiving;
        }
        const double dShare = nGiving > 0 ? std::max(0.0, dTotal - dKept) / nGiving : 0.0;
        while (dSum > dTotal && nGiving > 0) {
            int nWidest = -1;
            double dSecond = 0;
            for (int i = 0; i < nColumns; ++i) {
                if (columns[i].bKeep && !bKeptToo)
                    continue;
                if (nWidest < 0 || widths[i] > widths[nWidest])
                    nWidest = i;
            }
            if (widths[nWidest] <= dShare)
                break;
            for (int i = 0; i < nColumns; ++i) {
                if ((!columns[i].bKeep || bKeptToo) && widths[i] < widths[nWidest])
                    dSecond = std::max(dSecond, widths[i]);
            }
            widths[nWidest] = std::max({dShare, dSecond, widths[nWidest] - (dSum - dTotal)});
            dSum = std::accumulate(widths.cbegin(), widths.cend(), 0.0);
        }
    }
    const double dSum = std::accumulate(widths.cbegin(), widths.cend(), 0.0);
    // The room left goes by weight; without weights, to every column alike.
    const double dLeft = std::max(0.0, dTotal - dSum);
    double dWeights = 0;
    for (const SColumn& column : columns)
        dWeights += column.dWeight;
    for (int i = 0; i < nColumns; ++i)
        widths[i] += dWeights > 0 ? dLeft * columns[i].dWeight / dWeights : dLeft / nColumns;
    for (double& w : widths)
        w = w * 100.0 / dTotal;
    return widths;
}

QString CReportText::WidthAttribute(const QList<double>& percents, int n)
{
    if (n < 0 || n >= percents.size())
        return {};
    return QStringLiteral(" width='%1%'").arg(QString::number(percents[n], 'f', 1));
}
