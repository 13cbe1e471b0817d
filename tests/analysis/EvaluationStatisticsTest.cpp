#include "analysis/EvaluationStatistics.h"
#include "dao/DaoException.h"
#include "logbook/EntryRowReader.h"
#include "support/TempLogbook.h"

#include <QDate>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include <vector>

// Names of groups readable in a failure.
static void PrintTo(const QString& text, std::ostream* pOut)
{
    *pOut << '"' << text.toStdString() << '"';
}

namespace {

using Stats = CEvaluationStatistics;

double Ole(const QDate& day)
{
    return double(QDate(1899, 12, 30).daysTo(day));
}

// A sheet as the tests write it: result, weapon, target, the six conditions and the shot count.
struct SSheetValues
{
    long nErgebnis = 0;
    long nWaffe = 0;
    long nScheibe = 0;
    std::array<long, 6> conditions{};
    long nSchusszahl = 0;
};

// A log book in a temporary folder with helpers that write entries and sheets by plain SQL.
class CEvaluationLogbook
{
public:
    qint64 Add(const QDate& day, long nTotal, const QString& disziplin = QStringLiteral("LG 40"),
               const QString& veranstaltung = QStringLiteral("Training"))
    {
        return m_log.AddEntry(veranstaltung, QStringLiteral("Vereinsheim"), disziplin,
                              day.isValid() ? Ole(day) : 0.0, int(nTotal));
    }

    void AddSheet(qint64 nEntry, int nPosition, const SSheetValues& s, const QString& munition = {})
    {
        m_log.Exec(
            QStringLiteral("INSERT INTO Disziplin (ID, Ergebnis, Waffe, Scheibe, Wetter, Bewoelkung, "
                           "Wind, Beleuchtung, Temperatur, Befinden, Munition, Schusszahl) VALUES (?1, ?2, "
                           "?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"),
            {nEntry * 10 + nPosition, qint64(s.nErgebnis), qint64(s.nWaffe), qint64(s.nScheibe),
             qint64(s.conditions[0]), qint64(s.conditions[1]), qint64(s.conditions[2]),
             qint64(s.conditions[3]), qint64(s.conditions[4]), qint64(s.conditions[5]),
             munition.isNull() ? QString(QLatin1String("")) : munition, qint64(s.nSchusszahl)});
    }

    CTempLogbook m_log;
};

std::vector<SEntryRow> ReadAll(const CEntryRowReader::SFilter& filter = {})
{
    std::vector<SEntryRow> rows;
    CEntryRowReader::Read(filter, [&](const SEntryRow& row) {
        rows.push_back(row);
        return true;
    });
    return rows;
}

std::vector<long> Ids(const std::vector<SEntryRow>& rows)
{
    std::vector<long> ids;
    for (const SEntryRow& row : rows)
        ids.push_back(row.nID);
    return ids;
}

CEntryRowReader::SFilter Range(const char* text)
{
    CEntryRowReader::SFilter filter;
    CDateRange range;
    EXPECT_TRUE(range.Parse(QString::fromUtf8(text))) << text;
    filter.range = range;
    return filter;
}

} // namespace

TEST(EntryRowReaderTest, EntriesComeWithTheirSheetsInDateOrder)
{
    CEvaluationLogbook book;
    const qint64 late = book.Add(QDate(2024, 5, 2), 2900);
    const qint64 early = book.Add(QDate(2024, 3, 1), 1000);
    const qint64 undated = book.Add(QDate(), 0);
    book.AddSheet(late, 0, {990, 2, 1, {1, 2, 3, 4, 5, 6}});
    book.AddSheet(late, 2, {950, 3, 2, {}});
    // A sheet row of the entry before must not be taken for one of this entry.
    book.AddSheet(early, 1, {1000, 4, 0, {}});

    const std::vector<SEntryRow> rows = ReadAll();
    ASSERT_EQ(Ids(rows), (std::vector<long>{long(undated), long(early), long(late)}));
    EXPECT_FALSE(rows[0].datum.isValid());
    EXPECT_EQ(rows[1].datum, QDate(2024, 3, 1));
    const SEntryRow& row = rows[2];
    EXPECT_EQ(row.nErgebnis, 2900);
    EXPECT_EQ(row.strDisziplin, QStringLiteral("LG 40"));
    EXPECT_TRUE(row.sheets[0].bPresent);
    EXPECT_FALSE(row.sheets[1].bPresent);
    EXPECT_TRUE(row.sheets[2].bPresent);
    EXPECT_EQ(row.sheets[0].nErgebnis, 990);
    EXPECT_EQ(row.sheets[0].nWaffe, 2);
    EXPECT_EQ(row.sheets[0].conditions, (std::array<long, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(row.sheets[2].nScheibe, 2);
    EXPECT_EQ(rows[1].sheets[1].nErgebnis, 1000);
}

TEST(EntryRowReaderTest, FilterSelectsByPatternAndWholeDays)
{
    CEvaluationLogbook book;
    const qint64 newYear =
        book.Add(QDate(2024, 1, 1), 100, QStringLiteral("LG 40"), QStringLiteral("Kreismeisterschaft"));
    const qint64 lastDay = book.Add(QDate(2024, 12, 31), 100, QStringLiteral("KK 3x20"));
    // The last day of the range with a time of day still lies in it.
    book.m_log.Exec(QStringLiteral("UPDATE Formular SET Datum = Datum + 0.75 WHERE ID = ?1"), {lastDay});
    const qint64 before = book.Add(QDate(2023, 12, 31), 100);
    const qint64 after = book.Add(QDate(2025, 1, 1), 100);
    const qint64 undated = book.Add(QDate(), 100);
    // A value below the base date counts as no date, as the index's date search reads it.
    const qint64 negative = book.Add(QDate(), 100);
    book.m_log.Exec(QStringLiteral("UPDATE Formular SET Datum = -5.5 WHERE ID = ?1"), {negative});

    CEntryRowReader::SFilter pattern;
    pattern.strVeranstaltung = QStringLiteral("kreis*");
    EXPECT_EQ(Ids(ReadAll(pattern)), (std::vector<long>{long(newYear)}));
    pattern = {};
    pattern.strDisziplin = QStringLiteral("KK*");
    EXPECT_EQ(Ids(ReadAll(pattern)), (std::vector<long>{long(lastDay)}));

    EXPECT_EQ(Ids(ReadAll(Range("2024"))), (std::vector<long>{long(newYear), long(lastDay)}));
    // An open end takes no entry without a date.
    EXPECT_EQ(Ids(ReadAll(Range("bis 31.12.2023"))), (std::vector<long>{long(before)}));
    EXPECT_EQ(Ids(ReadAll(Range("ab 01.01.2025"))), (std::vector<long>{long(after)}));
    const std::vector<SEntryRow> all = ReadAll();
    EXPECT_EQ(all.size(), 6u) << "no filter takes every entry, " << undated << " included";
    for (const SEntryRow& row : all)
        EXPECT_EQ(row.datum.isValid(), row.nID != undated && row.nID != negative) << row.nID;

    // A pattern is a value, never SQL.
    pattern = {};
    pattern.strAnlage = QStringLiteral("' OR 1=1 --");
    EXPECT_TRUE(ReadAll(pattern).empty());
}

TEST(EntryRowReaderTest, MissingOrForeignFileIsADatabaseError)
{
    CTempLogbook log;
    try {
        CEntryRowReader::Read(
            {}, [](const SEntryRow&) { return true; }, log.Dir() + QStringLiteral("/fehlt.mdb"));
        FAIL() << "a missing file was read";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.m_nErrorCode, CDaoException::FileNotFound);
        EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("fehlt.mdb")))
            << e.m_strDescription.toStdString();
    }
}

