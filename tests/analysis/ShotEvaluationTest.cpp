#include "analysis/ShotEvaluation.h"
#include "dao/DaoException.h"
#include "support/TempLogbook.h"

#include <QDate>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Evaluation = CShotEvaluation;
using Stats = CEvaluationStatistics;

double Ole(const QDate& day)
{
    return day.isValid() ? double(QDate(1899, 12, 30).daysTo(day)) : 0.0;
}

// One shot as the tests write it: hundredths of a millimetre, or no place for a typed value.
struct SRow
{
    int nSeries;
    bool bSighter;
    int nTenths;
    std::optional<QPoint> position;
};

SRow At(int nSeries, int x, int y)
{
    return {nSeries, false, 100, QPoint(x, y)};
}

SRow Typed(int nSeries, int nTenths)
{
    return {nSeries, false, nTenths, std::nullopt};
}

// A log book in a temporary folder with entries, sheets, kept series and shots written by plain SQL, so
// that every row is exactly what the test says.
class CShotLogbook
{
public:
    qint64 Entry(const QDate& day, const QString& disziplin = QStringLiteral("LG 40"))
    {
        return m_log.AddEntry(QStringLiteral("Training"), QStringLiteral("Vereinsheim"), disziplin, Ole(day),
                              0);
    }

    // The sheet of nEntry at nPosition on target nScheibe; returns its key.
    qint64 Sheet(qint64 nEntry, int nPosition, long nScheibe = 0)
    {
        const qint64 nKey = nEntry * 10 + nPosition;
        m_log.Exec(QStringLiteral("INSERT INTO Disziplin (ID, Scheibe) VALUES (?1, ?2)"),
                   {nKey, qint64(nScheibe)});
        return nKey;
    }

    void Serien(qint64 nSheet, const std::vector<int>& values)
    {
        for (size_t i = 0; i < values.size(); ++i)
            m_log.Exec(QStringLiteral("INSERT INTO Serien (Blatt, Nummer, Wert) VALUES (?1, ?2, ?3)"),
                       {nSheet, qint64(i + 1), values[i]});
    }

    void Shots(qint64 nSheet, const std::vector<SRow>& shots)
    {
        for (const SRow& shot : shots)
            Shot(nSheet, shot);
    }

    void Shot(qint64 nSheet, const SRow& shot)
    {
        const qint64 nNummer =
            m_log.Count(QStringLiteral("SELECT COUNT(*) FROM Schuesse WHERE Blatt = ?1"), {nSheet}) + 1;
        m_log.Exec(QStringLiteral("INSERT INTO Schuesse (Blatt, Nummer, Serie, Probe, Wert, X, Y) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                   {nSheet, nNummer, shot.nSeries, shot.bSighter ? 1 : 0, shot.nTenths,
                    shot.position ? QVariant(shot.position->x()) : QVariant(),
                    shot.position ? QVariant(shot.position->y()) : QVariant()});
    }

    CTempLogbook m_log;
};

std::vector<std::tuple<int, int, double>> Means(const std::vector<Evaluation::SSeriesMean>& seriesMeans)
{
    std::vector<std::tuple<int, int, double>> means;
    for (const Evaluation::SSeriesMean& m : seriesMeans)
        means.emplace_back(m.nSeries, m.nCount, m.dMean);
    return means;
}

void ExpectSeries(const std::optional<Evaluation::SSeries>& series, long nTenths, const QDate& day,
                  qint64 nID, int nPosition, int nSeries, const char* what)
{
    ASSERT_TRUE(series.has_value()) << what;
    EXPECT_EQ(series->nTenths, nTenths) << what;
    EXPECT_EQ(series->datum, day) << what;
    EXPECT_EQ(series->nID, nID) << what;
    EXPECT_EQ(series->nPosition, nPosition) << what;
    EXPECT_EQ(series->nSeries, nSeries) << what;
}

} // namespace

