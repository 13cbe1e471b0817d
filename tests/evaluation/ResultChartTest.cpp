#include "evaluation/ResultChart.h"

#include "ChartPicture.h"

#include <QCategoryAxis>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <gtest/gtest.h>

static void PrintTo(const QString& text, std::ostream* pOut)
{
    *pOut << '"' << text.toStdString() << '"';
}

namespace {

using Statistics = CEvaluationStatistics;

Statistics::SPoint Point(const QDate& day, long nResult, std::array<long, 3> sheets = {})
{
    Statistics::SPoint point;
    point.datum = day;
    point.nResult = nResult;
    point.sheets = sheets;
    return point;
}

// A result as the statistics give it: its points and the best of them.
Statistics::SResult ResultOf(std::vector<Statistics::SPoint> points)
{
    Statistics::SResult result;
    result.points = std::move(points);
    for (const Statistics::SPoint& p : result.points) {
        if (p.nResult == 0)
            continue;
        if (result.all.nCount == 0 || p.nResult > result.all.nBest) {
            result.all.nBest = p.nResult;
            result.all.bestDate = p.datum;
        }
        ++result.all.nCount;
    }
    return result;
}

QList<QPointF> Values(const QXYSeries* series)
{
    return series ? series->points() : QList<QPointF>();
}

const QDate kDay(2024, 3, 1);

} // namespace

TEST(ResultChartTest, EveryResultIsAPointWhereItsValueIs)
{
    auto* chart = new CResultChart;
    // 0 is an entry without a result: no point.
    chart->SetResult(ResultOf({Point(kDay, 952), Point(kDay.addDays(10), 0), Point(kDay.addDays(20), 978),
                               Point(kDay.addDays(40), 941), Point(kDay.addDays(60), 1003)}),
                     Statistics::Liegend);
    ASSERT_FALSE(chart->IsEmpty());
    ASSERT_NE(chart->Results(), nullptr);
    EXPECT_EQ(chart->Results()->name(), "Ergebnis Liegend");
    EXPECT_EQ(Values(chart->Results()), (QList<QPointF>{{CResultChart::X(kDay), 95.2},
                                                        {CResultChart::X(kDay.addDays(20)), 97.8},
                                                        {CResultChart::X(kDay.addDays(40)), 94.1},
                                                        {CResultChart::X(kDay.addDays(60)), 100.3}}));
    // Four results are too few for a mean of five.
    EXPECT_EQ(chart->MovingMean(), nullptr);
    ASSERT_NE(chart->Best(), nullptr);
    EXPECT_EQ(Values(chart->Best()), (QList<QPointF>{{CResultChart::X(kDay.addDays(60)), 100.3}}));
    EXPECT_EQ(chart->Best()->pointLabelsFormat(), "100.3 am 30.04.2024");
    EXPECT_TRUE(chart->Best()->pointLabelsVisible());

    CChartPicture picture(chart);
    const QList<QPointF> plain = Values(chart->Results()).mid(0, 3);
    for (const QPointF& value : plain)
        EXPECT_EQ(picture.At(value, chart->Results()), CResultChart::kResultColour) << value.y();
    EXPECT_EQ(picture.At(Values(chart->Best()).front(), chart->Best()), CResultChart::kBestColour);
    // Where no result lies, nothing of its colour is drawn: the day without a result is empty.
    EXPECT_FALSE(picture.Shows(CResultChart::kResultColour,
                               picture.Where({CResultChart::X(kDay.addDays(10)), 96.0}, chart->Results()),
                               6));
    // Both ends of the time lie inside the date axis.
    const auto* axisX = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axisX, nullptr);
    EXPECT_LT(axisX->min(), CResultChart::X(kDay));
    EXPECT_GT(axisX->max(), CResultChart::X(kDay.addDays(60)));
}

