#pragma once

#include "analysis/EvaluationStatistics.h"
#include "evaluation/EvaluationChart.h"

#include <QStringList>

class QBarSet;
class QGraphicsSimpleTextItem;
class QHorizontalStackedBarSeries;
class QValueAxis;

// The mean result per condition, weapon and target as horizontal bars, one row per chosen item that
// has results, grouped by its list and coloured by it. Each row names its list, its item, the mean in rings
// and in brackets the number of sheets behind it.
class CItemChart : public CEvaluationChart
{
    Q_OBJECT

public:
    // The height each row of bars needs to keep its label readable, in pixels.
    static constexpr int kRowHeight = 22;

    CItemChart();

    void SetResult(const CEvaluationStatistics::SResult& result);

    static QString EmptyText();
    // The row labels from the top down, and the items that draw them left of the bars.
    const QStringList& Rows() const { return m_rows; }
    const std::vector<QGraphicsSimpleTextItem*>& RowLabels() const { return m_labels; }
    // The height in pixels at which every row stays readable.
    int PreferredHeight() const;
    // The bar set of group nGroup (0 .. 5 the conditions, 6 the weapon, 7 the target); nullptr when the
    // group has no item with results.
    QBarSet* Group(int nGroup) const;

    // The names of the groups as the legend shows them.
    static QString GroupName(int nGroup);

private:
    void PlaceLabels();

    QStringList m_rows;
    std::vector<QBarSet*> m_groups;
    // The chart's own axis labels are cut short to a few dots when they are long; these are drawn in
    // full in a margin as wide as the longest of them.
    std::vector<QGraphicsSimpleTextItem*> m_labels;
    QHorizontalStackedBarSeries* m_pSeries = nullptr;
    QValueAxis* m_pValues = nullptr;
};
