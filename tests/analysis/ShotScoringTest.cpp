#include "analysis/ShotScoring.h"
#include "analysis/TargetGeometry.h"
#include "logbook/ItemNames.h"
#include "logbook/TargetCatalog.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct SScoreCase
{
    const char* what;
    long x;
    long y;
    long nTenths;
    long nRings;
    bool bInnerTen;
};

struct STargetCases
{
    CTargetGeometry::Id id;
    std::vector<SScoreCase> cases;
};

// Hand computation, all lengths in 1/100 mm: D = R10 + r, the tenths are floor(10 (10 + (D - d) / w))
// capped at 109, the rings that without the last digit, below 1.0 a miss. Ring n reaches out to
// D + (10 - n) w; ring 1 to D + 9 w. Shots off the axes use 3-4-5 triangles, so d is whole there too.
const STargetCases kTargets[] = {
    // Luftgewehr: R10 = 25, w = 250, r = 225 -> D = 250; inner ten d <= r - R10 = 200.
    {CTargetGeometry::Luftgewehr10m,
     {
         {"centre: 10 (10 + 1) = 110, capped", 0, 0, 109, 10, true},
         {"inner-ten edge: 10 (10 + 50/250) = 102", 200, 0, 102, 10, true},
         {"just outside the inner ten: 10 (10 + 49/250) = 101.96", -201, 0, 101, 10, false},
         {"d = D touches the 10 ring: 100", 0, 250, 100, 10, false},
         {"just outside D: 10 (10 - 1/250) = 99.96", 0, -251, 99, 9, false},
         {"9/8 line at D + w = 500: 90", 0, 500, 90, 9, false},
         {"the same line off the axes, 3-4-5", -300, -400, 90, 9, false},
         {"just beyond it: 10 (10 - 251/250) = 89.96", 501, 0, 89, 8, false},
         {"2/1 line at D + 8 w = 2250: 20", -2250, 0, 20, 2, false},
         {"just beyond it: 19.96", 0, 2251, 19, 1, false},
         {"edge of ring 1 at D + 9 w = 2500: 10", 0, -2500, 10, 1, false},
         {"beyond ring 1: 9.96 is a miss", 2501, 0, 0, 0, false},
     }},
    // Luftpistole: R10 = 575, w = 800, r = 225 -> D = 800; inner ten d <= 250 + 225 = 475.
    {CTargetGeometry::Luftpistole10m,
     {
         {"centre: 10 (10 + 1) = 110, capped", 0, 0, 109, 10, true},
         {"inner-ten edge: 10 (10 + 325/800) = 104.06", 0, 475, 104, 10, true},
         {"just outside the inner ten: 10 (10 + 324/800) = 104.05", 0, -476, 104, 10, false},
         {"d = D: 100", -800, 0, 100, 10, false},
         {"just outside D: 10 (10 - 1/800) = 99.99", 801, 0, 99, 9, false},
         {"9/8 line at 1600: 90", 0, -1600, 90, 9, false},
         {"just beyond it: 10 (10 - 801/800) = 89.99", -1601, 0, 89, 8, false},
         {"2/1 line at 7200: 20", -7200, 0, 20, 2, false},
         {"just beyond it: 19.99", 0, 7201, 19, 1, false},
         {"edge of ring 1 at 8000: 10", 8000, 0, 10, 1, false},
         {"the same edge off the axes, 3-4-5", 4800, -6400, 10, 1, false},
         {"beyond ring 1: miss", 0, -8001, 0, 0, false},
     }},
    // Kleinkaliber 50 m: R10 = 520, w = 800, r = 280 -> D = 800; inner ten d <= 250 + 280 = 530.
    {CTargetGeometry::Kleinkaliber50m,
     {
         {"centre: 10 (10 + 1) = 110, capped", 0, 0, 109, 10, true},
         {"inner-ten edge: 10 (10 + 270/800) = 103.38", 530, 0, 103, 10, true},
         {"just outside the inner ten: 10 (10 + 269/800) = 103.36", 0, -531, 103, 10, false},
         {"d = D: 100", 0, 800, 100, 10, false},
         {"just outside D: 99.99", 0, -801, 99, 9, false},
         {"9/8 line at 1600: 90", 1600, 0, 90, 9, false},
         {"just beyond it: 89.99", 0, 1601, 89, 8, false},
         {"2/1 line at 7200: 20", 0, -7200, 20, 2, false},
         {"just beyond it: 19.99", -7201, 0, 19, 1, false},
         {"edge of ring 1 at 8000: 10", -8000, 0, 10, 1, false},
         {"beyond ring 1: miss", 8001, 0, 0, 0, false},
     }},
    // Pistole 25 m Präzision: R10 = 2500, w = 2500, r = 280 -> D = 2780; inner ten d <= 1250 + 280.
    {CTargetGeometry::Pistole25mPraezision,
     {
         {"centre: 10 (10 + 2780/2500) = 111.2, capped", 0, 0, 109, 10, true},
         {"inner-ten edge: 10 (10 + 1250/2500) = 105", 0, 1530, 105, 10, true},
         {"just outside the inner ten: 10 (10 + 1249/2500) = 104.996", -1531, 0, 104, 10, false},
         {"d = D: 100", 2780, 0, 100, 10, false},
         {"just outside D: 10 (10 - 1/2500) = 99.996", 0, -2781, 99, 9, false},
         {"9/8 line at 5280: 90", -5280, 0, 90, 9, false},
         {"just beyond it: 89.996", 0, 5281, 89, 8, false},
         {"2/1 line at 22780: 20", 0, -22780, 20, 2, false},
         {"just beyond it: 19.996", 22781, 0, 19, 1, false},
         {"edge of ring 1 at 25280: 10", 25280, 0, 10, 1, false},
         {"beyond ring 1: miss", 0, -25281, 0, 0, false},
     }},
    // Zimmerstutzen: R10 = 225, w = 450, r = 232.5 -> D = 457.5, a half: no whole d lies on a line,
    // so the cases sit half a hundredth either side. No inner ten.
    {CTargetGeometry::Zimmerstutzen15m,
     {
         {"centre: 10 (10 + 457.5/450) = 110.17, capped", 0, 0, 109, 10, false},
         {"inside D: 10 (10 + 0.5/450) = 100.01", 457, 0, 100, 10, false},
         {"outside D: 10 (10 - 0.5/450) = 99.99", 0, -458, 99, 9, false},
         {"inside the 9/8 line at 907.5: 90.01", 0, 907, 90, 9, false},
         {"outside it: 89.99", -908, 0, 89, 8, false},
         {"inside ring 1's edge at 4507.5: 10.01", -4507, 0, 10, 1, false},
         {"outside it: miss", 0, 4508, 0, 0, false},
     }},
};