TEST(ResultChartTest, AllPositionsShowTheTotalsAloneOnOneAxisThatFitsThem)
{
    auto* chart = new CResultChart;
    std::vector<Statistics::SPoint> points;
    const long liegend[] = {980, 985, 975, 990, 995, 1000};
    const long stehend[] = {900, 0, 905, 910, 902, 915}; // one standing sheet without a result
    const long kniend[] = {940, 945, 938, 950, 955, 948};
    for (int i = 0; i < 6; ++i)
        points.push_back(Point(kDay.addDays(7 * i), liegend[i] + stehend[i] + kniend[i],
                               {liegend[i], stehend[i], kniend[i]}));
    chart->SetResult(ResultOf(points), Statistics::AlleStellungen);
    ASSERT_NE(chart->Results(), nullptr);
    EXPECT_EQ(chart->Results()->name(), "Gesamtergebnis");
    // Six totals and nothing of the sheets: the results, the mean and the best, no series beside them.
    const auto total = [&](int i) { return (liegend[i] + stehend[i] + kniend[i]) / 10.0; };
    QList<QPointF> totals;
    for (int i = 0; i < 6; ++i)
        totals.append({CResultChart::X(kDay.addDays(7 * i)), total(i)});
    EXPECT_EQ(Values(chart->Results()), totals);
    EXPECT_EQ(chart->series().size(), 3);
    // The moving mean of five over six totals: two points, each the mean of the five before it.
    ASSERT_NE(chart->MovingMean(), nullptr);
    const QList<QPointF> mean = Values(chart->MovingMean());
    ASSERT_EQ(mean.size(), 2);
    EXPECT_DOUBLE_EQ(mean[0].y(), (total(0) + total(1) + total(2) + total(3) + total(4)) / 5);
    EXPECT_DOUBLE_EQ(mean[1].y(), (total(1) + total(2) + total(3) + total(4) + total(5)) / 5);
    EXPECT_EQ(mean[1].x(), CResultChart::X(kDay.addDays(35)));

    // One value axis, on the left, that every series uses. Its range holds the totals, 193.0 (the week
    // without a standing result) to 286.3, and reaches beyond them by less than their span of 93.3: the
    // old right axis for the sheets pushed the totals into the upper half of a range twice as high.
    ASSERT_EQ(chart->axes(Qt::Vertical).size(), 1);
    const auto* axisY = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    ASSERT_EQ(axisY, chart->ValueAxis());
    EXPECT_EQ(axisY->alignment(), Qt::AlignLeft);
    EXPECT_EQ(axisY->titleText(), "Ringe");
    for (QAbstractSeries* series : chart->series())
        EXPECT_TRUE(series->attachedAxes().contains(chart->ValueAxis())) << series->name().toStdString();
    EXPECT_LE(axisY->min(), 193.0);
    EXPECT_GE(axisY->max(), 286.3);
    EXPECT_GT(axisY->min(), 193.0 - 93.3) << "the axis reaches far below the lowest total";
    EXPECT_LT(axisY->max(), 286.3 + 93.3) << "the axis reaches far above the highest total";

    CChartPicture picture(chart);
    const QRect plot = picture.View().mapFromScene(chart->plotArea()).boundingRect();
    for (const QPointF& value : Values(chart->Results())) {
        const QPoint pixel = picture.Where(value, chart->Results());
        EXPECT_TRUE(plot.contains(pixel)) << "total " << value.y() << " lies outside the plot";
        // The line of the mean may cross a point's middle, its edge still shows; the best is a star.
        const bool bBest = value == Values(chart->Best()).value(0);
        EXPECT_TRUE(picture.Shows(bBest ? CResultChart::kBestColour : CResultChart::kResultColour, pixel, 2))
            << value.y();
    }
}

