/*
 * Turns the figures of an evaluation into the German texts of one table row. Cells builds the row
 * from the helpers for scores, means, trend and rings per shot, and puts a dash where a figure is
 * missing. All values arrive in tenths of a ring; Hundredths and Thousandths do the rounding in
 * one place, and the text functions print what they return.
 */
#include "analysis/FiguresText.h"

#include "dao/OleDateTime.h"
#include "logbook/Score.h"

#include <QLocale>
#include <cmath>

namespace {

using SFigures = CEvaluationStatistics::SFigures;

// Indexed by Column, as are the tooltips below and the list Cells returns; a new or moved column
// must change in all of them alike.
const char* const kHeadings[CFiguresText::ColumnCount] = {
    "Auswahl", "Ergebnisse", "ohne Ergebnis", "Bestes",  "Schlechtestes",  "Mittel",
    "Median",  "Streuung",   "letzte 5",      "5 davor", "Trend je Monat", "je Schuss"};

// A null entry means no tooltip, which ToolTip turns into an empty string.
const char* const kToolTips[CFiguresText::ColumnCount] = {
    nullptr,
    "Zahl der Einträge mit Ergebnis. Einträge ohne Datum zählen nur hier mit, bei keiner anderen Zahl",
    "Einträge ohne Ergebnis zählen bei keiner Zahl mit",
    "Das höchste Ergebnis und der Tag, an dem es zuerst erreicht wurde",
    "Das niedrigste Ergebnis und der Tag, an dem es zuerst vorkam",
    "Der Durchschnitt der Ergebnisse",
    "Die Hälfte der Ergebnisse liegt darüber, die Hälfte darunter",
    "Die Standardabweichung: wie weit die Ergebnisse im Mittel um den Durchschnitt streuen",
    "Der Durchschnitt der fünf neuesten Ergebnisse",
    "Der Durchschnitt der fünf Ergebnisse davor",
    "Um wie viele Ringe die Ergebnisse im Monat steigen (+) oder fallen (-), aus allen Ergebnissen mit "
    "Datum",
    "Nur bei einer Disziplin mit verschiedenen Schusszahlen, deren Gesamtergebnisse sich nicht vergleichen "
    "lassen: die Ringe je Schuss im Mittel, aus allen Einträgen mit Datum und Schusszahl"};

const QString kNone = QStringLiteral("–");

// An invalid day leaves the bare score.
QString Dated(long nTenths, const QDate& day)
{
    QString text = FormatScore(nTenths);
    if (day.isValid())
        text += QStringLiteral(" (") + day.toString(QStringLiteral("dd.MM.yy")) + u')';
    return text;
}

QString Optional(const std::optional<double>& value)
{
    return value ? CFiguresText::Rings2(*value) : kNone;
}

} // namespace

QString CFiguresText::Heading(Column column)
{
    return QString::fromUtf8(kHeadings[column]);
}

// The column must lie below ColumnCount, as it indexes the array unchecked.
QString CFiguresText::ToolTip(Column column)
{
    return kToolTips[column] ? QString::fromUtf8(kToolTips[column]) : QString();
}

// nCount includes the undated results: three results of which two are undated leave one, and no
// spread.
bool CFiguresText::HasSpread(const SFigures& figures)
{
    // The spread needs two dated results; below that the table shows none.
    return figures.nCount - figures.nUndated > 1;
}

QString CFiguresText::Name(const QString& strDisziplin)
{
    return strDisziplin.isEmpty() ? QStringLiteral("(ohne Disziplin)") : strDisziplin;
}

// One tenth of a ring is ten hundredths. Halves round away from zero: a mean of 953.25 tenths
// becomes 9533, shown as 95.33.
qint64 CFiguresText::Hundredths(double dTenths)
{
    return std::llround(dTenths * 10.0);
}

QString CFiguresText::Rings2(double dTenths)
{
    const qint64 nHundredths = Hundredths(dTenths);
    // The sign is written separately because the whole part alone can lose it: -5 hundredths
    // divided by 100 is 0, yet the text must be "-0.05". The fraction is padded to two digits for
    // the same reason of place value.
    const qint64 nAbs = nHundredths < 0 ? -nHundredths : nHundredths;
    return QStringLiteral("%1%2.%3")
        .arg(nHundredths < 0 ? QStringLiteral("-") : QString())
        .arg(nAbs / 100)
        .arg(nAbs % 100, 2, 10, QLatin1Char('0'));
}