// Small log books with answers worked out by hand: entry totals in date order, one day apart unless
// the case says otherwise.
struct SFiguresCase
{
    const char* name;
    std::vector<long> totals;
    int nCount;
    int nWithout;
    long nBest;
    long nWorst;
    double dMean;
    double dMedian;
    double dStdDev;
};

const SFiguresCase kFigures[] = {
    {"odd count", {900, 950, 1000}, 3, 0, 1000, 900, 950, 950, 50},
    {"even count", {900, 920, 960, 1000}, 4, 0, 1000, 900, 945, 940, 44.3471156521669},
    {"unsorted even count", {1000, 900, 960, 920}, 4, 0, 1000, 900, 945, 940, 44.3471156521669},
    {"zero results left out", {0, 900, 0, 1000}, 2, 2, 1000, 900, 950, 950, 70.7106781186548},
    {"a single result", {987}, 1, 0, 987, 987, 987, 987, 0},
    {"no result at all", {0, 0}, 0, 2, 0, 0, 0, 0, 0},
};

TEST(EvaluationStatisticsTest, FiguresOfSmallLogbooks)
{
    for (const SFiguresCase& c : kFigures) {
        CEvaluationLogbook book;
        for (size_t i = 0; i < c.totals.size(); ++i)
            book.Add(QDate(2024, 1, 1).addDays(qint64(i)), c.totals[i]);
        const Stats::SFigures f = Stats::Compute({}, Stats::AlleStellungen).all;
        EXPECT_EQ(f.nCount, c.nCount) << c.name;
        EXPECT_EQ(f.nWithout, c.nWithout) << c.name;
        EXPECT_EQ(f.nBest, c.nBest) << c.name;
        EXPECT_EQ(f.nWorst, c.nWorst) << c.name;
        EXPECT_DOUBLE_EQ(f.dMean, c.dMean) << c.name;
        EXPECT_DOUBLE_EQ(f.dMedian, c.dMedian) << c.name;
        EXPECT_NEAR(f.dStdDev, c.dStdDev, 1e-9) << c.name;
    }
}

TEST(EvaluationStatisticsTest, BestAndWorstCarryTheDayTheyWereFirstShot)
{
    CEvaluationLogbook book;
    // Written out of the order of their days, so that only the day decides which tie comes first.
    book.Add(QDate(2024, 4, 1), 990);
    book.Add(QDate(2024, 2, 3), 900);
    book.Add(QDate(2024, 3, 1), 990);
    book.Add(QDate(2024, 2, 1), 900);
    book.Add(QDate(2024, 2, 2), 950);
    const Stats::SFigures f = Stats::Compute({}, Stats::AlleStellungen).all;
    EXPECT_EQ(f.bestDate, QDate(2024, 3, 1));
    EXPECT_EQ(f.worstDate, QDate(2024, 2, 1));
    // The chart's points come in the order of their days too.
    const Stats::SResult r = Stats::Compute({}, Stats::AlleStellungen);
    ASSERT_EQ(r.points.size(), 5u);
    for (size_t i = 1; i < r.points.size(); ++i)
        EXPECT_LT(r.points[i - 1].datum, r.points[i].datum) << i;
}

TEST(EvaluationStatisticsTest, LatestFiveAgainstTheFiveBefore)
{
    CEvaluationLogbook book;
    // Written in reverse so that only the date decides which are the latest.
    for (int i = 10; i >= 1; --i)
        book.Add(QDate(2024, 1, 1).addDays(i), 900 + 10 * i);
    const Stats::SFigures f = Stats::Compute({}, Stats::AlleStellungen).all;
    ASSERT_TRUE(f.last5 && f.previous5);
    EXPECT_DOUBLE_EQ(*f.last5, 980);
    EXPECT_DOUBLE_EQ(*f.previous5, 930);

    CEvaluationLogbook few;
    for (int i = 0; i < 7; ++i)
        few.Add(QDate(2024, 1, 1).addDays(i), 900);
    const Stats::SFigures g = Stats::Compute({}, Stats::AlleStellungen).all;
    EXPECT_TRUE(g.last5.has_value());
    EXPECT_FALSE(g.previous5.has_value()) << "seven results have no five before the latest five";
}

