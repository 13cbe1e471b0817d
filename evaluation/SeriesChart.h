#pragma once

#include "analysis/ShotEvaluation.h"
#include "evaluation/EvaluationChart.h"

#include <QList>
#include <QStringList>

class QBarSet;
class QValueAxis;

// The mean of the first, second, third ... series of the chosen sheets as bars, so that the shooter
// sees whether the later series of a match fall off. Each bar is labelled with its mean in rings; the
// categories say which series and how many sheets the mean is over. Several Disziplinen have a set of
// bars each, with their numbers of sheets in the legend.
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
    // The bars of one Disziplin; nullptr while the chart is empty or shows several Disziplinen.
    QBarSet* Means() const { return m_pMeans; }
    // Every set of bars, one per Disziplin when there are several.
    const QList<QBarSet*>& Sets() const { return m_sets; }
    QValueAxis* ValueAxis() const { return m_pValues; }

private:
    QStringList m_categories;
    QBarSet* m_pMeans = nullptr;
    QList<QBarSet*> m_sets;
    QValueAxis* m_pValues = nullptr;
};
