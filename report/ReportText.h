#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>

// Fits text into the columns of a printed page without ever breaking a word inside: it measures at
// the print font, sizes columns from their longest word, and a word wider than its column is shrunk
// down to a readable minimum or, past that, cut with "…". Lines then wrap only at blanks and after
// hyphens, which CReportDocument asks of the layout. Widths are in points (1/72 inch).
class CReportText
{
public:
    explicit CReportText(double dPointSize, bool bBold = false);

    // The smallest size a word is shrunk to; a word that does not fit even then is cut.
    static constexpr double s_dMinimumPoints = 6.5;

    double PointSize() const { return m_dPointSize; }
    // The width of text on one line.
    double Width(const QString& text) const;
    // The widest piece a line may not break: the text's words, split at blanks and after hyphens.
    double LongestWord(const QString& text) const;
    // text as rich text for a column dWidth wide: escaped, its line breaks kept, and each word that
    // is wider than the column shrunk or cut so that it fits.
    QString Fit(const QString& text, double dWidth) const;
    // text on one line of dWidth, cut with "…" at its end when it is longer.
    QString Elide(const QString& text, double dWidth) const;

    // A column of a table: the room its longest word needs (padding included) and how much of the
    // room left over it should get, say the length of its texts. A column with dNeed 0 takes only
    // its share.
    struct SColumn
    {
        double dNeed = 0;
        double dWeight = 0;
        // A column of labels keeps its need while others can still give way.
        bool bKeep = false;
    };
    // The widths of the columns in percent of dTotal: each gets its need, the rest is shared by the
    // weights. When the needs together exceed dTotal, the widest columns not kept give way down to an
    // equal share of what the kept ones leave, and Fit shrinks their words.
    static QList<double> Columns(const QList<SColumn>& columns, double dTotal);
    // The widths as a <col>-less HTML table takes them: " width='N%'" for column n.
    static QString WidthAttribute(const QList<double>& percents, int n);

    // The pieces of text a line may not break, in order: split at blanks, a hyphen staying with the
    // piece before it.
    static QStringList Words(const QString& text);

private:
    double m_dPointSize;
    bool m_bBold;
    // Made once: a report measures every word of every cell.
    QFont m_font;
    QFontMetricsF m_metrics;
};