TEST(ShotScoringTest, RingLinesScoreTheHigherValueOnEveryTarget)
{
    for (const STargetCases& target : kTargets) {
        const CTargetGeometry::STarget& geometry = CTargetGeometry::Target(target.id);
        for (const SScoreCase& c : target.cases) {
            const CShotScoring::SScore score = CShotScoring::Score(geometry, c.x, c.y);
            EXPECT_EQ(score.nTenths, c.nTenths) << geometry.szName << ": " << c.what;
            EXPECT_EQ(score.nRings, c.nRings) << geometry.szName << ": " << c.what;
            EXPECT_EQ(score.bInnerTen, c.bInnerTen) << geometry.szName << ": " << c.what;
        }
    }
}

// The ring 1 diameters the ISSF draws, from the 10 ring and nine ring widths each side.
TEST(ShotScoringTest, TargetsHaveTheirOuterRing)
{
    struct SCase
    {
        CTargetGeometry::Id id;
        int nRingOne;
    };
    const SCase cases[] = {{CTargetGeometry::Luftgewehr10m, 4550},
                           {CTargetGeometry::Luftpistole10m, 15550},
                           {CTargetGeometry::Kleinkaliber50m, 15440},
                           {CTargetGeometry::Pistole25mPraezision, 50000}};
    for (const SCase& c : cases) {
        const CTargetGeometry::STarget& geometry = CTargetGeometry::Target(c.id);
        EXPECT_EQ(CTargetGeometry::RingOneDiameter(geometry), c.nRingOne) << geometry.szName;
    }
}

