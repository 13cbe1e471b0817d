#include "analysis/ShotFigures.h"
#include "analysis/ShotScoring.h"
#include "analysis/TargetGeometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

using SShot = CShotFigures::SShot;

SShot At(long x, long y, long nTenths = 100, int nSeries = 1)
{
    return SShot{nSeries, false, nTenths, QPoint(int(x), int(y))};
}

SShot Sighter(long x, long y, long nTenths)
{
    return SShot{1, true, nTenths, QPoint(int(x), int(y))};
}

SShot Value(long nTenths, int nSeries)
{
    return SShot{nSeries, false, nTenths, std::nullopt};
}

// Five shots as an X around a point: the point itself and four shots 5 mm from it (3-4-5 triangles),
// the opposite ones 10 mm apart; the two nearest neighbours are sqrt(7^2 + 1^2) = 7.07 mm apart.
std::vector<SShot> CrossAround(long x, long y)
{
    return {At(x, y), At(x + 300, y + 400), At(x - 300, y - 400), At(x - 400, y + 300), At(x + 400, y - 300)};
}

struct SGroupCase
{
    const char* what;
    std::vector<SShot> shots;
    double dMeanX, dMeanY; // mm
    double dGroupSize;     // mm
    double dMeanRadius;    // mm
    const char* szOffset;
};

const SGroupCase kGroups[] = {
    // Mean (0, 0); group size the diagonal 10 mm; mean radius (0 + 4 * 5) / 5 = 4 mm.
    {"a cross around the centre", CrossAround(0, 0), 0.0, 0.0, 10.0, 4.0, "0,0 mm"},
    // Mean (3, 4): 5 mm away; atan2(3, 4) = 36.87 degrees clockwise from 12, 36.87 / 30 = 1.23 -> 1 Uhr.
    {"the cross 3 mm right and 4 mm up", CrossAround(300, 400), 3.0, 4.0, 10.0, 4.0, "5,0 mm bei 1 Uhr"},
    // One shot: it is its own mean, nothing to measure between shots.
    {"one shot", {At(199, -115)}, 1.99, -1.15, 0.0, 0.0, "2,3 mm bei 4 Uhr"},
    // Two shots 6 mm apart on the x axis: mean (1, 0), both 3 mm from it.
    {"two shots", {At(-200, 0), At(400, 0)}, 1.0, 0.0, 6.0, 3.0, "1,0 mm bei 3 Uhr"},
};

TEST(ShotFiguresTest, GroupsHaveTheirMeanPointSizeAndRadius)
{
    for (const SGroupCase& c : kGroups) {
        const CShotFigures::SResult result = CShotFigures::Compute(c.shots, nullptr);
        ASSERT_TRUE(result.meanPoint.has_value()) << c.what;
        EXPECT_NEAR(result.meanPoint->x(), c.dMeanX, 1e-9) << c.what;
        EXPECT_NEAR(result.meanPoint->y(), c.dMeanY, 1e-9) << c.what;
        EXPECT_NEAR(result.dGroupSize, c.dGroupSize, 1e-9) << c.what;
        EXPECT_NEAR(result.dMeanRadius, c.dMeanRadius, 1e-9) << c.what;
        EXPECT_EQ(CShotFigures::DescribeOffset(*result.meanPoint), QString::fromUtf8(c.szOffset)) << c.what;
    }
}

// Offsets in mm and the hour they point to, worked out as atan2(x, y) from 12 clockwise / 30.
TEST(ShotFiguresTest, DirectionsRoundToTheNearestHour)
{
    struct SCase
    {
        double x, y;
        int nHour;
        const char* szText;
    };
    const SCase cases[] = {
        {0, 5, 12, "5,0 mm bei 12 Uhr"},
        {5, 0, 3, "5,0 mm bei 3 Uhr"},
        {0, -5, 6, "5,0 mm bei 6 Uhr"}, // 180 degrees
        {-5, 0, 9, "5,0 mm bei 9 Uhr"},
        {3, -4, 5, "5,0 mm bei 5 Uhr"},        // 180 - 36.87 = 143.13 degrees: 4.77
        {-3, -4, 7, "5,0 mm bei 7 Uhr"},       // 216.87 degrees: 7.23
        {-2.5, 4.33, 11, "5,0 mm bei 11 Uhr"}, // 330.0 degrees: 11.0
        {-1, 10, 12, "10,0 mm bei 12 Uhr"},    // 354.29 degrees: 11.81, the 12 and never a 0
        {1.2, 0.7, 2, "1,4 mm bei 2 Uhr"},     // 59.74 degrees: 1.99; sqrt(1.93) = 1.39 mm
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CShotFigures::ClockHour(QPointF(c.x, c.y)), c.nHour) << c.x << ", " << c.y;
        EXPECT_EQ(CShotFigures::DescribeOffset(QPointF(c.x, c.y)), QString::fromUtf8(c.szText))
            << c.x << ", " << c.y;
    }
}