TEST(ResultChartTest, APositionShowsItsOwnResultsAndTheAxisNeverGoesBelowNought)
{
    const struct
    {
        const char* what;
        Statistics::Position position;
        std::vector<long> results;
        const char* title;
    } cases[] = {
        {"Stehend", Statistics::Stehend, {900, 905, 910}, "Ringe Stehend"},
        // Results close to nothing: the margin below them must stop at 0.
        {"a weak Kniend", Statistics::Kniend, {3, 12, 40}, "Ringe Kniend"},
        {"a single total", Statistics::AlleStellungen, {5}, "Ringe"},
    };
    for (const auto& c : cases) {
        auto* chart = new CResultChart;
        std::vector<Statistics::SPoint> points;
        for (std::size_t i = 0; i < c.results.size(); ++i)
            points.push_back(Point(kDay.addDays(qint64(i)), c.results[i], {2900, 2800, 2700}));
        chart->SetResult(ResultOf(points), c.position);
        ASSERT_NE(chart->Results(), nullptr) << c.what;
        ASSERT_EQ(chart->axes(Qt::Vertical).size(), 1) << c.what;
        EXPECT_EQ(chart->ValueAxis()->titleText(), c.title) << c.what;
        EXPECT_GE(chart->ValueAxis()->min(), 0.0) << c.what;
        EXPECT_LE(chart->ValueAxis()->min(), c.results.front() / 10.0) << c.what;
        EXPECT_GE(chart->ValueAxis()->max(), c.results.back() / 10.0) << c.what;
        // The sheets the points carry never show; only the chosen results do.
        for (const QPointF& p : Values(chart->Results()))
            EXPECT_LT(p.y(), 200.0) << c.what;
        delete chart;
    }
}

TEST(ResultChartTest, SeveralDisziplinenShowOneSeriesEachAndNothingAcrossThem)
{
    auto* chart = new CResultChart;
    Statistics::SResult result;
    result.byDisziplin = {{QStringLiteral("KK 60 liegend"), {}}, {QStringLiteral("LG 40"), {}}};
    // LG around 380, KK around 580, alternating days.
    const long lg[] = {3800, 3820, 3790, 3850, 3830, 3860};
    const long kk[] = {5800, 5790, 5850, 5830, 5870, 5880};
    for (int i = 0; i < 6; ++i) {
        result.points.push_back(Point(kDay.addDays(2 * i), lg[i]));
        result.points.back().strDisziplin = QStringLiteral("LG 40");
        result.points.push_back(Point(kDay.addDays(2 * i + 1), kk[i]));
        result.points.back().strDisziplin = QStringLiteral("KK 60 liegend");
    }
    result.all.nCount = 12;
    result.all.nBest = 5880;
    result.all.bestDate = kDay.addDays(11);
    chart->SetResult(result, Statistics::AlleStellungen);

    EXPECT_EQ(chart->Results(), nullptr) << "no single series for several Disziplinen";
    ASSERT_EQ(chart->DisziplinResults().size(), 2u);
    const QScatterSeries* kkSeries = chart->DisziplinResults()[0];
    const QScatterSeries* lgSeries = chart->DisziplinResults()[1];
    EXPECT_EQ(kkSeries->name(), "KK 60 liegend");
    EXPECT_EQ(lgSeries->name(), "LG 40");
    EXPECT_NE(kkSeries->color(), lgSeries->color());
    ASSERT_EQ(kkSeries->count(), 6);
    ASSERT_EQ(lgSeries->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(lgSeries->at(i).y(), lg[i] / 10.0) << i;
        EXPECT_DOUBLE_EQ(kkSeries->at(i).y(), kk[i] / 10.0) << i;
    }
    // A mean of five over both would zig-zag between them; a best across them means nothing.
    EXPECT_EQ(chart->MovingMean(), nullptr);
    EXPECT_EQ(chart->Best(), nullptr);
    ASSERT_EQ(chart->axes(Qt::Vertical).size(), 1);
    EXPECT_TRUE(chart->legend()->isVisible());

    CChartPicture picture(chart);
    EXPECT_EQ(picture.At(lgSeries->at(2), chart->DisziplinResults()[1]), lgSeries->color());
    EXPECT_EQ(picture.At(kkSeries->at(2), chart->DisziplinResults()[0]), kkSeries->color());
}