TEST(ShotEvaluationTest, SeriesMeansTakeEachSheetsSeriesFromItsShotsBeforeItsKeptSeries)
{
    CShotLogbook book;
    const QDate first(2024, 3, 1), second(2024, 3, 2), third(2024, 3, 3);
    const qint64 a = book.Entry(first);
    book.Serien(book.Sheet(a, 0), {950, 960, 970, 980});
    const qint64 b = book.Entry(second);
    book.Serien(book.Sheet(b, 0), {900, 920});
    const qint64 c = book.Entry(third);
    const qint64 cSheet = book.Sheet(c, 0);
    // Its kept series are older than its shots; the shots decide. The sighter counts for nothing.
    book.Serien(cSheet, {500, 500, 500});
    book.Shots(cSheet,
               {{1, true, 109, std::nullopt}, Typed(1, 100), Typed(1, 95), Typed(2, 90), Typed(2, 80)});

    const Evaluation::SResult result = Evaluation::Compute({}, Stats::AlleStellungen);

    // Series 1: (950 + 900 + 195) / 3 = 681.67; series 2: (960 + 920 + 170) / 3 = 683.33; series 3 and
    // 4 only of the first sheet.
    const std::vector<std::tuple<int, int, double>> expected = {
        {1, 3, 2045.0 / 3}, {2, 3, 2050.0 / 3}, {3, 1, 970.0}, {4, 1, 980.0}};
    EXPECT_EQ(Means(result.seriesMeans), expected);
    EXPECT_EQ(result.nSheets, 3);
    EXPECT_EQ(result.nSheetsWithShots, 1);
    ExpectSeries(result.best, 980, first, a, 0, 4, "best");
    // The second series of the third sheet, from its shots: 90 + 80.
    ExpectSeries(result.worst, 170, third, c, 0, 2, "worst");
}

TEST(ShotEvaluationTest, BestAndWorstAreOfDatedSheetsAndTheEarlierDayWinsATie)
{
    CShotLogbook book;
    const qint64 undated = book.Entry(QDate());
    book.Serien(book.Sheet(undated, 0), {1000, 100});
    const qint64 later = book.Entry(QDate(2024, 5, 10));
    book.Serien(book.Sheet(later, 1), {990, 880});
    const qint64 earlier = book.Entry(QDate(2024, 5, 5));
    book.Serien(book.Sheet(earlier, 2), {990, 880});

    const Evaluation::SResult result = Evaluation::Compute({}, Stats::AlleStellungen);

    // The undated sheet counts in the means, (1000 + 990 + 990) / 3 and (100 + 880 + 880) / 3, but its
    // 1000 and 100 are neither best nor worst.
    const std::vector<std::tuple<int, int, double>> expected = {{1, 3, 2980.0 / 3}, {2, 3, 1860.0 / 3}};
    EXPECT_EQ(Means(result.seriesMeans), expected);
    ExpectSeries(result.best, 990, QDate(2024, 5, 5), earlier, 2, 1, "best");
    ExpectSeries(result.worst, 880, QDate(2024, 5, 5), earlier, 2, 2, "worst");
}

TEST(ShotEvaluationTest, ATargetScoredInWholeRingsGivesItsSeriesInWholeRings)
{
    CShotLogbook book;
    // Item 4 is the air-pistol target, scored in whole rings: 9.7 and 9.5 are two nines.
    const qint64 pistol = book.Entry(QDate(2024, 1, 1));
    book.Shots(book.Sheet(pistol, 0, 4), {Typed(1, 97), Typed(1, 95)});
    // Item 5 has no known rings: the typed tenths count.
    const qint64 other = book.Entry(QDate(2024, 1, 2));
    book.Shots(book.Sheet(other, 0, 5), {Typed(1, 97), Typed(1, 95)});

    const Evaluation::SResult result = Evaluation::Compute({}, Stats::AlleStellungen);

    ExpectSeries(result.worst, 180, QDate(2024, 1, 1), pistol, 0, 1, "whole rings");
    ExpectSeries(result.best, 192, QDate(2024, 1, 2), other, 0, 1, "tenths");
}

// Four sheets with placed shots on two kinds of target and one with typed values on a third.
class ShotEvaluationPlaceTest : public ::testing::Test
{
protected:
    ShotEvaluationPlaceTest()
    {
        // Written before the earlier day's entry, so that its key is the smaller one.
        june = book.Entry(QDate(2024, 6, 1));
        // Mean ((0 + 600 + 0) / 3, (0 + 0 + 800) / 3) = (2.0, 2.667) mm; widest (600, 0) to (0, 800):
        // 10 mm. The sighter far out changes neither.
        book.Shots(book.Sheet(june, 0, 1),
                   {{1, true, 50, QPoint(5000, 5000)}, At(1, 0, 0), At(1, 600, 0), At(1, 0, 800)});
        may = book.Entry(QDate(2024, 5, 1));
        // Mean (0, 0); the two are sqrt(600^2 + 600^2) = 848.53 hundredths apart.
        book.Shots(book.Sheet(may, 1, 1), {At(1, -300, -300), At(1, 300, 300)});
        // One shot on the 50 m target: it is its own mean, no group.
        book.Shots(book.Sheet(may, 0, 2), {At(1, 100, 100)});
        // Item 5 has no known rings; its typed values have no place anyway.
        const qint64 typed = book.Entry(QDate(2024, 6, 2));
        book.Shots(book.Sheet(typed, 2, 5), {Typed(1, 100), Typed(1, 90)});
        // An undated entry's shots join the picture but no point in time.
        undated = book.Entry(QDate());
        book.Shots(book.Sheet(undated, 0, 2), {At(1, -100, -100)});
    }

