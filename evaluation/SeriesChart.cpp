#include "evaluation/SeriesChart.h"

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
    if (result.seriesMeans.empty())
        return;
    SetFilled();
    // One set of bars, named on each bar; a legend would repeat the title.
    legend()->setVisible(false);

    auto* means = m_pMeans = new QBarSet(QStringLiteral("Mittel"));
    means->setColor(kBarColour);
    means->setBorderColor(kBarColour);
    double dLow = 0, dHigh = 0;
    for (const CShotEvaluation::SSeriesMean& mean : result.seriesMeans) {
        // To a tenth of a ring, as results are shown.
        const double dRings = std::round(mean.dMean) / 10.0;
        dLow = m_categories.isEmpty() ? dRings : std::min(dLow, dRings);
        dHigh = m_categories.isEmpty() ? dRings : std::max(dHigh, dRings);
        means->append(dRings);
        m_categories << QStringLiteral("%1. (%2)").arg(mean.nSeries).arg(mean.nCount);
    }
    auto* series = new QBarSeries;
    series->append(means);
    series->setBarWidth(0.6);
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
