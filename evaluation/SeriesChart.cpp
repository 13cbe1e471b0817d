#include "evaluation/SeriesChart.h"

#include "analysis/FiguresText.h"
#include "evaluation/ResultChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLegend>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

const QColor CSeriesChart::kBarColour(31, 119, 180);

CSeriesChart::CSeriesChart() : CEvaluationChart(EmptyText())
{
    setTitle(QStringLiteral("Mittel der 1., 2., 3. … Serie (in Klammern: Zahl der Blätter)"));
}

QString CSeriesChart::EmptyText()
{
    return QStringLiteral("Für diese Auswahl gibt es keine Serien.");
}

void CSeriesChart::SetResult(const CShotEvaluation::SResult& result)
{
    Clear();
    m_categories.clear();
    m_pMeans = nullptr;
    m_pValues = nullptr;
    m_sets.clear();
    if (result.seriesMeans.empty())
        return;
    SetFilled();

    // Series of different Disziplinen are never averaged together: each has its bars, in its colour,
    // with the number of its sheets in the legend.
    const bool bSeveral = result.byDisziplin.size() > 1;
    auto* series = new QBarSeries;
    double dLow = 0, dHigh = 0;
    bool bFirst = true;
    int nCategories = 0;
    auto addSet = [&](QBarSet* set, const std::vector<CShotEvaluation::SSeriesMean>& means) {
        int nNext = 1;
        for (const CShotEvaluation::SSeriesMean& mean : means) {
            // A Disziplin without a series of this number leaves its bar out.
            for (; nNext < mean.nSeries; ++nNext)
                set->append(0);
            ++nNext;
            // To a tenth of a ring, as results are shown.
            const double dRings = std::round(mean.dMean) / 10.0;
            dLow = bFirst ? dRings : std::min(dLow, dRings);
            dHigh = bFirst ? dRings : std::max(dHigh, dRings);
            bFirst = false;
            set->append(dRings);
            nCategories = std::max(nCategories, mean.nSeries);
        }
        series->append(set);
        m_sets.push_back(set);
    };
    if (bSeveral) {
        const auto& colours = CResultChart::kDisziplinColours;
        for (size_t d = 0; d < result.byDisziplin.size(); ++d) {
            const CShotEvaluation::SDisziplin& one = result.byDisziplin[d];
            auto* set = new QBarSet(
                QStringLiteral("%1 (%2)").arg(CFiguresText::Name(one.strName), QString::number(one.nSheets)));
            const QColor colour = colours[d % colours.size()];
            set->setColor(colour);
            set->setBorderColor(colour);
            addSet(set, one.seriesMeans);
        }
        for (int n = 1; n <= nCategories; ++n)
            m_categories << QStringLiteral("%1.").arg(n);
    } else {
        // One set of bars, named on each bar; a legend would repeat the title.
        auto* means = m_pMeans = new QBarSet(QStringLiteral("Mittel"));
        means->setColor(kBarColour);
        means->setBorderColor(kBarColour);
        addSet(means, result.seriesMeans);
        for (const CShotEvaluation::SSeriesMean& mean : result.seriesMeans)
            m_categories << QStringLiteral("%1. (%2)").arg(mean.nSeries).arg(mean.nCount);
    }
    legend()->setVisible(bSeveral);
    series->setBarWidth(bSeveral ? 0.8 : 0.6);
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(5);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    addSeries(series);

    auto* axisX = new QBarCategoryAxis;
    axisX->append(m_categories);
    addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);

    // As on the chart of conditions: the means lie close together, so the scale starts below the lowest
    // of them and the differences show.
    const double dMargin = std::max((dHigh - dLow) * 0.25, 1.0);
    auto* axisY = m_pValues = new QValueAxis;
    axisY->setTitleText(QStringLiteral("Ringe"));
    axisY->setRange(std::max(0.0, dLow - dMargin), dHigh + dMargin / 2);
    axisY->applyNiceNumbers();
    axisY->setLabelFormat(axisY->max() - axisY->min() < 5 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
}
