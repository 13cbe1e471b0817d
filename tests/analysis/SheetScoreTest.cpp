/*
 * Checks how a sheet's shots are valued, added up and compared with the numbers kept for the
 * sheet. Values and sums are whole tenths of a ring, places are hundredths of a millimetre from
 * the centre, and a shot without a place carries a typed value. Revalue writes values into the
 * shots in place, so the first test depends on the order of its calls; Totals and Findings work
 * from the shots plus a target that may be null. The tests of Revalue and Findings start from the
 * same four shots.
 */
#include "analysis/SheetScore.h"
#include "analysis/ShotScoring.h"
#include "analysis/TargetGeometry.h"

#include <gtest/gtest.h>

namespace {

using SShot = CSheetShots::SShot;
using SShots = CSheetShots::SShots;

// Totals counts this target in whole rings, so 97 adds 90 and 104 adds 100, while the air rifle
// adds the tenths. The tests pass on the address of the result, so the reference must outlive the
// call.
const CTargetGeometry::STarget& AirPistol()
{
    return CTargetGeometry::Target(CTargetGeometry::Luftpistole10m);
}

const CTargetGeometry::STarget& AirRifle()
{
    return CTargetGeometry::Target(CTargetGeometry::Luftgewehr10m);
}

// Asks the scorer itself, so a comparison with it shows that Revalue agrees with the scorer, not
// that the ring value is right; the fixed numbers 109, 90 and 74 cover that.
long PlacedOn(const CTargetGeometry::STarget& target, QPoint p)
{
    return CShotScoring::Score(target, p.x(), p.y()).nTenths;
}

// Three shots placed on the air-rifle target, valued there, and a typed 8.7.
SShots PlacedOnTheRifleTarget()
{
    // The placed shots start at 0, so a value appears only through Revalue. (300, -400) lies
    // sqrt(300² + 400²) = 500 hundredths out, which is 5 mm.
    SShots shots{10,
                 {SShot{1, false, 0, QPoint(0, 0)}, SShot{1, false, 0, QPoint(300, -400)},
                  SShot{1, true, 0, QPoint(900, 0)}, SShot{1, false, 87, std::nullopt}}};
    CSheetScore::Revalue(shots, &AirRifle());
    return shots;
}

} // namespace

TEST(SheetScoreTest, PlacedShotsFollowTheirTargetAndTypedValuesStay)
{
    SShots shots = PlacedOnTheRifleTarget();
    // Air rifle: the centre 10.9, 5 mm out 9.0 (D = 2.5 mm, w = 2.5 mm), the sighter 9 mm out 7.4.
    EXPECT_EQ(shots.shots[0].nTenths, 109);
    EXPECT_EQ(shots.shots[1].nTenths, 90);
    // Sighters are valued by their place too, although they count in no total.
    EXPECT_EQ(shots.shots[2].nTenths, 74);
    EXPECT_EQ(shots.shots[3].nTenths, 87);

    // The same places on the air-pistol target: the centre stays 10.9, the other placed values change,
    // the typed one does not.
    EXPECT_EQ(CSheetScore::Revalue(shots, &AirPistol()), 2);
    // Stops before the fourth shot, which has no position to dereference.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shots.shots[i].nTenths, PlacedOn(AirPistol(), *shots.shots[i].position)) << i;
    EXPECT_EQ(shots.shots[3].nTenths, 87);
    // The return value counts changed values, not shots looked at.
    EXPECT_EQ(CSheetScore::Revalue(shots, &AirPistol()), 0) << "a second time changes nothing";
    // Unknown dimensions: nothing to value by.
    EXPECT_EQ(CSheetScore::Revalue(shots, nullptr), 0);
    EXPECT_EQ(shots.shots[0].nTenths, PlacedOn(AirPistol(), QPoint(0, 0)));
}