// Rings2 writes only a minus, so the plus is added here. 30.4375 tenths per month become "+3.04";
// 0.04 rounds to nothing and gets no sign, where the last line would make it "+0.00".
QString CFiguresText::TrendText(double dTenthsPerMonth)
{
    // A trend that rounds to nothing has no direction.
    if (Hundredths(dTenthsPerMonth) == 0)
        return QStringLiteral("0.00");
    const QString text = Rings2(dTenthsPerMonth);
    return dTenthsPerMonth > 0 ? u'+' + text : text;
}

QString CFiguresText::MixedText(const SFigures& figures)
{
    if (!figures.IsMixed())
        return {};
    QStringList counts;
    for (const long nShots : figures.shotCounts)
        counts << QString::number(nShots);
    // IsMixed guarantees at least two counts, so there is a last one to take and something left to
    // join. Counts of 30, 40 and 60 read "30, 40 und 60 Schuss gemischt".
    const QString last = counts.takeLast();
    return counts.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last +
           QStringLiteral(" Schuss gemischt");
}

// Cells dereferences perShot on the strength of this check, so it must keep testing that there is
// a value.
bool CFiguresText::ShowsPerShot(const SFigures& figures)
{
    return figures.IsMixed() && figures.perShot.has_value();
}

// One tenth of a ring is a hundred thousandths: 95.416 tenths per shot become 9542, shown as
// "9,542".
qint64 CFiguresText::Thousandths(double dTenthsPerShot)
{
    return std::llround(dTenthsPerShot * 100.0);
}

QString CFiguresText::PerShotText(double dTenthsPerShot)
{
    // Built once and fixed to German, so the decimal comma does not depend on the settings of the
    // machine.
    static const QLocale german = [] {
        QLocale locale(QLocale::German, QLocale::Germany);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale;
    }();
    return german.toString(double(Thousandths(dTenthsPerShot)) / 1000.0, 'f', 3);
}

QStringList CFiguresText::Cells(const QString& strName, const SFigures& figures)
{
    // Without a dated result, best, worst, mean and median still hold their initial 0, which must
    // show as a dash and not as a score.
    const bool bAny = figures.HasFigures();
    // Results without a date have no place in time; the shooter learns how many the other figures miss.
    QString strCount = QString::number(figures.nCount);
    // Twelve results, two of them undated, read "12 (2 ohne Datum)"; the count includes the two.
    if (figures.nUndated > 0)
        strCount += QStringLiteral(" (%1 ohne Datum)").arg(figures.nUndated);
    const QString strMixed = MixedText(figures);
    // Entries without a shot count are in every other figure, but they cannot give rings per shot.
    QString strPerShot;
    // Otherwise the cell stays empty rather than showing a dash.
    if (ShowsPerShot(figures)) {
        strPerShot = PerShotText(*figures.perShot);
        if (figures.nWithoutShots > 0)
            strPerShot += QStringLiteral(" (%1 ohne Schusszahl)").arg(figures.nWithoutShots);
    }
    // The order must be that of Column, since the texts carry no other sign of where they belong.
    return {
        strMixed.isEmpty() ? strName : strName + QStringLiteral(" (") + strMixed + u')',
        strCount,
        QString::number(figures.nWithout),
        bAny ? Dated(figures.nBest, figures.bestDate) : kNone,
        bAny ? Dated(figures.nWorst, figures.worstDate) : kNone,
        bAny ? Rings2(figures.dMean) : kNone,
        bAny ? Rings2(figures.dMedian) : kNone,
        CFiguresText::HasSpread(figures) ? Rings2(figures.dStdDev) : kNone,
        Optional(figures.last5),
        Optional(figures.previous5),
        figures.trendPerMonth ? TrendText(*figures.trendPerMonth) : kNone,
        strPerShot,
    };
}