TEST(EvaluationStatisticsTest, TrendIsTheLeastSquaresSlopePerMonth)
{
    struct SPoint
    {
        int nDay; // days after 1 January 2024
        long nTotal;
    };
    const struct
    {
        const char* name;
        std::vector<SPoint> points;
        std::optional<double> trend; // tenths of a ring per month
    } cases[] = {
        // 10 tenths every 30 days: 10 / 30 × 30.4375 per month.
        {"rising", {{0, 900}, {30, 910}, {60, 920}}, 10.0 / 30 * 30.4375},
        {"falling with noise", {{0, 950}, {10, 940}, {20, 945}, {30, 920}}, -8.5 * 30.4375 / 10},
        {"flat", {{0, 900}, {100, 900}}, 0.0},
        {"one day only", {{5, 900}, {5, 1000}}, std::nullopt},
        {"one result", {{5, 900}}, std::nullopt},
    };
    for (const auto& c : cases) {
        CEvaluationLogbook book;
        for (const SPoint& p : c.points)
            book.Add(QDate(2024, 1, 1).addDays(p.nDay), p.nTotal);
        // An entry without a date has no place on the time line and must not bend it.
        book.Add(QDate(), 100);
        const Stats::SFigures f = Stats::Compute({}, Stats::AlleStellungen).all;
        ASSERT_EQ(f.trendPerMonth.has_value(), c.trend.has_value()) << c.name;
        if (c.trend) {
            EXPECT_NEAR(*f.trendPerMonth, *c.trend, 1e-9) << c.name;
        }
    }
}

TEST(EvaluationStatisticsTest, UndatedResultsCountAndTakePartInNothingElse)
{
    // Dated, one day apart: 900, 910, ..., 1000 (11 results). Undated: 1090 and 100, which would be the
    // best and the worst and, sorted first or last, could fall into the latest five or the five before.
    CEvaluationLogbook book;
    book.Add(QDate(), 1090);
    for (int i = 0; i <= 10; ++i)
        book.Add(QDate(2024, 1, 1).addDays(i), 900 + 10 * i);
    book.Add(QDate(), 100);
    book.Add(QDate(), 0); // no result: counted apart, as before

    for (const Stats::SFigures& f : {Stats::Compute({}, Stats::AlleStellungen).all,
                                     Stats::Compute({}, Stats::AlleStellungen).byDisziplin.at(0).figures}) {
        EXPECT_EQ(f.nCount, 13) << "11 dated and 2 undated results";
        EXPECT_EQ(f.nUndated, 2);
        EXPECT_EQ(f.nWithout, 1);
        EXPECT_TRUE(f.HasFigures());
        EXPECT_EQ(f.nBest, 1000);
        EXPECT_EQ(f.bestDate, QDate(2024, 1, 11));
        EXPECT_EQ(f.nWorst, 900);
        EXPECT_EQ(f.worstDate, QDate(2024, 1, 1));
        // (900 + 1000) / 2 = 950 for the mean; the middle of 11 is the sixth, 950.
        EXPECT_DOUBLE_EQ(f.dMean, 950);
        EXPECT_DOUBLE_EQ(f.dMedian, 950);
        // Sample deviation of 900..1000 step 10: sqrt(sum of (10k)^2, k=-5..5 / 10) = sqrt(11000 / 10).
        EXPECT_NEAR(f.dStdDev, std::sqrt(1100.0), 1e-9);
        // Latest five: 960..1000 → 980; the five before: 910..950 → 930.
        ASSERT_TRUE(f.last5 && f.previous5);
        EXPECT_DOUBLE_EQ(*f.last5, 980);
        EXPECT_DOUBLE_EQ(*f.previous5, 930);
        // 10 tenths a day: 10 × 30.4375 a month.
        ASSERT_TRUE(f.trendPerMonth);
        EXPECT_NEAR(*f.trendPerMonth, 304.375, 1e-9);
    }

    // With undated results alone there is a number and no figure.
    CEvaluationLogbook undated;
    undated.Add(QDate(), 950);
    undated.Add(QDate(), 980);
    const Stats::SFigures g = Stats::Compute({}, Stats::AlleStellungen).all;
    EXPECT_EQ(g.nCount, 2);
    EXPECT_EQ(g.nUndated, 2);
    EXPECT_FALSE(g.HasFigures());
    EXPECT_EQ(g.nBest, 0);
    EXPECT_DOUBLE_EQ(g.dMean, 0);
    EXPECT_FALSE(g.last5.has_value());
    EXPECT_FALSE(g.trendPerMonth.has_value());
}