TEST(ResultChartTest, TheDateAxisIsMarkedOnRoundDays)
{
    struct Case
    {
        QDate first;
        QDate last;
        QStringList marks;
    };
    const Case cases[] = {
        // Two years: every quarter from the first of the year.
        {QDate(2023, 1, 10),
         QDate(2024, 12, 5),
         {"01.01.23", "01.04.23", "01.07.23", "01.10.23", "01.01.24", "01.04.24", "01.07.24", "01.10.24",
          "01.01.25"}},
        // Five months: every month.
        {QDate(2024, 3, 15),
         QDate(2024, 7, 20),
         {"01.03.24", "01.04.24", "01.05.24", "01.06.24", "01.07.24", "01.08.24"}},
        // Two months: every other week from the day before the first.
        {QDate(2024, 3, 1),
         QDate(2024, 4, 30),
         {"29.02.24", "14.03.24", "28.03.24", "11.04.24", "25.04.24", "09.05.24"}},
        // One day: the days around it.
        {QDate(2024, 3, 1), QDate(2024, 3, 1), {"29.02.24", "01.03.24", "02.03.24"}},
        // Thirty years: every five years from a year that five divides.
        {QDate(1995, 2, 1),
         QDate(2024, 11, 30),
         {"01.01.95", "01.01.00", "01.01.05", "01.01.10", "01.01.15", "01.01.20", "01.01.25"}},
    };
    for (const Case& c : cases) {
        CResultChart chart;
        chart.SetResult(ResultOf({Point(c.first, 950), Point(c.last, 960)}), Statistics::Liegend);
        auto* axis = qobject_cast<QCategoryAxis*>(chart.axes(Qt::Horizontal).value(0));
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->categoriesLabels(), c.marks) << c.first.toString().toStdString();
        EXPECT_LE(axis->min(), CResultChart::X(c.first));
        EXPECT_GE(axis->max(), CResultChart::X(c.last));
    }
}

TEST(ResultChartTest, TheMovingMeanTakesTheLatestFive)
{
    struct Case
    {
        std::vector<double> values;
        std::vector<double> means;
    };
    const Case cases[] = {
        {{}, {}},
        {{90, 91, 92, 93}, {}},
        {{90, 91, 92, 93, 94}, {92}},
        {{90, 90, 90, 90, 90, 100, 100}, {90, 92, 94}},
    };
    for (const Case& c : cases) {
        QList<QPointF> values;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            values.append(QPointF(double(i), c.values[i]));
        const QList<QPointF> mean = CResultChart::MovingMeanOf(values);
        ASSERT_EQ(std::size_t(mean.size()), c.means.size()) << c.values.size() << " values";
        for (std::size_t i = 0; i < c.means.size(); ++i) {
            EXPECT_DOUBLE_EQ(mean[qsizetype(i)].y(), c.means[i]) << c.values.size() << " values, mean " << i;
            EXPECT_EQ(mean[qsizetype(i)].x(), double(i + 4))
                << "the mean stands at the day of its latest value";
        }
    }
}

TEST(ResultChartTest, ThinningKeepsOnePointPerCellInOrder)
{
    // A 10 × 10 grid over 0..10: the first point of each cell stays, later ones in the same cell go.
    const QList<QPointF> points = {{0, 0}, {0.5, 0.5}, {10, 10}, {9.5, 9.9}, {5, 0}, {0, 5}, {5.2, 0.3}};
    EXPECT_EQ(CResultChart::Thinned(points, 10, 10), (QList<QPointF>{{0, 0}, {10, 10}, {5, 0}, {0, 5}}));
    EXPECT_TRUE(CResultChart::Thinned({}, 10, 10).isEmpty());
    // All points on one day and one value are one cell.
    EXPECT_EQ(CResultChart::Thinned({{3, 3}, {3, 3}}, 10, 10).size(), 1);
}

TEST(ResultChartTest, AHundredThousandResultsAreThinnedButKeepTheirRange)
{
    std::vector<Statistics::SPoint> points;
    long nHighest = 0, nLowest = 100000;
    for (int i = 0; i < 100000; ++i) {
        const long nResult = 2700 + (i * 7919) % 400;
        nHighest = std::max(nHighest, nResult);
        nLowest = std::min(nLowest, nResult);
        points.push_back(Point(QDate(1995, 1, 1).addDays(i / 9), nResult, {900, 900, nResult - 1800}));
    }
    CResultChart chart;
    chart.SetResult(ResultOf(points), Statistics::AlleStellungen);
    ASSERT_NE(chart.Results(), nullptr);
    EXPECT_GT(chart.Results()->count(), 100);
    EXPECT_LE(chart.Results()->count(), 120 * 60);
    double dHigh = 0, dLow = 1e9;
    for (const QPointF& p : chart.Results()->points()) {
        dHigh = std::max(dHigh, p.y());
        dLow = std::min(dLow, p.y());
    }
    EXPECT_EQ(dHigh, nHighest / 10.0);
    EXPECT_EQ(dLow, nLowest / 10.0);
    EXPECT_EQ(chart.series().size(), 3) << "the results, their mean and the best";
    EXPECT_LE(chart.MovingMean()->count(), 1001);
}

