/*
 * Draws the group size and the mean point of each sheet over time, as scatter series on a date
 * axis and a shared millimetre axis, with a moving mean line through the sizes. SetResult rebuilds
 * the chart on each call: it collects the points and their extremes in one pass, makes the axes
 * from them, then adds the series. The member pointers refer to the series of the latest result
 * and stay null for those it does not have.
 */
#include "evaluation/GroupChart.h"

#include "evaluation/ResultChart.h"

#include <QCategoryAxis>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

const QColor CGroupChart::kSizeColour(31, 119, 180);
const QColor CGroupChart::kMeanSizeColour(255, 127, 14);
const QColor CGroupChart::kXColour(44, 160, 44);
const QColor CGroupChart::kYColour(214, 39, 40);

namespace {

QScatterSeries* NewScatter(const QString& name, const QColor& colour, qreal dSize,
                           QScatterSeries::MarkerShape shape)
{
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setColor(colour);
    series->setBorderColor(colour);
    series->setMarkerSize(dSize);
    series->setMarkerShape(shape);
    return series;
}

// Many sheets are thinned as the results over time are, one marker per small cell of the plot.
QList<QPointF> Shown(const QList<QPointF>& points)
{
    return points.size() > CResultChart::kMaxPointsUnthinned ? CResultChart::Thinned(points, 120, 40)
                                                             : points;
}

// A line keeps at most about a thousand points; more only darken the same pixels.
QList<QPointF> EveryFew(const QList<QPointF>& line)
{
    constexpr qsizetype kMaxLinePoints = 1000;
    if (line.size() <= kMaxLinePoints)
        return line;
    // Rounds up, so that the step is at least 2 here: 2000 points give step 2, thus 1000 points,
    // and the last one added below makes 1001.
    const qsizetype nStep = (line.size() + kMaxLinePoints - 1) / kMaxLinePoints;
    QList<QPointF> every;
    for (qsizetype i = 0; i < line.size(); i += nStep)
        every.append(line[i]);
    // The step can miss the end of the line; adding the last point keeps it reaching the newest
    // value. If the step already hit it, the point is there twice, which draws nothing more.
    every.append(line.back());
    return every;
}

// The chart shares its width with the target picture: fewer dates fit below it.
constexpr int kDateTicks = 5;

} // namespace

CGroupChart::CGroupChart() : CEvaluationChart(EmptyText())
{
    setTitle(QStringLiteral("Streukreis und Mittelpunkt der Treffer im Verlauf (x: + rechts, y: + hoch)"));
    legend()->setAlignment(Qt::AlignBottom);
}

QString CGroupChart::EmptyText()
{
    return QStringLiteral("Für diese Auswahl gibt es keine Blätter mit Trefferlage und Datum.");
}

void CGroupChart::SetResult(const CShotEvaluation::SResult& result)
{
    Clear();
    // Reset before the early return, so that after an empty result the accessors give nullptr and
    // not the series of the previous one.
    m_pSizes = nullptr;
    m_pMeanSize = nullptr;
    m_pX = nullptr;
    m_pY = nullptr;
    if (result.points.empty())
        return;
    SetFilled();

    QList<QPointF> sizes, xs, ys;
    // Starting both at 0 keeps the zero line, the centre of the target, within the range even if
    // all values lie on one side of it.
    double dLow = 0, dHigh = 0;
    for (const CShotEvaluation::SSheetPoint& point : result.points) {
        const qreal x = CResultChart::X(point.datum);
        // One shot is no group; its place still counts.
        if (point.nShots >= 2)
            sizes.append(QPointF(x, point.dGroupSize));
        xs.append(QPointF(x, point.meanPoint.x()));
        ys.append(QPointF(x, point.meanPoint.y()));
        // A single shot puts 0.0 in place of its group size, which leaves the extremes unchanged.
        for (const double d :
             {point.nShots >= 2 ? point.dGroupSize : 0.0, point.meanPoint.x(), point.meanPoint.y()}) {
            dLow = std::min(dLow, d);
            dHigh = std::max(dHigh, d);
        }
    }

    // The first and last points give the ends of the axis, so the points must come in order of
    // date. The moving mean relies on the same order.
    QCategoryAxis* axisX =
        CResultChart::NewDateAxis(result.points.front().datum, result.points.back().datum, kDateTicks);
    addAxis(axisX, Qt::AlignBottom);
    auto* axisY = new QValueAxis;
    axisY->setTitleText(QStringLiteral("mm"));
    // Values from -5 to 45 get a margin of 4 and a range from -9 to 49. The minimum of 0.5 keeps
    // the range from being empty when all values are 0.
    const double dMargin = std::max((dHigh - dLow) * 0.08, 0.5);
    axisY->setRange(dLow - dMargin, dHigh + dMargin);
    // Works on the range set just before and widens it to round tick values, so it has to come
    // after setRange.
    axisY->applyNiceNumbers();
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    addAxis(axisY, Qt::AlignLeft);
    // A series can be attached only to axes of its own chart, so both axes are added above and the
    // series is added first. The chart takes ownership of them.
    auto attach = [&](QAbstractSeries* series) {
        addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    };

    // If every sheet has a single shot there are no sizes, and both the size series and its mean
    // are left out; the mean points are still drawn.
    if (!sizes.isEmpty()) {
        m_pSizes =
            NewScatter(QStringLiteral("Streukreis"), kSizeColour, 8, QScatterSeries::MarkerShapeCircle);
        m_pSizes->replace(Shown(sizes));
        attach(m_pSizes);
        // Takes the full list of sizes, not the thinned one, so that thinning the markers does not
        // alter the mean.
        const QList<QPointF> mean = CResultChart::MovingMeanOf(sizes);
        if (!mean.isEmpty()) {
            m_pMeanSize = new QLineSeries;
            m_pMeanSize->setName(QStringLiteral("Mittel der letzten %1").arg(CResultChart::kMeanWindow));
            m_pMeanSize->setPen(QPen(kMeanSizeColour, 2));
            m_pMeanSize->replace(EveryFew(mean));
            attach(m_pMeanSize);
        }
    }
    m_pX = NewScatter(QStringLiteral("Mittelpunkt x"), kXColour, 7, QScatterSeries::MarkerShapeRectangle);
    m_pX->replace(Shown(xs));
    attach(m_pX);
    m_pY = NewScatter(QStringLiteral("Mittelpunkt y"), kYColour, 7, QScatterSeries::MarkerShapeTriangle);
    m_pY->replace(Shown(ys));
    attach(m_pY);
}
