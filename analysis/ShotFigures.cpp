#include "analysis/ShotFigures.h"

#include "analysis/ShotScoring.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

void Add(CShotFigures::STally& tally, const CShotScoring::SScore& score)
{
    ++tally.nCount;
    tally.nTenths += score.nTenths;
    tally.nRings += score.nRings;
    if (score.nRings == 10)
        ++tally.nTens;
    if (score.bInnerTen)
        ++tally.nInnerTens;
}

} // namespace

CShotFigures::SResult CShotFigures::Compute(const std::vector<SShot>& shots,
                                            const CTargetGeometry::STarget* target)
{
    SResult result;
    result.bInnerTensKnown = target != nullptr;
    std::map<int, STally> bySeries;
    std::vector<QPointF> points; // in millimetres

    for (const SShot& shot : shots) {
        if (shot.bSighter)
            continue;
        CShotScoring::SScore score;
        if (target && shot.position) {
            score = CShotScoring::Score(*target, shot.position->x(), shot.position->y());
        } else {
            score.nTenths = shot.nTenths;
            score.nRings = shot.nTenths / 10;
        }
        Add(result.all, score);
        Add(bySeries[shot.nSeries], score);
        if (shot.position)
            points.push_back(QPointF(shot.position->x() / 100.0, shot.position->y() / 100.0));
    }
    for (const auto& [nSeries, tally] : bySeries)
        result.series.push_back({nSeries, tally});

    result.nWithPosition = int(points.size());
    if (points.empty())
        return result;

    QPointF sum;
    for (const QPointF& p : points)
        sum += p;
    const QPointF mean = sum / double(points.size());
    result.meanPoint = mean;

    // The pairs are compared by their squared distance and only the largest is rooted: an evaluation
    // over many sheets computes this for every one of them.
    double dRadii = 0;
    double dLargestSquared = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        dRadii += std::hypot(points[i].x() - mean.x(), points[i].y() - mean.y());
        for (size_t j = i + 1; j < points.size(); ++j) {
            const double dx = points[i].x() - points[j].x();
            const double dy = points[i].y() - points[j].y();
            dLargestSquared = std::max(dLargestSquared, dx * dx + dy * dy);
        }
    }
    result.dGroupSize = std::sqrt(dLargestSquared);
    result.dMeanRadius = dRadii / double(points.size());
    return result;
}

int CShotFigures::ClockHour(const QPointF& offset)
{
    // Clockwise from 12 o'clock: atan2 of (right, up) instead of the usual (up, right).
    double dDegrees = std::atan2(offset.x(), offset.y()) * 180.0 / std::numbers::pi;
    if (dDegrees < 0)
        dDegrees += 360.0;
    const long nHour = std::lround(dDegrees / 30.0) % 12;
    return nHour == 0 ? 12 : int(nHour);
}

QString CShotFigures::DescribeOffset(const QPointF& offset)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const double dDistance = std::hypot(offset.x(), offset.y());
    const QString strDistance = german.toString(dDistance, 'f', 1) + QStringLiteral(" mm");
    if (std::round(dDistance * 10.0) == 0.0)
        return strDistance;
    return strDistance + QStringLiteral(" bei %1 Uhr").arg(ClockHour(offset));
}