    CShotLogbook book;
    qint64 june = 0, may = 0, undated = 0;
};

TEST_F(ShotEvaluationPlaceTest, EveryDatedSheetWithPlacedShotsIsAPointInTheOrderOfItsDay)
{
    const Evaluation::SResult result = Evaluation::Compute({}, Stats::AlleStellungen);

    struct SExpected
    {
        QDate day;
        qint64 nID;
        int nPosition, nShots;
        double dGroup, dX, dY;
    };
    const SExpected expected[] = {{QDate(2024, 5, 1), may, 0, 1, 0.0, 1.0, 1.0},
                                  {QDate(2024, 5, 1), may, 1, 2, 8.4852814, 0.0, 0.0},
                                  {QDate(2024, 6, 1), june, 0, 3, 10.0, 2.0, 8.0 / 3}};
    ASSERT_EQ(result.points.size(), std::size(expected));
    for (size_t i = 0; i < result.points.size(); ++i) {
        const Evaluation::SSheetPoint& p = result.points[i];
        EXPECT_EQ(p.datum, expected[i].day) << "point " << i;
        EXPECT_EQ(p.nID, expected[i].nID) << "point " << i;
        EXPECT_EQ(p.nPosition, expected[i].nPosition) << "point " << i;
        EXPECT_EQ(p.nShots, expected[i].nShots) << "point " << i;
        EXPECT_NEAR(p.dGroupSize, expected[i].dGroup, 1e-6) << "point " << i;
        EXPECT_NEAR(p.meanPoint.x(), expected[i].dX, 1e-9) << "point " << i;
        EXPECT_NEAR(p.meanPoint.y(), expected[i].dY, 1e-9) << "point " << i;
    }
    EXPECT_EQ(result.nSheetsWithShots, 5);
}

TEST_F(ShotEvaluationPlaceTest, TheShotsGatheredAreThoseOnTheTargetMostSheetsCarryUnlessOneIsChosen)
{
    struct SCase
    {
        const char* what;
        Stats::Position position;
        long nAsked;
        long nTarget;
        int nShots;
        double dMeanX, dMeanY, dGroup;
    };
    const SCase cases[] = {
        // Target 1 and target 2 both have two sheets with shots; the lower number goes first. Its five
        // shots: mean (600 / 5, 800 / 5) = (1.2, 1.6) mm; widest (0, 800) to (-300, -300):
        // sqrt(300^2 + 1100^2) = 1140.18 hundredths.
        {"most sheets", Stats::AlleStellungen, 0, 1, 5, 1.2, 1.6, 11.401754},
        {"a target no sheet has falls back", Stats::AlleStellungen, 7, 1, 5, 1.2, 1.6, 11.401754},
        // (100, 100) and (-100, -100): mean 0, sqrt(200^2 + 200^2) = 282.84 apart.
        {"chosen", Stats::AlleStellungen, 2, 2, 2, 0.0, 0.0, 2.8284271},
        // Typed values have no place to gather.
        {"typed only", Stats::AlleStellungen, 5, 5, 0, 0.0, 0.0, 0.0},
        // Standing, only the May sheet is left: (-300, -300) and (300, 300).
        {"standing", Stats::Stehend, 0, 1, 2, 0.0, 0.0, 8.4852814},
    };
    for (const SCase& c : cases) {
        const Evaluation::SResult result = Evaluation::Compute({}, c.position, c.nAsked);
        EXPECT_EQ(result.nTarget, c.nTarget) << c.what;
        EXPECT_EQ(int(result.shots.size()), c.nShots) << c.what;
        EXPECT_EQ(result.place.meanPoint.has_value(), c.nShots > 0) << c.what;
        if (result.place.meanPoint) {
            EXPECT_NEAR(result.place.meanPoint->x(), c.dMeanX, 1e-9) << c.what;
            EXPECT_NEAR(result.place.meanPoint->y(), c.dMeanY, 1e-9) << c.what;
        }
        EXPECT_NEAR(result.place.dGroupSize, c.dGroup, 1e-6) << c.what;
        EXPECT_EQ(result.geometry.has_value(), c.nTarget != 5) << c.what;
    }

    const Evaluation::SResult all = Evaluation::Compute({}, Stats::AlleStellungen);
    std::vector<std::tuple<long, int, bool>> targets;
    for (const Evaluation::STargetKind& kind : all.targets)
        targets.emplace_back(kind.nScheibe, kind.nSheets, kind.bDrawable);
    const std::vector<std::tuple<long, int, bool>> expected = {{1, 2, true}, {2, 2, true}, {5, 1, false}};
    EXPECT_EQ(targets, expected);
    EXPECT_EQ(all.targets.front().strName, QStringLiteral("Luftgewehr 10m"));
}