TEST(EvaluationStatisticsTest, GroupsByDisziplinInNameOrderWithLetterCaseAndBlanksIgnored)
{
    // Entries come in the order of their key: "lg 40" is typed first, then " LG 40 ".
    CEvaluationLogbook book;
    book.Add(QDate(2024, 1, 1), 3800, QStringLiteral("lg 40"));
    book.Add(QDate(2024, 1, 2), 5500, QStringLiteral("KK 3x20"));
    book.Add(QDate(2024, 1, 3), 3900, QStringLiteral(" LG 40 "));
    book.Add(QDate(2024, 1, 4), 0, QStringLiteral("Auflage"));
    const Stats::SResult r = Stats::Compute({}, Stats::AlleStellungen);
    ASSERT_EQ(r.byDisziplin.size(), 3u);
    EXPECT_EQ(r.byDisziplin[0].strName, QStringLiteral("Auflage"));
    EXPECT_EQ(r.byDisziplin[0].figures.nCount, 0);
    EXPECT_EQ(r.byDisziplin[0].figures.nWithout, 1);
    EXPECT_EQ(r.byDisziplin[1].strName, QStringLiteral("KK 3x20"));
    EXPECT_DOUBLE_EQ(r.byDisziplin[1].figures.dMean, 5500);
    EXPECT_EQ(r.byDisziplin[2].strName, QStringLiteral("lg 40"));
    EXPECT_EQ(r.byDisziplin[2].figures.nCount, 2);
    EXPECT_DOUBLE_EQ(r.byDisziplin[2].figures.dMean, 3850);
    EXPECT_EQ(r.all.nCount, 3);
    // Every point of a group carries its name, so that the chart draws them as one series.
    ASSERT_EQ(r.points.size(), 4u);
    EXPECT_EQ(r.points[2].strDisziplin, QStringLiteral("lg 40"));

    // Any spelling chooses the group, as the command line's --disziplin does.
    for (const QString& asked :
         {QStringLiteral("lg 40"), QStringLiteral("LG 40"), QStringLiteral("Lg 40  ")}) {
        const Stats::SResult one = Stats::Compute({}, Stats::AlleStellungen, {}, asked);
        ASSERT_EQ(one.byDisziplin.size(), 1u) << asked.toStdString();
        EXPECT_EQ(one.byDisziplin[0].strName, QStringLiteral("lg 40"));
        EXPECT_EQ(one.all.nCount, 2);
        EXPECT_EQ(one.points.size(), 2u);
    }
}

TEST(EvaluationStatisticsTest, APositionUsesItsSheetResults)
{
    CEvaluationLogbook book;
    const qint64 a = book.Add(QDate(2024, 1, 1), 2850);
    book.AddSheet(a, 0, {990});
    book.AddSheet(a, 1, {900});
    book.AddSheet(a, 2, {960});
    const qint64 b = book.Add(QDate(2024, 1, 2), 1000);
    book.AddSheet(b, 0, {1000});
    // An entry without a Stehend sheet has no Stehend result.
    book.Add(QDate(2024, 1, 3), 2000);

    const Stats::SFigures liegend = Stats::Compute({}, Stats::Liegend).all;
    EXPECT_EQ(liegend.nCount, 2);
    EXPECT_EQ(liegend.nWithout, 1);
    EXPECT_DOUBLE_EQ(liegend.dMean, 995);
    const Stats::SFigures stehend = Stats::Compute({}, Stats::Stehend).all;
    EXPECT_EQ(stehend.nCount, 1);
    EXPECT_EQ(stehend.nBest, 900);
    const Stats::SFigures total = Stats::Compute({}, Stats::AlleStellungen).all;
    EXPECT_EQ(total.nCount, 3);
    EXPECT_EQ(total.nBest, 2850);

    const Stats::SResult points = Stats::Compute({}, Stats::Kniend);
    ASSERT_EQ(points.points.size(), 3u);
    EXPECT_EQ(points.points[0].nResult, 960);
    EXPECT_EQ(points.points[0].sheets, (std::array<long, 3>{990, 900, 960}));
    EXPECT_EQ(points.points[1].nResult, 0);
}

TEST(EvaluationStatisticsTest, ConditionsAndEquipmentAreAveragedPerSheet)
{
    CEvaluationLogbook book;
    const qint64 a = book.Add(QDate(2024, 1, 1), 0);
    // Wetter 1, Befinden 6 ("in Form") and 5; weapon 2, target 1.
    book.AddSheet(a, 0, {1000, 2, 1, {1, 0, 0, 0, 0, 6}});
    book.AddSheet(a, 1, {900, 2, 1, {1, 0, 0, 0, 0, 5}});
    const qint64 b = book.Add(QDate(2024, 1, 2), 0);
    // A list left without a selection (-1) counts with the empty line; a sheet without result not at all.
    book.AddSheet(b, 0, {800, 3, -1, {-1, 0, 0, 0, 0, 6}});
    book.AddSheet(b, 2, {0, 5, 5, {2, 0, 0, 0, 0, 1}});

    const Stats::SResult r = Stats::Compute({}, Stats::AlleStellungen);
    const auto& wetter = r.byCondition[0];
    ASSERT_EQ(wetter.size(), 2u);
    EXPECT_EQ(wetter[0].nItem, 0);
    EXPECT_EQ(wetter[0].strName, QString());
    EXPECT_EQ(wetter[0].nCount, 1);
    EXPECT_EQ(wetter[1].nItem, 1);
    EXPECT_EQ(wetter[1].nCount, 2);
    EXPECT_DOUBLE_EQ(wetter[1].dMean, 950);
    const auto& befinden = r.byCondition[5];
    ASSERT_EQ(befinden.size(), 2u);
    EXPECT_EQ(befinden[0].nItem, 5);
    EXPECT_EQ(befinden[1].nItem, 6);
    EXPECT_EQ(befinden[1].strName, QStringLiteral("in Form"));
    EXPECT_EQ(befinden[1].nCount, 2);
    EXPECT_DOUBLE_EQ(befinden[1].dMean, 900);
    ASSERT_EQ(r.byWeapon.size(), 2u);
    EXPECT_EQ(r.byWeapon[0].strName, QStringLiteral("Kleinkaliber frei"));
    EXPECT_DOUBLE_EQ(r.byWeapon[0].dMean, 950);
    EXPECT_EQ(r.byWeapon[1].nCount, 1);
    ASSERT_EQ(r.byTarget.size(), 2u);
    EXPECT_EQ(r.byTarget[1].strName, QStringLiteral("Luftgewehr 10m"));

    // An own weapon by its name, a number no weapon has by what it is.
    book.m_log.Exec(QStringLiteral("INSERT INTO Waffen (Nummer, Name, Art, Erlaubnispflichtig) VALUES (7, "
                                   "'Anschütz 1913', 0, 1)"));
    const qint64 c = book.Add(QDate(2024, 1, 3), 0);
    book.AddSheet(c, 0, {1040, 7, 2, {}});
    book.AddSheet(c, 1, {950, 12, 2, {}});
    const Stats::SResult own = Stats::Compute({}, Stats::AlleStellungen);
    ASSERT_EQ(own.byWeapon.size(), 4u);
    EXPECT_EQ(own.byWeapon[0].strName, QStringLiteral("Kleinkaliber frei"));
    EXPECT_EQ(own.byWeapon[2].nItem, 7);
    EXPECT_EQ(own.byWeapon[2].strName, QStringLiteral("Anschütz 1913"));
    EXPECT_DOUBLE_EQ(own.byWeapon[2].dMean, 1040);
    EXPECT_EQ(own.byWeapon[3].strName, QStringLiteral("Waffe Nr. 12"));

    // With a position only its sheets count.
    const Stats::SResult stehend = Stats::Compute({}, Stats::Stehend);
    ASSERT_EQ(stehend.byWeapon.size(), 2u);
    EXPECT_DOUBLE_EQ(stehend.byWeapon[0].dMean, 900);
}

