#include "evaluation/ItemChart.h"

#include "ChartPicture.h"

#include <QBarSet>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

using Statistics = CEvaluationStatistics;

Statistics::SItem Item(long nItem, const char* name, int nCount, double dMean, double dDeviation = 0)
{
    return {nItem, QString::fromUtf8(name), nCount, dMean, dDeviation};
}

} // namespace

TEST(ItemChartTest, EveryItemIsARowWithItsMeanInTheColourOfItsList)
{
    Statistics::SResult result;
    result.byCondition[0] = {Item(5, "sonnig", 12, 978.4), Item(7, "leichter Regen", 3, 951.0)};
    // Sheets where no temperature was chosen make no row.
    result.byCondition[3] = {Item(0, "", 5, 990.0)};
    result.byCondition[4] = {Item(0, "", 2, 990.0), Item(4, "kühl", 2, 940.0)};
    result.byWeapon = {Item(1, "Luftgewehr", 17, 970.25)};
    result.byTarget = {};
    auto* chart = new CItemChart;
    chart->SetResult(result);

    ASSERT_FALSE(chart->IsEmpty());
    EXPECT_EQ(chart->Rows(), (QStringList{"Wetter: sonnig  97.8 (12)", "Wetter: leichter Regen  95.1 (3)",
                                          "Temperatur: kühl  94.0 (2)", "Waffe: Luftgewehr  97.0 (17)"}));
    // Groups without items have no bar set, and so no entry in the legend.
    for (int g : {1, 2, 3, 5, 7, 8})
        EXPECT_EQ(chart->Group(g), nullptr) << g;
    ASSERT_NE(chart->Group(0), nullptr);
    ASSERT_NE(chart->Group(4), nullptr);
    ASSERT_NE(chart->Group(6), nullptr);
    EXPECT_EQ(chart->Group(0)->label(), "Wetter");
    EXPECT_EQ(chart->Group(6)->label(), "Waffe");
    // The chart draws from the bottom: the last row is category 0.
    const std::vector<double> wetter = {0, 0, 95.1, 97.84};
    const std::vector<double> waffe = {97.025, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(chart->Group(0)->at(i), wetter[std::size_t(i)]) << i;
        EXPECT_DOUBLE_EQ(chart->Group(6)->at(i), waffe[std::size_t(i)]) << i;
    }

    CChartPicture picture(chart);
    auto* series = chart->series().value(0);
    // Each bar is drawn in its row in its list's colour; the axis starts below the lowest mean.
    const struct
    {
        QBarSet* set;
        int nCategory;
        double dMean;
    } bars[] = {{chart->Group(0), 3, 97.84},
                {chart->Group(0), 2, 95.1},
                {chart->Group(4), 1, 94.0},
                {chart->Group(6), 0, 97.025}};
    // "kühl" has two sheets only: its bar is grey.
    for (const auto& bar : bars)
        EXPECT_EQ(picture.At({bar.dMean - 0.5, double(bar.nCategory)}, series),
                  bar.nCategory == 1 ? CItemChart::kFewColour : bar.set->color())
            << bar.set->label().toStdString() << " in row " << bar.nCategory;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chart->IsFew(i), i == 2) << i;
    // Beyond the end of a bar, its colour is not drawn.
    EXPECT_NE(picture.At({95.1 + 1.5, 2.0}, series), chart->Group(0)->color());
    EXPECT_GE(chart->PreferredHeight(), 4 * CItemChart::kRowHeight);
    // Each row's label is drawn whole, inside the picture, level with its bar and left of the plot.
    ASSERT_EQ(chart->RowLabels().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const QGraphicsSimpleTextItem* label = chart->RowLabels()[std::size_t(i)];
        EXPECT_EQ(label->text(), chart->Rows()[i]);
        const QRect place =
            picture.View().mapFromScene(label->mapToScene(label->boundingRect())).boundingRect();
        EXPECT_GE(place.left(), 0) << i;
        EXPECT_LE(place.right(), int(chart->plotArea().left())) << i;
        const int nBarY = picture.Where({bars[i].dMean - 0.5, double(bars[i].nCategory)}, series).y();
        EXPECT_TRUE(place.top() < nBarY && nBarY < place.bottom()) << i;
        EXPECT_GT(picture.InkIn(place), 50) << i;
    }
}