TEST_F(ShotEvaluationPlaceTest, ShotsOfASheetWrittenApartAreStillOneSheet)
{
    // A file written by another program may interleave the rows of two sheets.
    const qint64 split = book.Entry(QDate(2024, 7, 1));
    const qint64 first = book.Sheet(split, 0, 1);
    const qint64 second = book.Sheet(split, 1, 1);
    book.Shot(first, At(1, 0, 0));
    book.Shot(second, At(1, 0, 0));
    book.Shot(first, At(1, 1000, 0));

    const Evaluation::SResult result = Evaluation::Compute({}, Stats::AlleStellungen);

    ASSERT_EQ(result.points.size(), 5u);
    // The first sheet of July 1: its two shots 10 mm apart, mean 5 mm right.
    EXPECT_EQ(result.points[3].nShots, 2);
    EXPECT_NEAR(result.points[3].dGroupSize, 10.0, 1e-9);
    EXPECT_NEAR(result.points[3].meanPoint.x(), 5.0, 1e-9);
    EXPECT_EQ(result.points[4].nShots, 1);
    EXPECT_EQ(result.nTarget, 1);
    EXPECT_EQ(result.shots.size(), 8u);
}

TEST(ShotEvaluationTest, OnlyTheEntriesTheFilterSelectsCount)
{
    CShotLogbook book;
    const qint64 rifle = book.Entry(QDate(2024, 2, 1), QStringLiteral("LG 40"));
    book.Serien(book.Sheet(rifle, 0), {1000});
    const qint64 pistol = book.Entry(QDate(2024, 2, 2), QStringLiteral("LP 40"));
    book.Serien(book.Sheet(pistol, 0), {900});
    const qint64 lastYear = book.Entry(QDate(2023, 2, 2), QStringLiteral("LP 40"));
    book.Serien(book.Sheet(lastYear, 0), {800});

    CEntryRowReader::SFilter filter;
    filter.strDisziplin = QStringLiteral("LP*");
    CDateRange range;
    ASSERT_TRUE(range.Parse(QStringLiteral("2024")));
    filter.range = range;
    const Evaluation::SResult result = Evaluation::Compute(filter, Stats::AlleStellungen);

    const std::vector<std::tuple<int, int, double>> expected = {{1, 1, 900.0}};
    EXPECT_EQ(Means(result.seriesMeans), expected);
    ExpectSeries(result.best, 900, QDate(2024, 2, 2), pistol, 0, 1, "best");
}