TEST(EvaluationStatisticsTest, AmmunitionIsGroupedAsTypedWithCaseAndBlanksIgnored)
{
    CEvaluationLogbook book;
    const qint64 a = book.Add(QDate(2024, 1, 1), 0);
    book.AddSheet(a, 0, {1000}, QStringLiteral("RWS R50"));
    book.AddSheet(a, 1, {900}, QStringLiteral(" rws r50  "));
    book.AddSheet(a, 2, {950}, QStringLiteral("Eley Tenex"));
    const qint64 b = book.Add(QDate(2024, 1, 2), 0);
    book.AddSheet(b, 0, {980}, QStringLiteral("RWS  R50")); // two blanks inside: another text
    book.AddSheet(b, 1, {0}, QStringLiteral("Eley Tenex")); // no result: not counted
    book.AddSheet(b, 2, {940}, QStringLiteral("   "));      // blanks only: nothing typed

    const Stats::SResult r = Stats::Compute({}, Stats::AlleStellungen);
    ASSERT_EQ(r.byMunition.size(), 3u);
    // In the order of the name; each named as first typed, numbered from 1.
    EXPECT_EQ(r.byMunition[0].strName, QStringLiteral("Eley Tenex"));
    EXPECT_EQ(r.byMunition[0].nCount, 1);
    EXPECT_DOUBLE_EQ(r.byMunition[0].dMean, 950);
    // A blank sorts before a letter.
    EXPECT_EQ(r.byMunition[1].strName, QStringLiteral("RWS  R50"));
    EXPECT_DOUBLE_EQ(r.byMunition[1].dMean, 980);
    EXPECT_EQ(r.byMunition[2].strName, QStringLiteral("RWS R50"));
    EXPECT_EQ(r.byMunition[2].nCount, 2);
    EXPECT_DOUBLE_EQ(r.byMunition[2].dMean, 950); // (1000 + 900) / 2
    for (size_t i = 0; i < r.byMunition.size(); ++i)
        EXPECT_EQ(r.byMunition[i].nItem, long(i) + 1) << i;

    // With a position only its sheets count.
    const Stats::SResult stehend = Stats::Compute({}, Stats::Stehend);
    ASSERT_EQ(stehend.byMunition.size(), 1u);
    // Named as first typed among the sheets counted, without its blanks.
    EXPECT_EQ(stehend.byMunition[0].strName, QStringLiteral("rws r50"));
    EXPECT_DOUBLE_EQ(stehend.byMunition[0].dMean, 900);
}