TEST(ShotScoringTest, ListTargetsMapToTheirGeometry)
{
    struct SCase
    {
        long nItem;
        const char* szName; // nullptr: no geometry
        bool bDecimal;
    };
    const SCase cases[] = {{0, nullptr, false},           {1, "Luftgewehr 10m", true},
                           {2, "Kleinkaliber 50m", true}, {3, "Zimmerstutzen 15m", false},
                           {4, "Luftpistole 10m", false}, {5, nullptr, false},
                           {6, nullptr, false},           {7, nullptr, false},
                           {8, nullptr, false},           {-1, nullptr, false}};
    for (const SCase& c : cases) {
        const CTargetGeometry::STarget* geometry = CTargetGeometry::ForScheibe(c.nItem);
        if (!c.szName) {
            EXPECT_EQ(geometry, nullptr) << "item " << c.nItem;
            continue;
        }
        ASSERT_NE(geometry, nullptr) << "item " << c.nItem;
        EXPECT_STREQ(geometry->szName, c.szName) << "item " << c.nItem;
        // The geometry is named as the list's line it belongs to.
        EXPECT_EQ(QString::fromUtf8(geometry->szName), CItemNames::Name(CItemNames::Scheibe, c.nItem));
        EXPECT_EQ(geometry->bDecimal, c.bDecimal) << "item " << c.nItem;
    }
}

// An own target is scored with the dimensions the shooter gave it; one without 10 ring, width or bullet
// cannot be scored at all. Ring 1 as given limits the rings: beyond it a shot is a miss.
TEST(ShotScoringTest, OwnTargetsAreScoredWithTheirOwnDimensions)
{
    CTargets::STarget full;
    full.nNummer = 8;
    full.strName = QStringLiteral("Auflage 10 Ringe");
    full.nRingbreite = 500;
    full.nZehnerring = 1000;
    full.nRingEins = 10000; // 10 + 18 * 5 mm: all ten rings
    full.nInnenzehn = 400;
    full.nGeschoss = 400;
    full.bZehntelwertung = true;
    CTargets::STarget fiveRings = full; // rings 6 to 10
    fiveRings.nNummer = 9;
    fiveRings.strName = QStringLiteral("Auflage 5 Ringe");
    fiveRings.nRingEins = 5000;
    fiveRings.nInnenzehn = 0;
    CTargets::STarget noBullet = full;
    noBullet.nNummer = 10;
    noBullet.strName = QStringLiteral("Ohne Geschoss");
    noBullet.nGeschoss = 0;
    const CTargetCatalog catalog({full, fiveRings, noBullet});

    EXPECT_FALSE(CTargetGeometry::ForSheet(10, catalog)) << "no bullet, no scoring";
    EXPECT_FALSE(CTargetGeometry::ForSheet(11, catalog)) << "an unknown number";
    EXPECT_FALSE(CTargetGeometry::ForSheet(5, catalog)) << "a fixed target without dimensions";
    ASSERT_TRUE(CTargetGeometry::ForSheet(1, catalog));
    EXPECT_STREQ(CTargetGeometry::ForSheet(1, catalog)->szName, "Luftgewehr 10m");

    // D = R10 + r = 500 + 200 = 700, w = 500. Ring n reaches out to D + (10 - n) w.
    // Ten rings: ring 1 to 700 + 9 * 500 = 5200, miss beyond. Five rings: ring 6 ends at
    // 700 + 4 * 500 = 2700, the edge of ring 1 as given (2500) plus the bullet's radius.
    const struct
    {
        long nTarget;
        long x;
        long nTenths;
        bool bInnerTen;
    } cases[] = {
        {8, 0, 109, true},    {8, 400, 106, true},  {8, 401, 105, false}, // inner ten: d <= 200 + 200
        {8, 2700, 60, false}, {8, 2701, 59, false}, {8, 5200, 10, false}, {8, 5201, 0, false},
        {9, 2700, 60, false}, {9, 2701, 0, false}, // beyond the fifth ring: a miss, not 5.9
        {9, 0, 109, false},                        // no inner ten given
    };
    for (const auto& c : cases) {
        const std::optional<CTargetGeometry::STarget> target = CTargetGeometry::ForSheet(c.nTarget, catalog);
        ASSERT_TRUE(target) << c.nTarget;
        const CShotScoring::SScore score = CShotScoring::Score(*target, c.x, 0);
        EXPECT_EQ(score.nTenths, c.nTenths) << "target " << c.nTarget << " at " << c.x;
        EXPECT_EQ(score.bInnerTen, c.bInnerTen) << "target " << c.nTarget << " at " << c.x;
    }
}