namespace {

// The shots with the values their places have on target, as the sheet keeps them.
std::vector<SShot> ValuedOn(const CTargetGeometry::STarget& target, std::vector<SShot> shots)
{
    for (SShot& shot : shots)
        if (shot.position)
            shot.nTenths = CShotScoring::Score(target, shot.position->x(), shot.position->y()).nTenths;
    return shots;
}

} // namespace

TEST(ShotFiguresTest, SightersAreLeftOutOfEveryFigure)
{
    std::vector<SShot> shots =
        ValuedOn(CTargetGeometry::Target(CTargetGeometry::Luftgewehr10m), CrossAround(300, 400));
    const CShotFigures::SResult without =
        CShotFigures::Compute(shots, &CTargetGeometry::Target(CTargetGeometry::Luftgewehr10m));
    shots.insert(shots.begin(), Sighter(5000, -5000, 30));
    shots.push_back(Sighter(0, 0, 109));
    const CShotFigures::SResult with =
        CShotFigures::Compute(shots, &CTargetGeometry::Target(CTargetGeometry::Luftgewehr10m));

    // On the air-rifle target (D = 2.5 mm, w = 2.5 mm): the shot at (3, 4) mm lies 5 mm out, 9.0; the
    // others 5 mm from it lie at (6, 8) 10 mm -> 10 (10 - 7.5/2.5) = 70, (0, 0) -> 109, (-1, 7)
    // sqrt(50) = 7.07 -> 10 (10 - 4.57/2.5) = 81.7 -> 81, (7, 1) the same 81.
    EXPECT_EQ(with.all.nCount, 5);
    EXPECT_EQ(with.all.nTenths, 90 + 70 + 109 + 81 + 81);
    EXPECT_EQ(with.all.nRings, 9 + 7 + 10 + 8 + 8);
    EXPECT_EQ(with.all.nTens, 1);
    EXPECT_EQ(with.all.nInnerTens, 1);
    EXPECT_EQ(with.nWithPosition, 5);
    ASSERT_TRUE(with.meanPoint.has_value());
    EXPECT_NEAR(with.meanPoint->x(), 3.0, 1e-9);
    EXPECT_NEAR(with.meanPoint->y(), 4.0, 1e-9);
    EXPECT_NEAR(with.dGroupSize, 10.0, 1e-9);
    EXPECT_NEAR(with.dMeanRadius, 4.0, 1e-9);
    ASSERT_EQ(with.series.size(), 1u);
    EXPECT_EQ(with.series[0].tally.nTenths, with.all.nTenths);

    EXPECT_EQ(with.all.nTenths, without.all.nTenths);
    EXPECT_EQ(with.dGroupSize, without.dGroupSize);
}

TEST(ShotFiguresTest, TwoSeriesOfTenHaveTheirTotals)
{
    // Series 1: 10.0 down to 9.1, sum 955 tenths; whole rings 10 + 9 * 9 = 91; one ten.
    // Series 2: 10.9 down to 10.0, sum (109 + 100) * 10 / 2 = 1045; whole rings 100; ten tens.
    // Listed alternately and series 2 first, so the order of the input decides nothing.
    std::vector<SShot> shots;
    for (int i = 0; i < 10; ++i) {
        shots.push_back(Value(109 - i, 2));
        shots.push_back(Value(100 - i, 1));
    }
    shots.push_back(SShot{2, true, 50, std::nullopt}); // a sighter among them

    const CShotFigures::SResult result = CShotFigures::Compute(shots, nullptr);
    ASSERT_EQ(result.series.size(), 2u);
    EXPECT_EQ(result.series[0].nSeries, 1);
    EXPECT_EQ(result.series[0].tally.nCount, 10);
    EXPECT_EQ(result.series[0].tally.nTenths, 955);
    EXPECT_EQ(result.series[0].tally.nRings, 91);
    EXPECT_EQ(result.series[0].tally.nTens, 1);
    EXPECT_EQ(result.series[1].nSeries, 2);
    EXPECT_EQ(result.series[1].tally.nCount, 10);
    EXPECT_EQ(result.series[1].tally.nTenths, 1045);
    EXPECT_EQ(result.series[1].tally.nRings, 100);
    EXPECT_EQ(result.series[1].tally.nTens, 10);
    EXPECT_EQ(result.all.nCount, 20);
    EXPECT_EQ(result.all.nTenths, 2000);
    EXPECT_EQ(result.all.nRings, 191);
    EXPECT_EQ(result.all.nTens, 11);
    // Without a geometry and without positions there is nothing to place or to tell inner tens by.
    EXPECT_FALSE(result.bInnerTensKnown);
    EXPECT_FALSE(result.meanPoint.has_value());
    EXPECT_EQ(result.nWithPosition, 0);
}