TEST(EvaluationStatisticsTest, ItemsAreMeasuredAgainstTheMeanOfTheirOwnDisziplin)
{
    // Two Disziplinen, weather "sonnig" (5) and "leichter Regen" (7), ammunition typed on some sheets:
    //   LG  1 Jan: Liegend 1000 sonnig "A", Stehend 900 sonnig "A"     LG sheet mean (1000+900+980+920)/4 =
    //   950 LG  2 Jan: Liegend  980 Regen,      Stehend 920 Regen KK  3 Jan: Liegend 1040 sonnig "a " KK
    //   sheet mean (1040+1000+960)/3 = 1000 KK  4 Jan: Liegend 1000 Regen,      Kniend  960 Regen "B"
    CEvaluationLogbook book;
    const auto add = [&](int nDay, const char* disziplin,
                         std::vector<std::tuple<int, long, long, QString>> s) {
        long nTotal = 0;
        for (const auto& sheet : s)
            nTotal += std::get<1>(sheet);
        const qint64 id = book.Add(QDate(2024, 1, nDay), nTotal, QString::fromUtf8(disziplin));
        for (const auto& [nPosition, nResult, nWetter, munition] : s)
            book.AddSheet(id, nPosition, {nResult, 0, 0, {nWetter, 0, 0, 0, 0, 0}}, munition);
    };
    add(1, "LG", {{0, 1000, 5, QStringLiteral("A")}, {1, 900, 5, QStringLiteral("A")}});
    add(2, "LG", {{0, 980, 7, QString()}, {1, 920, 7, QString()}});
    add(3, "KK", {{0, 1040, 5, QStringLiteral("a ")}});
    add(4, "KK", {{0, 1000, 7, QString()}, {2, 960, 7, QStringLiteral("B")}});

    const struct
    {
        const char* what;
        std::optional<QString> disziplin;
        // sonnig, leichter Regen, ammunition A, B: count, plain mean, deviation (tenths)
        std::array<std::tuple<int, double, double>, 4> items;
        std::vector<QString> groups; // the Disziplinen of the figures
    } cases[] = {
        // sonnig: LG 1000 (+50), LG 900 (−50), KK 1040 (+40): 40 / 3; plain (1000+900+1040)/3 = 980.
        // Regen: LG 980 (+30), LG 920 (−30), KK 1000 (0), KK 960 (−40): −40 / 4 = −10; plain 3860 / 4.
        // A: LG 1000 (+50), LG 900 (−50), KK 1040 (+40), as sonnig. B: KK 960 (−40).
        {"Alle Disziplinen",
         std::nullopt,
         {{{3, 980, 40.0 / 3}, {4, 965, -10}, {3, 980, 40.0 / 3}, {1, 960, -40}}},
         {QStringLiteral("KK"), QStringLiteral("LG")}},
        // LG alone: sonnig +50 −50 → 0, plain 950; Regen +30 −30 → 0, plain 950; A as sonnig; no B.
        {"LG",
         QStringLiteral("LG"),
         {{{2, 950, 0}, {2, 950, 0}, {2, 950, 0}, {0, 0, 0}}},
         {QStringLiteral("LG")}},
        // KK alone (mean 1000): sonnig 1040 → +40; Regen 1000, 960 → −20, plain 980; A = "a" +40; B −40.
        {"KK",
         QStringLiteral("KK"),
         {{{1, 1040, 40}, {2, 980, -20}, {1, 1040, 40}, {1, 960, -40}}},
         {QStringLiteral("KK")}},
    };
    for (const auto& c : cases) {
        const Stats::SResult r = Stats::Compute({}, Stats::AlleStellungen, {}, c.disziplin);
        std::vector<QString> groups;
        for (const Stats::SGroup& g : r.byDisziplin)
            groups.push_back(g.strName);
        EXPECT_EQ(groups, c.groups) << c.what;

        std::vector<const Stats::SItem*> found(4, nullptr);
        for (const Stats::SItem& item : r.byCondition[0])
            found[item.nItem == 5 ? 0 : 1] = &item;
        for (const Stats::SItem& item : r.byMunition)
            found[item.strName.compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0 ? 2 : 3] = &item;
        for (size_t i = 0; i < 4; ++i) {
            const auto [nCount, dMean, dDeviation] = c.items[i];
            if (nCount == 0) {
                EXPECT_EQ(found[i], nullptr) << c.what << ", item " << i;
                continue;
            }
            ASSERT_NE(found[i], nullptr) << c.what << ", item " << i;
            EXPECT_EQ(found[i]->nCount, nCount) << c.what << ", item " << i;
            EXPECT_NEAR(found[i]->dMean, dMean, 1e-9) << c.what << ", item " << i;
            EXPECT_NEAR(found[i]->dDeviation, dDeviation, 1e-9) << c.what << ", item " << i;
        }
    }

    // A Disziplin the selection does not hold has nothing.
    const Stats::SResult none = Stats::Compute({}, Stats::AlleStellungen, {}, QStringLiteral("LG 40"));
    EXPECT_TRUE(none.byDisziplin.empty());
    EXPECT_TRUE(none.points.empty());
    EXPECT_TRUE(none.byCondition[0].empty());
    EXPECT_EQ(none.all.nCount, 0);

    // Per Disziplin the figures stay apart: LG totals 1900, 1900; KK 1040, 1960.
    const Stats::SResult all = Stats::Compute({}, Stats::AlleStellungen);
    ASSERT_EQ(all.byDisziplin.size(), 2u);
    EXPECT_DOUBLE_EQ(all.byDisziplin[0].figures.dMean, 1500);
    EXPECT_EQ(all.byDisziplin[0].figures.nBest, 1960);
    EXPECT_DOUBLE_EQ(all.byDisziplin[1].figures.dMean, 1900);
    EXPECT_EQ(all.byDisziplin[1].figures.nWorst, 1900);
    // Each point knows its Disziplin, so that the chart can keep them apart.
    ASSERT_EQ(all.points.size(), 4u);
    EXPECT_EQ(all.points[0].strDisziplin, QStringLiteral("LG"));
    EXPECT_EQ(all.points[3].strDisziplin, QStringLiteral("KK"));
}

namespace {

// The groups of a result by their names, each with its count and deviation, for the tests below.
struct SGroupView
{
    const char* what;
    std::function<const std::vector<Stats::SItem>&(const Stats::SResult&)> items;
};

const SGroupView kGroupViews[] = {
    {"Wetter", [](const Stats::SResult& r) -> const std::vector<Stats::SItem>& { return r.byCondition[0]; }},
    {"Befinden",
     [](const Stats::SResult& r) -> const std::vector<Stats::SItem>& { return r.byCondition[5]; }},
    {"Waffe", [](const Stats::SResult& r) -> const std::vector<Stats::SItem>& { return r.byWeapon; }},
    {"Scheibe", [](const Stats::SResult& r) -> const std::vector<Stats::SItem>& { return r.byTarget; }},
    {"Munition", [](const Stats::SResult& r) -> const std::vector<Stats::SItem>& { return r.byMunition; }},
};

QStringList Names(const std::vector<Stats::SItem>& items)
{
    QStringList names;
    for (const Stats::SItem& item : items)
        names << QStringLiteral("%1 (%2)").arg(item.strName).arg(item.nCount);
    return names;
}

} // namespace

