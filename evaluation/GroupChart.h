#pragma once

#include "analysis/ShotEvaluation.h"
#include "evaluation/EvaluationChart.h"

class QLineSeries;
class QScatterSeries;
class QValueAxis;

// How the group of each sheet with placed shots changes over time: its size, and where its mean point
// of impact lies left or right (x) and above or below (y) the centre, all in millimetres, so that the
// shooter sees whether the group tightens and whether the sight needs a click. A line through the
// group sizes gives the mean of the last five.
class CGroupChart : public CEvaluationChart
{
    Q_OBJECT

public:
    static const QColor kSizeColour;
    static const QColor kMeanSizeColour;
    static const QColor kXColour;
    static const QColor kYColour;

    CGroupChart();

    void SetResult(const CShotEvaluation::SResult& result);

    static QString EmptyText();
    // The series by their part; nullptr when the chart does not show it.
    QScatterSeries* GroupSizes() const { return m_pSizes; }
    QLineSeries* MeanSize() const { return m_pMeanSize; }
    QScatterSeries* MeanX() const { return m_pX; }
    QScatterSeries* MeanY() const { return m_pY; }

private:
    QScatterSeries* m_pSizes = nullptr;
    QLineSeries* m_pMeanSize = nullptr;
    QScatterSeries* m_pX = nullptr;
    QScatterSeries* m_pY = nullptr;
};