TEST(ResultChartTest, ASelectionWithoutResultsShowsTheSentenceAndNoSeries)
{
    const struct
    {
        const char* what;
        Statistics::SResult result;
    } cases[] = {
        {"no entries", {}},
        {"only entries without a result", ResultOf({Point(kDay, 0, {0, 0, 0}), Point(kDay.addDays(1), 0)})},
    };
    for (const auto& c : cases) {
        auto* chart = new CResultChart;
        // Filled first: an empty refresh must take away what the chart showed before.
        chart->SetResult(ResultOf({Point(kDay, 950, {300, 300, 350})}), Statistics::AlleStellungen);
        ASSERT_FALSE(chart->IsEmpty()) << c.what;
        EXPECT_NO_THROW(chart->SetResult(c.result, Statistics::AlleStellungen)) << c.what;
        EXPECT_TRUE(chart->IsEmpty()) << c.what;
        EXPECT_TRUE(chart->series().isEmpty()) << c.what;
        EXPECT_TRUE(chart->axes().isEmpty()) << c.what;
        EXPECT_EQ(chart->Results(), nullptr) << c.what;
        EXPECT_EQ(chart->Best(), nullptr) << c.what;
        ASSERT_NE(chart->EmptyNote(), nullptr);
        EXPECT_EQ(chart->EmptyNote()->text(), "Für diese Auswahl gibt es keine Einträge mit Ergebnis.");

        CChartPicture picture(chart);
        EXPECT_TRUE(chart->EmptyNote()->isVisible()) << c.what;
        const QRect note =
            picture.View()
                .mapFromScene(chart->EmptyNote()->mapToScene(chart->EmptyNote()->boundingRect()))
                .boundingRect();
        EXPECT_TRUE(picture.Image().rect().contains(note))
            << c.what << ": the sentence lies outside the chart";
        EXPECT_GT(picture.InkIn(note), 100) << c.what << ": the sentence is not drawn";
    }
}