// An entry without a date counts only in the number of results: none of its sheets may stand under a
// condition, a weapon, a target or an ammunition, nor move the mean the deviations start from.
TEST(EvaluationStatisticsTest, UndatedEntriesStayOutOfEveryGroupAndDeviation)
{
    // LG, dated: Liegend 1000 sonnig (5), "in Form" (6), Luftgewehr (1), LG target (1), "RWS"; KK,
    // dated: Liegend 900, the same items, so that "Alle Disziplinen" measures deviations.
    // LG, undated: Liegend 400 with other items all through: Regen (7), "müde" (1), Luftpistole (5),
    // target 5, "Geco".
    CEvaluationLogbook book;
    const qint64 lg = book.Add(QDate(2024, 1, 1), 1000, QStringLiteral("LG"));
    book.AddSheet(lg, 0, {1000, 1, 1, {5, 0, 0, 0, 0, 6}, 10}, QStringLiteral("RWS"));
    const qint64 lg2 = book.Add(QDate(2024, 1, 2), 980, QStringLiteral("LG"));
    book.AddSheet(lg2, 0, {980, 1, 1, {5, 0, 0, 0, 0, 6}, 10}, QStringLiteral("RWS"));
    const qint64 kk = book.Add(QDate(2024, 1, 3), 900, QStringLiteral("KK"));
    book.AddSheet(kk, 0, {900, 1, 1, {5, 0, 0, 0, 0, 6}, 10}, QStringLiteral("RWS"));
    const qint64 undated = book.Add(QDate(), 400, QStringLiteral("LG"));
    book.AddSheet(undated, 0, {400, 5, 5, {7, 0, 0, 0, 0, 1}, 10}, QStringLiteral("Geco"));

    const struct
    {
        Stats::Position position;
        std::optional<QString> disziplin;
    } selections[] = {{Stats::AlleStellungen, std::nullopt},
                      {Stats::AlleStellungen, QStringLiteral("LG")},
                      {Stats::Liegend, std::nullopt},
                      {Stats::Liegend, QStringLiteral("lg")}};
    const std::map<std::string, QStringList> expected = {
        {"Wetter", {"sonnig (%1)"}},          {"Befinden", {"in Form (%1)"}}, {"Waffe", {"Luftgewehr (%1)"}},
        {"Scheibe", {"Luftgewehr 10m (%1)"}}, {"Munition", {"RWS (%1)"}},
    };
    for (const auto& selection : selections) {
        const std::string context = std::to_string(selection.position) + " / " +
                                    selection.disziplin.value_or(QStringLiteral("alle")).toStdString();
        const Stats::SResult r = Stats::Compute({}, selection.position, {}, selection.disziplin);
        const int nSheets = selection.disziplin ? 2 : 3;
        for (const SGroupView& view : kGroupViews) {
            QStringList want;
            for (const QString& name : expected.at(view.what))
                want << name.arg(nSheets);
            EXPECT_EQ(Names(view.items(r)), want) << context << ", " << view.what;
            // Every dated sheet lies where its Disziplin's mean is: LG 1000 and 980 about 990, KK alone. The
            // undated 400 pulled the LG mean down to 793.3 and every deviation up with it.
            for (const Stats::SItem& item : view.items(r))
                EXPECT_NEAR(item.dDeviation, 0, 1e-9) << context << ", " << view.what;
        }
        // The number still holds it.
        EXPECT_EQ(r.all.nUndated, 1) << context;
    }
}

// A sheet nobody shot (no shots, no result) keeps whatever the entry before left in it: the weapon of
// the day before, its weather, target and ammunition. None of that is part of the evaluation.
TEST(EvaluationStatisticsTest, AnUnshotSheetStaysOutOfTheGroups)
{
    CEvaluationLogbook book;
    book.m_log.Exec(QStringLiteral("INSERT INTO Waffen (Nummer, Name, Art, Erlaubnispflichtig) VALUES (8, "
                                   "'.308 Repetierer', 1, 1)"));
    // The day before: the rifle, lying, in the rain.
    const qint64 rifle = book.Add(QDate(2024, 6, 1), 1800, QStringLiteral("GK liegend"));
    book.AddSheet(rifle, 0, {1800, 8, 2, {7, 0, 0, 0, 0, 0}, 20}, QStringLiteral(".308 Win"));
    // The air-pistol day: standing only; the Liegend sheet is carried over, unshot.
    const qint64 pistol = book.Add(QDate(2024, 6, 2), 3650, QStringLiteral("LP 10m"));
    book.AddSheet(pistol, 0, {0, 8, 2, {7, 0, 0, 0, 0, 0}, 0}, QStringLiteral(".308 Win"));
    book.AddSheet(pistol, 1, {3650, 5, 4, {5, 0, 0, 0, 0, 0}, 40}, QStringLiteral("H&N"));

    const struct
    {
        const char* what;
        std::optional<QString> disziplin;
        std::map<std::string, QStringList> groups;
    } cases[] = {
        {"LP 10m",
         QStringLiteral("LP 10m"),
         {{"Wetter", {"sonnig (1)"}},
          {"Befinden", {" (1)"}},
          {"Waffe", {"Luftpistole (1)"}},
          {"Scheibe", {"Luftpistole 10m (1)"}},
          {"Munition", {"H&N (1)"}}}},
        {"Alle Disziplinen",
         std::nullopt,
         {{"Wetter", {"sonnig (1)", "leichter Regen (1)"}},
          {"Befinden", {" (2)"}},
          {"Waffe", {"Luftpistole (1)", ".308 Repetierer (1)"}},
          {"Scheibe", {"Kleinkaliber 50m (1)", "Luftpistole 10m (1)"}},
          {"Munition", {".308 Win (1)", "H&N (1)"}}}},
    };
    for (const auto& c : cases) {
        const Stats::SResult r = Stats::Compute({}, Stats::AlleStellungen, {}, c.disziplin);
        for (const SGroupView& view : kGroupViews)
            EXPECT_EQ(Names(view.items(r)), c.groups.at(view.what)) << c.what << ", " << view.what;
    }
    // With Liegend chosen, the pistol day has nothing to give.
    const Stats::SResult liegend = Stats::Compute({}, Stats::Liegend, {}, QStringLiteral("LP 10m"));
    EXPECT_TRUE(liegend.byWeapon.empty()) << Names(liegend.byWeapon).join(u',').toStdString();
    EXPECT_TRUE(liegend.byCondition[0].empty());
}