TEST(ShotEvaluationTest, WithADisziplinOnlyItsEntriesCountInAnySpelling)
{
    CShotLogbook book;
    const qint64 rifle = book.Entry(QDate(2024, 2, 1), QStringLiteral("LG 40"));
    book.Serien(book.Sheet(rifle, 0), {1000, 980});
    const qint64 pistol = book.Entry(QDate(2024, 2, 2), QStringLiteral("LP 40"));
    book.Serien(book.Sheet(pistol, 0), {900});
    const qint64 rifleAgain = book.Entry(QDate(2024, 2, 3), QStringLiteral(" lg 40"));
    book.Serien(book.Sheet(rifleAgain, 0), {960});

    struct SCase
    {
        std::optional<QString> disziplin;
        std::vector<std::tuple<int, int, double>> means; // series, sheets, mean
    };
    const SCase cases[] = {
        // The two rifle sheets: (1000 + 960) / 2 = 980 in the first series, 980 alone in the second.
        {QStringLiteral("LG 40"), {{1, 2, 980.0}, {2, 1, 980.0}}},
        {QStringLiteral("lg 40 "), {{1, 2, 980.0}, {2, 1, 980.0}}},
        {QStringLiteral("LP 40"), {{1, 1, 900.0}}},
        {QStringLiteral("KK"), {}},
        // Every sheet: (1000 + 900 + 960) / 3 = 953.33.
        {std::nullopt, {{1, 3, 2860.0 / 3}, {2, 1, 980.0}}},
    };
    for (const SCase& c : cases) {
        const Evaluation::SResult result = Evaluation::Compute({}, Stats::AlleStellungen, 0, {}, c.disziplin);
        const auto means = Means(result.seriesMeans);
        ASSERT_EQ(means.size(), c.means.size()) << c.disziplin.value_or("alle").toStdString();
        for (size_t i = 0; i < means.size(); ++i) {
            EXPECT_EQ(std::get<0>(means[i]), std::get<0>(c.means[i]));
            EXPECT_EQ(std::get<1>(means[i]), std::get<1>(c.means[i]));
            EXPECT_NEAR(std::get<2>(means[i]), std::get<2>(c.means[i]), 1e-9);
        }
    }

    // Over every Disziplin each keeps its own series, best and worst, named as first typed.
    const Evaluation::SResult all = Evaluation::Compute({}, Stats::AlleStellungen);
    ASSERT_EQ(all.byDisziplin.size(), 2u);
    EXPECT_EQ(all.byDisziplin[0].strName, QStringLiteral("LG 40"));
    EXPECT_EQ(all.byDisziplin[0].nSheets, 2);
    const std::vector<std::tuple<int, int, double>> rifleMeans = {{1, 2, 980.0}, {2, 1, 980.0}};
    EXPECT_EQ(Means(all.byDisziplin[0].seriesMeans), rifleMeans);
    ExpectSeries(all.byDisziplin[0].best, 1000, QDate(2024, 2, 1), rifle, 0, 1, "rifle best");
    ExpectSeries(all.byDisziplin[0].worst, 960, QDate(2024, 2, 3), rifleAgain, 0, 1, "rifle worst");
    EXPECT_EQ(all.byDisziplin[1].strName, QStringLiteral("LP 40"));
    ExpectSeries(all.byDisziplin[1].worst, 900, QDate(2024, 2, 2), pistol, 0, 1, "pistol worst");
}

TEST(ShotEvaluationTest, ALogbookWithoutSeriesAndShotsHasNoneAndStaysAsItWas)
{
    CShotLogbook book;
    book.m_log.Exec(QStringLiteral("DROP TABLE Serien"));
    book.m_log.Exec(QStringLiteral("DROP TABLE Schuesse"));
    const qint64 entry = book.Entry(QDate(2024, 4, 1));
    book.Sheet(entry, 0, 1);

    const Evaluation::SResult result = Evaluation::Compute({}, Stats::AlleStellungen);

    EXPECT_TRUE(result.seriesMeans.empty());
    EXPECT_FALSE(result.best.has_value());
    EXPECT_TRUE(result.points.empty());
    EXPECT_TRUE(result.targets.empty());
    EXPECT_EQ(result.nTarget, 0);
    EXPECT_EQ(book.m_log.Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name IN "
                                              "('Serien', 'Schuesse')")),
              0);
}

TEST(ShotEvaluationTest, AMissingLogbookIsAnErrorOfTheFile)
{
    CShotLogbook book;
    EXPECT_THROW(
        Evaluation::Compute({}, Stats::AlleStellungen, 0, book.m_log.Dir() + QStringLiteral("/fehlt.mdb")),
        CDaoException);
}

// Rows another program wrote beyond any sheet: a series near INT_MAX made the evaluation allocate a
// table of two billion series and end; a place of 2^30 hundredths overflowed into a 10.9. (The table of
// kept series refuses such a number itself.)
TEST(ShotEvaluationTest, RowsBeyondAnySheetAreNoSeriesAndNoShots)
{
    CShotLogbook book;
    const QDate day(2024, 4, 1);
    const qint64 entry = book.Entry(day);
    const qint64 sheet = book.Sheet(entry, 0, 4);
    book.Shots(sheet, {Typed(1, 90), Typed(2147483000, 100), {1, false, 100, std::nullopt}});
    book.m_log.Exec(
        QStringLiteral("UPDATE Schuesse SET X = 1073741824, Y = 0 WHERE Blatt = ?1 AND Nummer = 3"), {sheet});
    const qint64 kept = book.Sheet(book.Entry(day.addDays(1)), 1);
    book.Serien(kept, {950});

    const Evaluation::SResult result = Evaluation::Compute({}, Stats::AlleStellungen);

    // Only the 9 of the first sheet and the 95.0 kept for the second count, both as series 1.
    const std::vector<std::tuple<int, int, double>> expected = {{1, 2, (90.0 + 950.0) / 2}};
    EXPECT_EQ(Means(result.seriesMeans), expected);
    ExpectSeries(result.worst, 90, day, entry, 0, 1, "the one valid shot");
    EXPECT_TRUE(result.shots.empty()) << "no shot of the pistol sheet has a place to gather";
}
