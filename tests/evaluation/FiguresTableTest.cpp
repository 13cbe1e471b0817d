#include "evaluation/FiguresTable.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using Statistics = CEvaluationStatistics;
using Column = CFiguresText::Column;

Statistics::SFigures Figures(int nCount, int nWithout, long nBest, QDate bestDate, long nWorst,
                             QDate worstDate, double dMean, double dMedian, double dStdDev,
                             std::optional<double> last5, std::optional<double> previous5,
                             std::optional<double> trend)
{
    Statistics::SFigures f;
    f.nCount = nCount;
    f.nWithout = nWithout;
    f.nBest = nBest;
    f.bestDate = bestDate;
    f.nWorst = nWorst;
    f.worstDate = worstDate;
    f.dMean = dMean;
    f.dMedian = dMedian;
    f.dStdDev = dStdDev;
    f.last5 = last5;
    f.previous5 = previous5;
    f.trendPerMonth = trend;
    return f;
}

} // namespace

TEST(FiguresTableTest, EachGroupIsARowInRings)
{
    Statistics::SResult result;
    result.all = Figures(12, 2, 1003, QDate(2024, 4, 30), 941, QDate(2023, 1, 5), 967.5, 970, 18.2571, 981.2,
                         960.0, 3.456);
    result.byDisziplin = {
        {QStringLiteral("LG 40"), Figures(1, 0, 952, QDate(2024, 3, 1), 952, QDate(2024, 3, 1), 952, 952, 0,
                                          std::nullopt, std::nullopt, std::nullopt)},
        {QString(), Figures(0, 2, 0, {}, 0, {}, 0, 0, 0, std::nullopt, std::nullopt, std::nullopt)},
        {QStringLiteral("KK"),
         Figures(3, 0, 1003, {}, 941, QDate(2023, 1, 5), 970, 966, 31.1, std::nullopt, std::nullopt, -0.04)},
        {QStringLiteral("LP"), Figures(2, 0, 900, QDate(2023, 1, 5), 880, QDate(2023, 1, 5), 890, 890, 14.14,
                                       std::nullopt, std::nullopt, -12.5)},
        {QStringLiteral("KK liegend"), Figures(3, 0, 1000, QDate(2024, 5, 2), 1000, QDate(2024, 5, 2), 1000,
                                               1000, 0, std::nullopt, std::nullopt, std::nullopt)},
        {QStringLiteral("LP Auflage"),
         Figures(2, 1, 0, {}, 0, {}, 0, 0, 0, std::nullopt, std::nullopt, std::nullopt)},
    };
    // Two of the three KK results have no date: one dated result has no spread. Both LP Auflage results
    // lack a date, so there is nothing but their number.
    result.byDisziplin[4].figures.nUndated = 2;
    result.byDisziplin[5].figures.nUndated = 2;
    CFiguresTable table;
    table.SetResult(result);

    const std::vector<QStringList> expected = {
        {"LG 40", "1", "0", "95.2 (01.03.24)", "95.2 (01.03.24)", "95.20", "95.20", "–", "–", "–", "–", ""},
        {"(ohne Disziplin)", "0", "2", "–", "–", "–", "–", "–", "–", "–", "–", ""},
        // The best result of an entry without a date has no day to show; a trend too small to show has no
        // sign.
        {"KK", "3", "0", "100.3", "94.1 (05.01.23)", "97.00", "96.60", "3.11", "–", "–", "0.00", ""},
        {"LP", "2", "0", "90.0 (05.01.23)", "88.0 (05.01.23)", "89.00", "89.00", "1.41", "–", "–", "-1.25",
         ""},
        {"KK liegend", "3 (2 ohne Datum)", "0", "100.0 (02.05.24)", "100.0 (02.05.24)", "100.00", "100.00",
         "–", "–", "–", "–", ""},
        {"LP Auflage", "2 (2 ohne Datum)", "1", "–", "–", "–", "–", "–", "–", "–", "–", ""},
    };
    ASSERT_EQ(table.rowCount(), int(expected.size()));
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < CFiguresText::ColumnCount; ++c)
            EXPECT_EQ(table.Text(r, Column(c)), expected[std::size_t(r)][c])
                << "row " << r << ", column " << table.horizontalHeaderItem(c)->text().toStdString();

    // The figures across all Disziplinen are in the result, and never in the table.
    for (int r = 0; r < table.rowCount(); ++r)
        EXPECT_NE(table.Text(r, CFiguresText::Auswahl), "Alle Einträge") << r;

    // One shot count each: no rings per shot, and no column for them.
    EXPECT_TRUE(table.isColumnHidden(CFiguresText::JeSchuss));

    // A second result replaces the rows, it does not add to them.
    table.SetResult({});
    EXPECT_EQ(table.rowCount(), 0);
}

