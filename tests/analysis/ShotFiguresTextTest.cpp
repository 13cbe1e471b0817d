/*
 * Checks the German wording of shot figures: single values, totals, and the labelled lines built
 * from a result. The tallies and results are filled in by hand, so no shots are computed here and
 * a failure points at the formatting.
 */
#include "analysis/ShotFiguresText.h"

#include <gtest/gtest.h>

namespace {

TEST(ShotFiguresTextTest, ValuesAndTotalsAreWrittenAsTheTargetCounts)
{
    const struct
    {
        // In tenths of a ring; without decimals the last digit is cut off, not rounded, so 97
        // gives "9".
        long nTenths;
        bool bDecimal;
        const char* expected;
    } values[] = {
        {104, true, "10,4"}, {109, true, "10,9"}, {0, true, "0,0"}, {97, true, "9,7"},
        {104, false, "10"},  {97, false, "9"},    {0, false, "0"},
    };
    for (const auto& c : values)
        EXPECT_EQ(CShotFiguresText::Value(c.nTenths, c.bDecimal), QString::fromUtf8(c.expected)) << c.nTenths;

    // The rings are taken from nRings and not derived from nTenths: 1043 tenths would give 104,
    // yet 100 is expected.
    CShotFigures::STally tally;
    tally.nTenths = 1043;
    tally.nRings = 100;
    EXPECT_EQ(CShotFiguresText::Total(tally, true), QStringLiteral("104,3 (100 Ringe)"));
    EXPECT_EQ(CShotFiguresText::Total(tally, false), QStringLiteral("100 Ringe"));
    tally.nRings = 1;
    EXPECT_EQ(CShotFiguresText::Total(tally, false), QStringLiteral("1 Ring"));
    tally.nTenths = 19282; // a long match: no thousands separator
    tally.nRings = 1860;
    EXPECT_EQ(CShotFiguresText::Total(tally, true), QStringLiteral("1928,2 (1860 Ringe)"));
}

TEST(ShotFiguresTextTest, LinesNameOnlyTheFiguresThatAreKnown)
{
    CShotFigures::SResult typed; // typed values: no positions, no geometry
    // Filled by position, so the order of the members of STally matters: 301 are the tenths, 30
    // the whole rings.
    typed.all = {3, 301, 30, 3, 0};
    QStringList labels;
    for (const CShotFiguresText::SLine& line : CShotFiguresText::Lines(typed, true))
        labels << line.strLabel;
    EXPECT_EQ(labels, (QStringList{"Ergebnis:", "Schüsse:", "Zehner:"}));

    // Placed shots on a known target: 3 mm right and 4 mm up is 5 mm at 1 o'clock (atan 3/4 = 36.9°,
    // nearer 30° than 60°).
    CShotFigures::SResult placed = typed;
    placed.bInnerTensKnown = true;
    placed.all.nInnerTens = 1;
    placed.meanPoint = QPointF(3.0, 4.0);
    placed.dGroupSize = 8.44;
    placed.dMeanRadius = 3.06;
    const QList<CShotFiguresText::SLine> lines = CShotFiguresText::Lines(placed, true);
    QStringList texts;
    for (const CShotFiguresText::SLine& line : lines)
        texts << line.strLabel + QLatin1Char(' ') + line.strValue;
    EXPECT_EQ(texts, (QStringList{"Ergebnis: 30,1 (30 Ringe)", "Schüsse: 3", "Zehner: 3", "Innenzehner: 1",
                                  "Mittlerer Treffpunkt: 3,0 mm rechts, 4,0 mm hoch (5,0 mm bei 1 Uhr)",
                                  "Streuung (größter Abstand): 8,4 mm", "Mittlerer Radius: 3,1 mm"}));

    // Left and low; a coordinate that rounds to 0,0 gets no direction.
    placed.meanPoint = QPointF(-1.25, -0.04);
    // Index 4 is the mean point only while the inner tens line stands before it. The distance is
    // sqrt(1.25^2 + 0.04^2) = 1.2506, so 1,3; the direction is 268.2 degrees, / 30 = 8.94, so 9
    // Uhr.
    EXPECT_EQ(CShotFiguresText::Lines(placed, true).at(4).strValue,
              QStringLiteral("1,3 mm links, 0,0 mm (1,3 mm bei 9 Uhr)"));
}

} // namespace
