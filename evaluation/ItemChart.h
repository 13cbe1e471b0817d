#pragma once

#include "analysis/EvaluationStatistics.h"
#include "evaluation/EvaluationChart.h"

#include <QColor>
#include <QList>
#include <QStringList>

class QBarSet;
class QGraphicsSimpleTextItem;
class QHorizontalStackedBarSeries;
class QValueAxis;

// The mean result per condition, weapon, target and ammunition as horizontal bars, one row per chosen
// item that has results, grouped by its list and coloured by it. Each row names its list, its item, the
// mean in rings and in brackets the number of sheets behind it. An item with fewer than kFewResults
// sheets is greyed: its mean is more chance than finding.
//
// Over several Disziplinen the bars show instead how far the item's sheets lie from the mean of their own
// Disziplin ("+3,2", "−1,4"), so that an item seen mostly in a weaker Disziplin does not look bad for it.
class CItemChart : public CEvaluationChart
{
    Q_OBJECT

public:
    // The height each row of bars needs to keep its label readable, in pixels.
    static constexpr int kRowHeight = 22;
    // Below this many sheets an item is shown greyed.
    static constexpr int kFewResults = 3;
    static const QColor kFewColour;
    // The number of groups: the six conditions, weapon, target, ammunition.
    static constexpr int kGroups = 9;

    CItemChart();

    // bDeviations: the bars show each item's deviation from the mean of its sheets' own Disziplin.
    void SetResult(const CEvaluationStatistics::SResult& result, bool bDeviations = false);
    bool ShowsDeviations() const { return m_bDeviations; }
    // Whether row nRow from the top is greyed for having few sheets.
    bool IsFew(int nRow) const { return m_few.value(nRow); }
    // A deviation in tenths of a ring as rings with one decimal, a comma and its sign: "+3,2", "−1,4".
    static QString DeviationText(double dTenths);

    static QString EmptyText();
    // The row labels from the top down, and the items that draw them left of the bars.
    const QStringList& Rows() const { return m_rows; }
    const std::vector<QGraphicsSimpleTextItem*>& RowLabels() const { return m_labels; }
    // The height in pixels at which every row stays readable.
    int PreferredHeight() const;
    // The bar set of group nGroup (0 .. 5 the conditions, 6 the weapon, 7 the target, 8 the ammunition);
    // nullptr when the group has no item with results.
    QBarSet* Group(int nGroup) const;

    // The names of the groups as the legend shows them.
    static QString GroupName(int nGroup);

private:
    void PlaceLabels();

    QStringList m_rows;
    QList<bool> m_few;
    bool m_bDeviations = false;
    std::vector<QBarSet*> m_groups;
    // The chart's own axis labels are cut short to a few dots when they are long; these are drawn in
    // full in a margin as wide as the longest of them.
    std::vector<QGraphicsSimpleTextItem*> m_labels;
    QHorizontalStackedBarSeries* m_pSeries = nullptr;
    QValueAxis* m_pValues = nullptr;
};