// Results of one Disziplin from different shot counts: which counts there are, whether they mix, and the
// rings per shot over the dated entries that have a shot count.
TEST(EvaluationStatisticsTest, MixedShotCountsGiveTheRingsPerShot)
{
    struct SEntry
    {
        QDate day;
        std::array<long, 3> results; // Liegend, Stehend, Kniend
        std::array<long, 3> shots;
        long nTotal = -1; // the entry's total; -1: the sum of its sheets
    };
    const QDate d(2024, 2, 1);
    const struct
    {
        const char* what;
        Stats::Position position;
        std::vector<SEntry> entries;
        std::vector<long> counts;
        std::optional<double> perShot; // tenths per shot
        int nWithoutShots;
        std::vector<long> pointShots; // of the dated points, in their order
    } cases[] = {
        {"one count is no mix",
         Stats::AlleStellungen,
         {{d, {0, 3800, 0}, {0, 40, 0}}, {d.addDays(1), {0, 3700, 0}, {0, 40, 0}}},
         {40},
         7500.0 / 80,
         0,
         {40, 40}},
        {"40 and 60 shots",
         Stats::AlleStellungen,
         {{d, {0, 3800, 0}, {0, 40, 0}}, {d.addDays(1), {0, 5640, 0}, {0, 60, 0}}},
         {40, 60},
         9440.0 / 100,
         0,
         {40, 60}},
        // The sheets add up: 20 + 20 lying and standing are 40 shots like the one standing sheet.
        {"sheets add up",
         Stats::AlleStellungen,
         {{d, {1950, 1900, 0}, {20, 20, 0}},
          {d.addDays(1), {0, 3800, 0}, {0, 40, 0}},
          {d.addDays(2), {0, 2850, 0}, {0, 30, 0}}},
         {30, 40},
         10500.0 / 110,
         0,
         {40, 40, 30}},
        // A sheet without a result adds none of its 20 shots; a sheet with a result and no shot count
        // leaves its entry without one, which the mean per shot then misses.
        {"unknown lengths",
         Stats::AlleStellungen,
         {{d, {0, 3800, 0}, {20, 40, 0}},
          {d.addDays(1), {1000, 5640, 0}, {0, 60, 0}},
          {d.addDays(2), {0, 5700, 0}, {0, 60, 0}}},
         {40, 60},
         9500.0 / 100,
         1,
         {40, 0, 60}},
        // An undated entry of another length makes no mix, and is in no mean per shot.
        {"undated",
         Stats::AlleStellungen,
         {{d, {0, 3800, 0}, {0, 40, 0}}, {QDate(), {0, 5700, 0}, {0, 60, 0}}},
         {40},
         95.0,
         0,
         {40}},
        // A position counts its own sheet's shots.
        {"Stehend",
         Stats::Stehend,
         {{d, {1950, 1900, 0}, {20, 20, 0}},
          {d.addDays(1), {0, 3800, 0}, {0, 40, 0}},
          {d.addDays(2), {0, 2850, 0}, {0, 30, 0}}},
         {20, 30, 40},
         8550.0 / 90,
         0,
         {20, 40, 30}},
        // A total its sheets do not make up has no shots known behind it.
        {"total apart from its sheets",
         Stats::AlleStellungen,
         {{d, {0, 3800, 0}, {0, 40, 0}, 5700}, {d.addDays(1), {0, 5640, 0}, {0, 60, 0}}},
         {60},
         94.0,
         1,
         {0, 60}},
        {"no shot count anywhere",
         Stats::AlleStellungen,
         {{d, {0, 3800, 0}, {0, 0, 0}}, {d.addDays(1), {0, 5700, 0}, {0, 0, 0}}},
         {},
         std::nullopt,
         2,
         {0, 0}},
    };
    for (const auto& c : cases) {
        CEvaluationLogbook book;
        for (const SEntry& e : c.entries) {
            const qint64 id =
                book.Add(e.day, e.nTotal >= 0 ? e.nTotal : e.results[0] + e.results[1] + e.results[2]);
            for (int p = 0; p < 3; ++p)
                book.AddSheet(id, p, {e.results[size_t(p)], 0, 0, {}, e.shots[size_t(p)]});
        }
        const Stats::SResult r = Stats::Compute({}, c.position);
        for (const Stats::SFigures& f : {r.all, r.byDisziplin.at(0).figures}) {
            EXPECT_EQ(f.shotCounts, c.counts) << c.what;
            EXPECT_EQ(f.IsMixed(), c.counts.size() > 1) << c.what;
            ASSERT_EQ(f.perShot.has_value(), c.perShot.has_value()) << c.what;
            if (c.perShot) {
                EXPECT_NEAR(*f.perShot, *c.perShot, 1e-9) << c.what;
            }
            EXPECT_EQ(f.nWithoutShots, c.nWithoutShots) << c.what;
        }
        std::vector<long> pointShots;
        for (const Stats::SPoint& p : r.points)
            pointShots.push_back(p.nShots);
        EXPECT_EQ(pointShots, c.pointShots) << c.what;
    }
}