TEST(ShotFiguresTest, TheKeptValueCountsAndOnlyAPlaceThatAgreesGivesAnInnerTen)
{
    // At the centre of the air-pistol target: kept as 10.9 an inner ten; kept as 9.5 by an older log
    // book, it counts 9.5 as every other reader shows it, and claims no inner ten. A shot without a
    // position keeps its typed 8.7 (8 rings). Without the geometry no inner ten is known.
    const CTargetGeometry::STarget& pistol = CTargetGeometry::Target(CTargetGeometry::Luftpistole10m);
    const CShotFigures::SResult agreeing = CShotFigures::Compute({At(0, 0, 109), Value(87, 1)}, &pistol);
    EXPECT_EQ(agreeing.all.nTenths, 109 + 87);
    EXPECT_EQ(agreeing.all.nRings, 10 + 8);
    EXPECT_EQ(agreeing.all.nInnerTens, 1);
    EXPECT_TRUE(agreeing.bInnerTensKnown);

    const std::vector<SShot> older = {At(0, 0, 95), Value(87, 1)};
    const CShotFigures::SResult kept = CShotFigures::Compute(older, &pistol);
    EXPECT_EQ(kept.all.nTenths, 95 + 87);
    EXPECT_EQ(kept.all.nRings, 9 + 8);
    EXPECT_EQ(kept.all.nInnerTens, 0);

    const CShotFigures::SResult unknown = CShotFigures::Compute(older, nullptr);
    EXPECT_EQ(unknown.all.nTenths, 95 + 87);
    EXPECT_EQ(unknown.all.nInnerTens, 0);
    EXPECT_FALSE(unknown.bInnerTensKnown);

    // An "ungültig" shot is no shot of any figure.
    const CShotFigures::SResult invalid =
        CShotFigures::Compute({CSheetShots::FromRow(1, 0, 109, qint64(1) << 30, 0), At(0, 0, 109)}, &pistol);
    EXPECT_EQ(invalid.all.nCount, 1);
    EXPECT_EQ(invalid.nWithPosition, 1);
}

TEST(ShotFiguresTest, NoShotsGiveEmptyFigures)
{
    const CShotFigures::SResult result = CShotFigures::Compute({Sighter(0, 0, 100)}, nullptr);
    EXPECT_EQ(result.all.nCount, 0);
    EXPECT_EQ(result.all.nTenths, 0);
    EXPECT_TRUE(result.series.empty());
    EXPECT_FALSE(result.meanPoint.has_value());
}

TEST(ShotFiguresTest, GroupSizeIsTheWidestPairOfLargeAndAwkwardGroups)
{
    // The widest pair found by trying every pair, beside the figure; groups whose outline has many
    // corners, ties among the extremes, and shots on one line.
    const auto widest = [](const std::vector<QPoint>& points) {
        double dWidest = 0;
        for (size_t i = 0; i < points.size(); ++i)
            for (size_t j = i + 1; j < points.size(); ++j)
                dWidest = std::max(dWidest, std::hypot(double(points[i].x() - points[j].x()),
                                                       double(points[i].y() - points[j].y())));
        return dWidest / 100.0;
    };
    std::vector<std::pair<const char*, std::vector<QPoint>>> groups;
    std::mt19937 rng(7);
    std::normal_distribution<double> spread(0, 800);
    std::vector<QPoint> cloud;
    for (int i = 0; i < 2000; ++i)
        cloud.emplace_back(int(spread(rng)), int(spread(rng)) + 300);
    groups.emplace_back("a cloud of 2000", cloud);
    std::vector<QPoint> ring;
    for (int i = 0; i < 360; ++i)
        ring.emplace_back(int(std::lround(1500 * std::cos(i * 0.0174533))),
                          int(std::lround(900 * std::sin(i * 0.0174533))));
    groups.emplace_back("an ellipse of 360", ring);
    groups.emplace_back(
        "a square with its corners twice",
        std::vector<QPoint>{{0, 0}, {0, 0}, {500, 0}, {500, 500}, {0, 500}, {500, 500}, {250, 250}});
    std::vector<QPoint> grid; // every extreme is tied with others
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 12; ++y)
            grid.emplace_back(x * 50, y * 50);
    groups.emplace_back("a grid of 144", grid);
    std::vector<QPoint> line;
    for (int i = 0; i < 20; ++i)
        line.emplace_back(i * 37 - 200, 500 - i * 11);
    groups.emplace_back("20 on one line", line);
    groups.emplace_back("on one line", std::vector<QPoint>{{0, 0}, {100, 100}, {-300, -300}, {700, 700}});
    groups.emplace_back("twice the same place", std::vector<QPoint>{{40, 40}, {40, 40}});
    for (const auto& [what, points] : groups) {
        std::vector<SShot> shots;
        for (const QPoint& p : points)
            shots.push_back(At(p.x(), p.y()));
        EXPECT_NEAR(CShotFigures::Compute(shots, nullptr).dGroupSize, widest(points), 1e-9) << what;
        EXPECT_NEAR(CShotFigures::Place(points).dGroupSize, widest(points), 1e-9) << what;
    }
}

} // namespace