// A target whose lengths lie beyond a metre comes only from a file written by other means. Its rings
// would carry the exact comparisons past 64 bits (a 20 km 10 ring scored a centre shot 10.8), so it is
// no target with known dimensions: its shots carry typed values only.
TEST(ShotScoringTest, OwnTargetsWithALengthBeyondAMetreAreNotScored)
{
    CTargets::STarget base;
    base.nNummer = 8;
    base.strName = QStringLiteral("Auflage");
    base.nRingbreite = 500;
    base.nZehnerring = 1000;
    base.nRingEins = 10000;
    base.nInnenzehn = 400;
    base.nGeschoss = 400;
    base.bZehntelwertung = true;
    const struct
    {
        CTargets::Length pField;
        qint64 nLength;
        bool bScored;
        long nCentre; // a shot in the centre, when scored
    } cases[] = {
        {&CTargets::STarget::nZehnerring, 2000000000, false, 0}, // 20 km
        {&CTargets::STarget::nRingbreite, 2000000000, false, 0},
        {&CTargets::STarget::nGeschoss, 4294967696, false, 0}, // 2^32 + 400: no 4 mm bullet
        {&CTargets::STarget::nRingEins, 100001, false, 0},
        {&CTargets::STarget::nInnenzehn, std::numeric_limits<qint64>::max(), false, 0},
        // At the bound: D = (1000 mm + 4 mm) / 2 is far more than a ring width of 5 mm, so 10.9.
        {&CTargets::STarget::nZehnerring, CTargets::kMaxLength, true, 109},
        // D = 7 mm against a width of 1000 mm: floor(100 + 10 * 7 / 1000) = 10.0.
        {&CTargets::STarget::nRingbreite, CTargets::kMaxLength, true, 100},
    };
    for (const auto& c : cases) {
        CTargets::STarget own = base;
        own.*c.pField = c.nLength;
        const std::optional<CTargetGeometry::STarget> target =
            CTargetGeometry::ForSheet(8, CTargetCatalog({own}));
        EXPECT_EQ(target.has_value(), c.bScored) << c.nLength;
        if (target) {
            EXPECT_EQ(CShotScoring::Score(*target, 0, 0).nTenths, c.nCentre) << c.nLength;
        }
    }
}

} // namespace

TEST(ShotScoringTest, PlacesBeyondAMetreScoreNothingWhateverNumberTheyHold)
{
    // 2^30 hundredths squared and quadrupled overflowed 64 bits and came back as a 10.9 inner ten.
    const long kHuge = long(1) << 30;
    const struct
    {
        long x, y;
    } cases[] = {{kHuge, 0},
                 {0, -kHuge},
                 {kHuge, kHuge},
                 {long(1) << 32, 0},
                 {std::numeric_limits<long>::max(), std::numeric_limits<long>::max()},
                 {std::numeric_limits<long>::min(), 0},
                 {100001, 0}};
    for (const CTargetGeometry::Id id : {CTargetGeometry::Luftgewehr10m, CTargetGeometry::Luftpistole10m,
                                         CTargetGeometry::Pistole25mPraezision}) {
        for (const auto& c : cases) {
            const CShotScoring::SScore score = CShotScoring::Score(CTargetGeometry::Target(id), c.x, c.y);
            EXPECT_EQ(score.nTenths, 0) << c.x << "/" << c.y;
            EXPECT_EQ(score.nRings, 0) << c.x << "/" << c.y;
            EXPECT_FALSE(score.bInnerTen) << c.x << "/" << c.y;
        }
    }
    // Within the bound the rings decide: 240 mm out on the 25 m target is still a 1.
    EXPECT_EQ(
        CShotScoring::Score(CTargetGeometry::Target(CTargetGeometry::Pistole25mPraezision), 0, 24000).nRings,
        1);
}
