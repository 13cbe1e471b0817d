#pragma once

#include "analysis/EvaluationStatistics.h"
#include "evaluation/EvaluationChart.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <array>
#include <vector>

class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// The results of the chosen entries over time on one axis: one point per entry, the moving mean of five
// results as a line and the best result marked. The results are the totals, or with a position chosen
// that position's results only, so a point always means the same kind of number. Entries of several
// Disziplinen show as one series each in its own colour, without a mean or a best across them, since
// those would mix results that cannot be compared. A selection without a single dated result shows a
// plain sentence instead of an empty grid.
//
// A Disziplin whose results come from different shot counts (40 and 60 shots) has totals that do not
// compare: beside them the chart then shows each result per shot on an axis of its own at the right, the
// moving mean and the mean over all of it per shot, and no best total. Entries without a shot count stay
// points of the totals only.
class CResultChart : public CEvaluationChart
{
    Q_OBJECT

public:
    // The colours of the series, so that a look at the picture tells which point is which.
    static const QColor kResultColour;
    static const QColor kMeanColour;
    static const QColor kBestColour;
    static const QColor kPerShotColour;
    // The colours of the Disziplinen when several are shown, in the order of their names; the first is
    // kResultColour. More Disziplinen than colours take them again from the start.
    static const std::array<QColor, 8> kDisziplinColours;

    // How many results the moving mean takes.
    static constexpr int kMeanWindow = 5;
    // Above this many points a series keeps one point per small cell of the plot: drawing every one of
    // 100,000 markers takes seconds and shows no more than the thinned cloud.
    static constexpr int kMaxPointsUnthinned = 3000;

    CResultChart();

    // Shows the dated entries of result, whose results are those of position.
    void SetResult(const CEvaluationStatistics::SResult& result, CEvaluationStatistics::Position position);

    // The sentence an empty selection shows on the chart.
    static QString EmptyText();

    // The series by their part; nullptr when the chart does not show it. Results() is the one series of
    // a single Disziplin; with several, DisziplinResults() holds one series each, named after it.
    QScatterSeries* Results() const { return m_results.size() == 1 ? m_results.front() : nullptr; }
    const std::vector<QScatterSeries*>& DisziplinResults() const { return m_results; }
    QLineSeries* MovingMean() const { return m_pMean; }
    QScatterSeries* Best() const { return m_pBest; }
    // The value axis of the results; beside the dates the only one, unless shot counts are mixed.
    QValueAxis* ValueAxis() const { return m_pValues; }
    // With shot counts mixed: the results per shot, their mean as a level line and its axis at the
    // right; nullptr otherwise. MovingMean() then runs over the results per shot.
    QScatterSeries* PerShot() const { return m_pPerShot; }
    QLineSeries* PerShotMean() const { return m_pPerShotMean; }
    QValueAxis* PerShotAxis() const { return m_pPerShotValues; }

    // The x value of a day: its number. The date axis labels its marks itself, and a day number needs
    // no time zone, which for 100,000 points would cost a second.
    static qreal X(const QDate& day) { return qreal(day.toJulianDay()); }

    // The moving mean of kMeanWindow over values, one point from the kMeanWindow-th value on.
    static QList<QPointF> MovingMeanOf(const QList<QPointF>& values);
    // At most one point per cell of a columns × rows grid over the points' range, in their order.
    static QList<QPointF> Thinned(const QList<QPointF>& points, int nColumns, int nRows);
    // The date axis with its marks on whole days, weeks or months, so that its labels read as round
    // dates: as many as fit, nMaxTicks at most. Shared by the charts over time.
    static QCategoryAxis* NewDateAxis(const QDate& first, const QDate& last, int nMaxTicks = 8);

private:
    void Clear();

    std::vector<QScatterSeries*> m_results;
    QLineSeries* m_pMean = nullptr;
    QScatterSeries* m_pBest = nullptr;
    QValueAxis* m_pValues = nullptr;
    QScatterSeries* m_pPerShot = nullptr;
    QLineSeries* m_pPerShotMean = nullptr;
    QValueAxis* m_pPerShotValues = nullptr;
};
