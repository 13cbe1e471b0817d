/*
 * Turns the numbers of a computed group of shots into German display text. Lines assembles label
 * and value pairs in reading order, using Total for the result and Millimetres for the lengths.
 * Decimal numbers go through one shared locale, so the comma looks the same in each of them.
 */
#include "analysis/ShotFiguresText.h"

#include <QLocale>
#include <cmath>

namespace {

// Decimal comma, no thousands separator: a total of 1928,2 reads as the sheet shows it.
const QLocale& German()
{
    // Built on the first call and reused after that, as the locale's number options need setting
    // only once.
    static const QLocale german = [] {
        QLocale locale(QLocale::German, QLocale::Germany);
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale;
    }();
    return german;
}

} // namespace

QString CShotFiguresText::Value(long nTenths, bool bDecimal)
{
    // The integer division drops the last digit without rounding: 109 gives "10", and 99 gives
    // "9".
    if (!bDecimal)
        return QString::number(nTenths / 10);
    return German().toString(nTenths / 10.0, 'f', 1);
}

QString CShotFiguresText::Total(const CShotFigures::STally& tally, bool bDecimal)
{
    const QString strRings =
        tally.nRings == 1 ? QStringLiteral("1 Ring") : QStringLiteral("%1 Ringe").arg(tally.nRings);
    if (!bDecimal)
        return strRings;
    return QStringLiteral("%1 (%2)").arg(German().toString(tally.nTenths / 10.0, 'f', 1), strRings);
}

QString CShotFiguresText::Millimetres(double dMillimetres)
{
    return German().toString(dMillimetres, 'f', 1) + QStringLiteral(" mm");
}

QList<CShotFiguresText::SLine> CShotFiguresText::Lines(const CShotFigures::SResult& result, bool bDecimal)
{
    QList<SLine> lines;
    lines << SLine{QStringLiteral("Ergebnis:"), Total(result.all, bDecimal)};
    lines << SLine{QStringLiteral("Schüsse:"), QString::number(result.all.nCount)};
    lines << SLine{QStringLiteral("Zehner:"), QString::number(result.all.nTens)};
    if (result.bInnerTensKnown)
        lines << SLine{QStringLiteral("Innenzehner:"), QString::number(result.all.nInnerTens)};
    // Without positions the group size and mean radius are 0, which would read as a perfect group,
    // so all three lines are left out together.
    if (result.meanPoint) {
        // The 0.05 limits below match the rounding to one decimal: 0.04 prints as "0,0 mm" and
        // gets no direction, while -0.3 prints as "0,3 mm links", the word standing in for the
        // sign.
        const QPointF& mean = *result.meanPoint;
        // Right and up are the directions a sight is corrected in, so they are named.
        const QString strX = Millimetres(std::abs(mean.x())) + (mean.x() >= 0.05 ? QStringLiteral(" rechts")
                                                                : mean.x() <= -0.05 ? QStringLiteral(" links")
                                                                                    : QString());
        const QString strY = Millimetres(std::abs(mean.y())) + (mean.y() >= 0.05    ? QStringLiteral(" hoch")
                                                                : mean.y() <= -0.05 ? QStringLiteral(" tief")
                                                                                    : QString());
        lines << SLine{QStringLiteral("Mittlerer Treffpunkt:"),
                       QStringLiteral("%1, %2 (%3)").arg(strX, strY, CShotFigures::DescribeOffset(mean))};
        lines << SLine{QStringLiteral("Streuung (größter Abstand):"), Millimetres(result.dGroupSize)};
        lines << SLine{QStringLiteral("Mittlerer Radius:"), Millimetres(result.dMeanRadius)};
    }
    return lines;
}