TEST(ItemChartTest, NoSheetWithAResultShowsTheSentence)
{
    auto* chart = new CItemChart;
    Statistics::SResult filled;
    filled.byWeapon = {Item(1, "Luftgewehr", 1, 970)};
    chart->SetResult(filled);
    ASSERT_FALSE(chart->IsEmpty());
    EXPECT_NO_THROW(chart->SetResult({}));
    EXPECT_TRUE(chart->IsEmpty());
    EXPECT_TRUE(chart->series().isEmpty());
    EXPECT_TRUE(chart->axes().isEmpty());
    EXPECT_TRUE(chart->Rows().isEmpty());
    EXPECT_EQ(chart->EmptyNote()->text(), "Für diese Auswahl gibt es keine Blätter mit Ergebnis.");
    CChartPicture picture(chart, QSize(700, 400));
    EXPECT_TRUE(chart->EmptyNote()->isVisible());
    const QRect note = picture.View()
                           .mapFromScene(chart->EmptyNote()->mapToScene(chart->EmptyNote()->boundingRect()))
                           .boundingRect();
    EXPECT_GT(picture.InkIn(note), 100);
}

TEST(ItemChartTest, AmmunitionIsAGroupAndFewSheetsAreGreyed)
{
    Statistics::SResult result;
    result.byWeapon = {Item(1, "Luftgewehr", 9, 970.0)};
    result.byMunition = {Item(1, "Eley Tenex", 5, 985.0), Item(2, "RWS R50", 2, 990.0),
                         Item(3, "SK Standard", 3, 960.0)};
    auto* chart = new CItemChart;
    chart->SetResult(result);
    EXPECT_EQ(chart->Rows(), (QStringList{"Waffe: Luftgewehr  97.0 (9)", "Munition: Eley Tenex  98.5 (5)",
                                          "Munition: RWS R50  99.0 (2)", "Munition: SK Standard  96.0 (3)"}));
    ASSERT_NE(chart->Group(8), nullptr);
    EXPECT_EQ(chart->Group(8)->label(), "Munition");
    // Three sheets are enough; two are not.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chart->IsFew(i), i == 2) << i;

    CChartPicture picture(chart);
    auto* series = chart->series().value(0);
    // From the bottom: SK Standard is category 0, RWS R50 1, Eley Tenex 2.
    EXPECT_EQ(picture.At({98.0, 2.0}, series), chart->Group(8)->color());
    EXPECT_EQ(picture.At({98.5, 1.0}, series), CItemChart::kFewColour);
    EXPECT_EQ(picture.At({95.5, 0.0}, series), chart->Group(8)->color());
    // The greyed row's label is grey too, the others keep the axis's colour.
    EXPECT_NE(chart->RowLabels()[2]->brush().color(), chart->RowLabels()[1]->brush().color());
}

TEST(ItemChartTest, DeviationsShowEitherSideOfNoughtWithTheirSign)
{
    EXPECT_EQ(CItemChart::DeviationText(32), "+3,2");
    EXPECT_EQ(CItemChart::DeviationText(-14), "\u22121,4");
    EXPECT_EQ(CItemChart::DeviationText(-0.4), "0,0");
    EXPECT_EQ(CItemChart::DeviationText(4.6), "+0,5");

    Statistics::SResult result;
    result.byCondition[0] = {Item(2, "bedeckt", 12, 3657.0, 32.0),
                             Item(4, "leichter Regen", 4, 3014.0, -14.0)};
    auto* chart = new CItemChart;
    chart->SetResult(result, true);
    ASSERT_TRUE(chart->ShowsDeviations());
    EXPECT_EQ(chart->Rows(),
              (QStringList{"Wetter: bedeckt  +3,2 (12)", "Wetter: leichter Regen  \u22121,4 (4)"}));
    ASSERT_NE(chart->Group(0), nullptr);
    EXPECT_DOUBLE_EQ(chart->Group(0)->at(1), 3.2);
    EXPECT_DOUBLE_EQ(chart->Group(0)->at(0), -1.4);
    const auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_LT(axis->min(), -1.4);
    EXPECT_GT(axis->max(), 3.2);

    CChartPicture picture(chart);
    auto* series = chart->series().value(0);
    EXPECT_EQ(picture.At({2.5, 1.0}, series), chart->Group(0)->color());
    EXPECT_EQ(picture.At({-1.0, 0.0}, series), chart->Group(0)->color());
    // Left of 0 the bedeckt row is empty: its bar grows to the right only.
    EXPECT_NE(picture.At({-1.0, 1.0}, series), chart->Group(0)->color());
}