// LP 10m with 40 and 60 shots: the totals jump with the length, the results per shot do not. The chart
// shows the totals and, on their own axis, the results per shot, their moving mean and their overall
// mean; a best total would only name the longest. One length alone shows the totals as ever.
TEST(ResultChartTest, MixedShotCountsShowTheResultsPerShotOnTheirOwnAxis)
{
    // Tenths and shots, one day apart; the fourth entry has no shot count.
    const std::vector<std::pair<long, long>> mixed = {{3700, 40}, {5640, 60}, {3800, 40},
                                                      {3600, 0},  {5700, 60}, {3840, 40}};
    const std::vector<std::pair<long, long>> single = {{3700, 40}, {3800, 40}, {3650, 40},
                                                       {3600, 0},  {3900, 40}, {3840, 40}};
    const struct
    {
        const char* what;
        std::vector<std::pair<long, long>> entries;
        std::vector<long> counts;
        std::optional<double> perShot; // tenths per shot, as the statistics give it
    } cases[] = {
        {"mixed", mixed, {40, 60}, (3700.0 + 5640 + 3800 + 5700 + 3840) / 240},
        {"one length", single, {40}, (3700.0 + 3800 + 3650 + 3900 + 3840) / 200},
    };
    for (const auto& c : cases) {
        std::vector<Statistics::SPoint> points;
        for (size_t i = 0; i < c.entries.size(); ++i) {
            points.push_back(Point(kDay.addDays(qint64(i)), c.entries[i].first));
            points.back().nShots = c.entries[i].second;
        }
        Statistics::SResult result = ResultOf(points);
        result.all.shotCounts = c.counts;
        result.all.perShot = c.perShot;
        auto* chart = new CResultChart;
        chart->SetResult(result, Statistics::AlleStellungen);
        ASSERT_NE(chart->Results(), nullptr) << c.what;
        // The totals are there either way, every one of them.
        EXPECT_EQ(chart->Results()->count(), int(c.entries.size())) << c.what;

        if (c.counts.size() == 1) {
            EXPECT_EQ(chart->PerShot(), nullptr);
            EXPECT_EQ(chart->PerShotMean(), nullptr);
            EXPECT_EQ(chart->axes(Qt::Vertical).size(), 1);
            ASSERT_NE(chart->Best(), nullptr);
            ASSERT_NE(chart->MovingMean(), nullptr);
            EXPECT_EQ(chart->MovingMean()->name(), "Mittel der letzten 5");
            // The mean of the latest five totals: 3800, 3650, 3600, 3900, 3840.
            EXPECT_DOUBLE_EQ(chart->MovingMean()->points().back().y(), 375.8);
            delete chart;
            continue;
        }
        // The entry without a shot count is a total, and no result per shot.
        ASSERT_NE(chart->PerShot(), nullptr);
        EXPECT_EQ(Values(chart->PerShot()), (QList<QPointF>{{CResultChart::X(kDay), 370.0 / 40},
                                                            {CResultChart::X(kDay.addDays(1)), 564.0 / 60},
                                                            {CResultChart::X(kDay.addDays(2)), 380.0 / 40},
                                                            {CResultChart::X(kDay.addDays(4)), 570.0 / 60},
                                                            {CResultChart::X(kDay.addDays(5)), 384.0 / 40}}));
        ASSERT_NE(chart->PerShotAxis(), nullptr);
        EXPECT_EQ(chart->PerShotAxis()->titleText(), "Ringe je Schuss (40 und 60 Schuss gemischt)");
        EXPECT_EQ(chart->PerShotAxis()->labelFormat(), "%.2f");
        EXPECT_EQ(chart->PerShot()->attachedAxes().value(1), chart->PerShotAxis());
        EXPECT_EQ(chart->axes(Qt::Vertical).size(), 2);
        // The mean per shot is a level line over the whole time, named with its value.
        ASSERT_NE(chart->PerShotMean(), nullptr);
        EXPECT_EQ(chart->PerShotMean()->name(), "Mittel je Schuss: 9,450");
        EXPECT_EQ(Values(chart->PerShotMean()),
                  (QList<QPointF>{{CResultChart::X(kDay), *c.perShot / 10},
                                  {CResultChart::X(kDay.addDays(5)), *c.perShot / 10}}));
        // The moving mean runs over the five results per shot, not over totals of different lengths.
        ASSERT_NE(chart->MovingMean(), nullptr);
        EXPECT_EQ(chart->MovingMean()->name(), "Mittel der letzten 5 je Schuss");
        EXPECT_NEAR(chart->MovingMean()->points().back().y(),
                    (370.0 / 40 + 564.0 / 60 + 380.0 / 40 + 570.0 / 60 + 384.0 / 40) / 5, 1e-9);
        EXPECT_EQ(chart->MovingMean()->attachedAxes().value(1), chart->PerShotAxis());
        EXPECT_EQ(chart->Best(), nullptr) << "the best total of mixed lengths is only the longest";

        // Drawn where they are, in their own colour, on the axis at the right.
        CChartPicture picture(chart);
        EXPECT_EQ(picture.At(Values(chart->PerShot()).front(), chart->PerShot()),
                  CResultChart::kPerShotColour);
        EXPECT_EQ(picture.At(Values(chart->Results()).front(), chart->Results()),
                  CResultChart::kResultColour);
        EXPECT_GT(picture.Where(Values(chart->PerShot()).front(), chart->PerShot()).y(),
                  picture.Where(Values(chart->PerShot())[1], chart->PerShot()).y())
            << "9.25 lies below 9.40 on the axis per shot";
    }
}