// On a narrow window no name and no figure is cut: the table scrolls sideways. On a wide one
// "Auswahl" takes the room the figures leave.
TEST(FiguresTableTest, TheTableScrollsRatherThanCutAndAuswahlTakesTheRoomLeft)
{
    Statistics::SResult result;
    result.byDisziplin = {{QStringLiteral("Kleinkaliber 60 Schuss liegend Auflage"),
                           Figures(3, 0, 1000, QDate(2024, 5, 2), 990, QDate(2024, 5, 3), 995, 995, 5.0,
                                   std::nullopt, std::nullopt, 1.25)}};
    CFiguresTable table;
    table.SetResult(result);
    const QHeaderView* header = table.horizontalHeader();
    for (const int nWidth : {400, 1600}) {
        table.resize(nWidth, 200);
        table.show();
        QApplication::processEvents();
        const int nName = table.fontMetrics().horizontalAdvance(table.Text(0, CFiguresText::Auswahl));
        EXPECT_GE(header->sectionSize(CFiguresText::Auswahl), nName) << nWidth << ": the name is cut";
        int nTotal = 0;
        for (int c = 0; c < CFiguresText::ColumnCount; ++c)
            nTotal += header->sectionSize(c);
        if (nWidth == 400) {
            EXPECT_GT(nTotal, table.viewport()->width());
            EXPECT_GT(table.horizontalScrollBar()->maximum(), 0) << "the table scrolls sideways";
        } else {
            EXPECT_EQ(nTotal, table.viewport()->width()) << "Auswahl fills the room left";
        }
    }
}

// A Disziplin of mixed shot counts says so in its name and shows its rings per shot, with a decimal
// comma and three decimals; the others beside it read as they always did.
TEST(FiguresTableTest, AMixedDisziplinSaysSoAndShowsItsRingsPerShot)
{
    const struct
    {
        std::vector<long> counts;
        std::optional<double> perShot; // tenths per shot
        int nWithoutShots;
        const char* name;
        const char* perShotText;
    } cases[] = {
        {{40, 60}, 95.41666, 0, "LP 10m (40 und 60 Schuss gemischt)", "9,542"},
        {{30, 40, 60}, 100.0, 2, "LP 10m (30, 40 und 60 Schuss gemischt)", "10,000 (2 ohne Schusszahl)"},
        {{20, 30, 40, 60}, 87.6549, 0, "LP 10m (20, 30, 40 und 60 Schuss gemischt)", "8,765"},
        // Rounded to the nearest thousandth, down as well as up.
        {{40, 60}, 95.4149, 0, "LP 10m (40 und 60 Schuss gemischt)", "9,541"},
        {{40}, 95.0, 0, "LP 10m", ""},
        {{}, std::nullopt, 3, "LP 10m", ""},
    };
    for (const auto& c : cases) {
        Statistics::SResult result;
        Statistics::SFigures mixed = Figures(3, 0, 5700, QDate(2024, 3, 1), 3700, QDate(2024, 2, 1), 4500,
                                             4000, 1000, std::nullopt, std::nullopt, std::nullopt);
        mixed.shotCounts = c.counts;
        mixed.perShot = c.perShot;
        mixed.nWithoutShots = c.nWithoutShots;
        result.byDisziplin = {
            {QStringLiteral("LG 40"), Figures(1, 0, 3900, QDate(2024, 3, 1), 3900, QDate(2024, 3, 1), 3900,
                                              3900, 0, std::nullopt, std::nullopt, std::nullopt)},
            {QStringLiteral("LP 10m"), mixed}};
        result.byDisziplin[0].figures.shotCounts = {40};
        result.byDisziplin[0].figures.perShot = 97.5;
        CFiguresTable table;
        table.SetResult(result);
        ASSERT_EQ(table.rowCount(), 2) << c.name;
        EXPECT_EQ(table.Text(1, CFiguresText::Auswahl), c.name);
        EXPECT_EQ(table.Text(1, CFiguresText::JeSchuss), c.perShotText) << c.name;
        EXPECT_EQ(table.isColumnHidden(CFiguresText::JeSchuss), !*c.perShotText) << c.name;
        // The totals stay beside it, as they were.
        EXPECT_EQ(table.Text(1, CFiguresText::Bestes), "570.0 (01.03.24)") << c.name;
        EXPECT_EQ(table.Text(1, CFiguresText::Mittel), "450.00") << c.name;
        // A Disziplin of one shot count has neither the note nor a figure per shot.
        EXPECT_EQ(table.Text(0, CFiguresText::Auswahl), "LG 40") << c.name;
        EXPECT_EQ(table.Text(0, CFiguresText::JeSchuss), "") << c.name;
    }
}