TEST(SheetScoreTest, TheSheetsNumbersAreThoseOfItsCountedShots)
{
    // 25 counted shots in series of 10 (10, 10, 5) and two sighters, each 9.7 or 10.4 typed.
    SShots shots{10, {}};
    // If this sighter counted, the first series would be 1055 instead of 1005 and the shot count
    // 26.
    shots.shots << SShot{1, true, 50, std::nullopt};
    // n / 10 + 1 puts n = 0 to 9 in series 1, 10 to 19 in series 2 and 20 to 24 in series 3. The
    // 13 even n get 97, the 12 odd ones 104.
    for (int n = 0; n < 25; ++n)
        shots.shots << SShot{n / 10 + 1, false, n % 2 ? 104 : 97, std::nullopt};
    shots.shots << SShot{3, true, 100, std::nullopt};
    // An "ungültig" row counts for nothing, not even as a shot.
    shots.shots << CSheetShots::FromRow(1, 0, 100, qint64(1) << 40, 0);

    const struct
    {
        const char* what;
        const CTargetGeometry::STarget* target;
        long nErgebnis;
        QList<long> serien;
    } cases[] = {
        // 13 × 9.7 + 12 × 10.4 = 126.1 + 124.8 = 250.9; series 5 × (97 + 104) each, then 3 × 97 + 2 × 104.
        {"in tenths", &AirRifle(), 2509, {1005, 1005, 499}},
        {"unknown dimensions count as typed", nullptr, 2509, {1005, 1005, 499}},
        // Whole rings: 13 nines and 12 tens = 237, kept as tenths.
        {"whole rings", &AirPistol(), 2370, {950, 950, 470}},
    };
    for (const auto& c : cases) {
        const CSheetScore::STotals totals = CSheetScore::Totals(shots, c.target);
        EXPECT_EQ(totals.nSchusszahl, 25) << c.what;
        EXPECT_EQ(totals.nErgebnis, c.nErgebnis) << c.what;
        EXPECT_EQ(totals.serien, c.serien) << c.what;
    }

    // Thirteen series are more than the sheet keeps: the result stands, the series do not.
    SShots many{5, {}};
    // n / 5 + 1 runs from 1 to 13, and 65 × 100 gives the 6500 expected below.
    for (int n = 0; n < 65; ++n)
        many.shots << SShot{n / 5 + 1, false, 100, std::nullopt};
    EXPECT_EQ(CSheetScore::Totals(many, &AirRifle()).nErgebnis, 6500);
    EXPECT_TRUE(CSheetScore::Totals(many, &AirRifle()).serien.isEmpty());
    // A sheet holding just a sighter has a shot count of 0.
    EXPECT_EQ(CSheetScore::Totals(SShots{10, {SShot{1, true, 100, std::nullopt}}}, &AirRifle()).nSchusszahl,
              0);
}

TEST(SheetScoreTest, FindingsNameEachDisagreementOnce)
{
    const SShots sound = PlacedOnTheRifleTarget();
    // The counted shots give 109 + 90 + 87 = 286 from 3 shots, the sighter's 74 left out; the
    // first case below repeats these two numbers.
    const CSheetScore::STotals totals = CSheetScore::Totals(sound, &AirRifle());
    EXPECT_EQ(CSheetScore::Findings(sound, &AirRifle(), totals.nErgebnis, totals.nSchusszahl), QStringList());

    const struct
    {
        const char* what;
        SShots shots;
        const CTargetGeometry::STarget* target;
        // Result and shot count are handed in as the sheet's own claim. Where a row is invalid
        // they match the remaining valid shot, so that row is the disagreement under test.
        long nErgebnis;
        long nSchusszahl;
        // Compared as a whole sentence: decimal comma, shots numbered from 1 in list order, and
        // 103.75 cut to 10,3 rather than rounded up.
        QString strFinding;
    } cases[] = {
        {"the target changed, the values stayed", sound, &AirPistol(), 286, 3,
         // 5 mm out: 9.0 on the rifle target, 10 (10 + 3 / 8) = 103.75 on the pistol target's.
         QStringLiteral("Schuss 2 hat den Wert 9,0, seine Lage auf der Scheibe ergibt 10,3.")},
        {"a value that is not its place's",
         {10, {SShot{1, false, 95, QPoint(0, 0)}}},
         &AirRifle(),
         95,
         1,
         QStringLiteral("Schuss 1 hat den Wert 9,5, seine Lage auf der Scheibe ergibt 10,9.")},
        {"a place beyond a metre",
         {10, {SShot{1, false, 100, std::nullopt}, CSheetShots::FromRow(1, 0, 100, 100001, 0)}},
         &AirRifle(),
         100,
         1,
         QStringLiteral("Schuss 2 ist ungültig: er liegt mehr als einen Meter neben der Mitte (x 1000,01 mm, "
                        "y 0,00 mm); er zählt nicht.")},
        {"a series beyond a thousand",
         {10, {SShot{1, false, 100, std::nullopt}, CSheetShots::FromRow(2147483000, 0, 100, {}, {})}},
         nullptr,
         100,
         1,
         QStringLiteral(
             "Schuss 2 ist ungültig: seine Serie 2147483000 liegt außerhalb von 1 bis 1000; er zählt "
             "nicht.")},
        {"a series beyond the sheet's shots",
         {10, {SShot{1, false, 100, std::nullopt}, SShot{7, false, 100, std::nullopt}}},
         nullptr,
         200,
         2,
         QStringLiteral("Schuss 2 gehört zur Serie 7, das Blatt hat nur 2 Schüsse.")},
        {"a result that is not the shots' sum",
         {10, {SShot{1, false, 100, std::nullopt}, SShot{1, false, 95, std::nullopt}}},
         nullptr,
         269,
         2,
         QStringLiteral("Das Ergebnis ist 26,9, die gezählten Schüsse ergeben 19,5.")},
        {"a shot count that is not theirs",
         {10, {SShot{1, false, 100, std::nullopt}, SShot{1, false, 95, std::nullopt}}},
         nullptr,
         195,
         40,
         QStringLiteral("Die Schusszahl ist 40, gezählt sind 2 Schüsse.")},
    };
    for (const auto& c : cases) {
        const QStringList findings = CSheetScore::Findings(c.shots, c.target, c.nErgebnis, c.nSchusszahl);
        // Counts just the expected sentence, so other findings may stand beside it, but a repeated
        // one fails. The joined list shows what was found instead.
        EXPECT_EQ(findings.count(c.strFinding), 1) << c.what << ": " << findings.join(u'|').toStdString();
    }
}
