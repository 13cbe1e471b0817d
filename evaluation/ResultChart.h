#pragma once

#include "analysis/EvaluationStatistics.h"
#include "evaluation/EvaluationChart.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <array>

class QCategoryAxis;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// The results of the chosen entries over time: one point per entry, the moving mean of five results
// as a line, the best result marked, and with "alle Stellungen" the results of the three sheets beside
// the totals. A selection without a single dated result shows a plain sentence instead of an empty grid.
class CResultChart : public CEvaluationChart
{
    Q_OBJECT

public:
    // The colours of the series, so that a look at the picture tells which point is which.
    static const QColor kResultColour;
    static const QColor kMeanColour;
    static const QColor kBestColour;
    static const std::array<QColor, 3> kSheetColours;

    // How many results the moving mean takes.
    static constexpr int kMeanWindow = 5;
    // Above this many points a series keeps one point per small cell of the plot: drawing every one of
    // 100,000 markers takes seconds and shows no more than the thinned cloud.
    static constexpr int kMaxPointsUnthinned = 3000;

    CResultChart();

    // Shows the dated entries of result. With position AlleStellungen the sheets' results join as three
    // series on an axis of their own on the right, below the totals, since a sheet holds only a third
    // of a total.
    void SetResult(const CEvaluationStatistics::SResult& result, CEvaluationStatistics::Position position);

    // The sentence an empty selection shows on the chart.
    static QString EmptyText();

    // The series by their part; nullptr when the chart does not show it.
    QScatterSeries* Results() const { return m_pResults; }
    QLineSeries* MovingMean() const { return m_pMean; }
    QScatterSeries* Best() const { return m_pBest; }
    QScatterSeries* Sheets(int nPosition) const { return m_sheets[std::size_t(nPosition)]; }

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
    QValueAxis* AddValueAxis(const QString& title, double dLow, double dHigh, Qt::Alignment alignment);

    QScatterSeries* m_pResults = nullptr;
    QLineSeries* m_pMean = nullptr;
    QScatterSeries* m_pBest = nullptr;
    std::array<QScatterSeries*, 3> m_sheets{};
};
