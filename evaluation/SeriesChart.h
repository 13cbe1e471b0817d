#pragma once

#include "analysis/ShotEvaluation.h"
#include "evaluation/EvaluationChart.h"

#include <QStringList>

class QBarSet;
class QValueAxis;

// The mean of the first, second, third ... series of the chosen sheets as bars, so that the shooter
// sees whether the later series of a match fall off. Each bar is labelled with its mean in rings; the
// categories say which series and how many sheets the mean is over.
class CSeriesChart : public CEvaluationChart
{
    Q_OBJECT

public:
    static const QColor kBarColour;

    CSeriesChart();

    void SetResult(const CShotEvaluation::SResult& result);

    static QString EmptyText();
    // The categories from the left, "1. (12)": the series and the number of sheets.
    const QStringList& Categories() const { return m_categories; }
    // The bars; nullptr while the chart is empty.
    QBarSet* Means() const { return m_pMeans; }
    QValueAxis* ValueAxis() const { return m_pValues; }

private:
    QStringList m_categories;
    QBarSet* m_pMeans = nullptr;
    QValueAxis* m_pValues = nullptr;
};
