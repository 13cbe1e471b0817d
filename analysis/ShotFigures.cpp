#include "analysis/ShotFigures.h"

#include "analysis/ShotScoring.h"

#include <QLocale>
#include <algorithm>
#include <array>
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

double Squared(const QPoint& a, const QPoint& b)
{
    const double dx = double(a.x()) - b.x(), dy = double(a.y()) - b.y();
    return dx * dx + dy * dy;
}

// Positive when c lies left of the line from a to b.
double Cross(const QPoint& a, const QPoint& b, const QPoint& c)
{
    return (double(b.x()) - a.x()) * (double(c.y()) - a.y()) -
           (double(b.y()) - a.y()) * (double(c.x()) - a.x());
}

// The corners of the convex outline of points. The shots strictly inside the octagon of the extreme
// shots in eight directions cannot be corners and are dropped before sorting: of a large evaluation's
// cloud that is nearly all of them.
std::vector<QPoint> Outline(const std::vector<QPoint>& points)
{
    std::vector<QPoint> candidates;
    candidates.reserve(points.size());
    // A handful of shots are sorted as they are.
    if (points.size() <= 8) {
        candidates = points;
    } else {
        // Counter-clockwise from the left: the extremes of x, x + y, y, x - y, x, x + y, y, x - y.
        std::array<QPoint, 8> extreme;
        extreme.fill(points.front());
        for (const QPoint& p : points) {
            const auto sum = [](const QPoint& q) { return double(q.x()) + q.y(); };
            const auto diff = [](const QPoint& q) { return double(q.x()) - q.y(); };
            if (p.x() < extreme[0].x())
                extreme[0] = p;
            if (sum(p) < sum(extreme[1]))
                extreme[1] = p;
            if (p.y() < extreme[2].y())
                extreme[2] = p;
            if (diff(p) > diff(extreme[3]))
                extreme[3] = p;
            if (p.x() > extreme[4].x())
                extreme[4] = p;
            if (sum(p) > sum(extreme[5]))
                extreme[5] = p;
            if (p.y() > extreme[6].y())
                extreme[6] = p;
            if (diff(p) < diff(extreme[7]))
                extreme[7] = p;
        }
        // The octagon's edges as a start and a direction, without those of extremes that coincide.
        std::array<std::pair<QPointF, QPointF>, 8> edges;
        size_t nEdges = 0;
        for (size_t i = 0; i < extreme.size(); ++i) {
            const QPoint& a = extreme[i];
            const QPoint& b = extreme[(i + 1) % extreme.size()];
            if (a != b)
                edges[nEdges++] = {QPointF(a), QPointF(b - a)};
        }
        const auto inside = [&](const QPoint& p) {
            for (size_t i = 0; i < nEdges; ++i) {
                const auto& [a, d] = edges[i];
                if (d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x()) <= 0)
                    return false;
            }
            return nEdges > 0;
        };
        for (const QPoint& p : points)
            if (!inside(p))
                candidates.push_back(p);
    }

    // Andrew's monotone chain over the rest.
    std::sort(candidates.begin(), candidates.end(), [](const QPoint& a, const QPoint& b) {
        return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
    });
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    if (candidates.size() < 3)
        return candidates;
    std::vector<QPoint> hull(2 * candidates.size());
    size_t k = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], candidates[i]) <= 0)
            --k;
        hull[k++] = candidates[i];
    }
    for (size_t i = candidates.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], candidates[i]) <= 0)
            --k;
        hull[k++] = candidates[i];
    }
    hull.resize(k - 1);
    return hull;
}

} // namespace

CShotFigures::SResult CShotFigures::Compute(const std::vector<SShot>& shots,
                                            const CTargetGeometry::STarget* target)
{
    SResult result;
    result.bInnerTensKnown = target != nullptr;
    // Shots come series after series, so the series of the shot before is nearly always the one.
    std::vector<SSeries>& bySeries = result.series;
    std::vector<QPoint> points;
    points.reserve(shots.size());

    for (const SShot& shot : shots) {
        if (!shot.IsCounted())
            continue;
        CShotScoring::SScore score;
        score.nTenths = shot.nTenths;
        score.nRings = shot.nTenths / 10;
        // The inner ten is seen only from the place, and only where the value is that place's: a value
        // that disagrees is an older log book's, counted as it stands, and claims no inner ten.
        if (target && shot.position) {
            const CShotScoring::SScore placed =
                CShotScoring::Score(*target, shot.position->x(), shot.position->y());
            score.bInnerTen = placed.bInnerTen && placed.nTenths == shot.nTenths;
        }
        Add(result.all, score);
        if (bySeries.empty() || bySeries.back().nSeries != shot.nSeries) {
            const auto it = std::find_if(bySeries.begin(), bySeries.end(),
                                         [&](const SSeries& s) { return s.nSeries == shot.nSeries; });
            if (it == bySeries.end())
                bySeries.push_back({shot.nSeries, {}});
            else
                std::rotate(it, it + 1, bySeries.end()); // the one found goes last
        }
        Add(bySeries.back().tally, score);
        if (shot.position)
            points.push_back(*shot.position);
    }
    std::sort(bySeries.begin(), bySeries.end(),
              [](const SSeries& a, const SSeries& b) { return a.nSeries < b.nSeries; });

    result.nWithPosition = int(points.size());
    const SPlace place = Place(points);
    result.meanPoint = place.meanPoint;
    result.dGroupSize = place.dGroupSize;
    result.dMeanRadius = place.dMeanRadius;
    return result;
}

CShotFigures::SPlace CShotFigures::Place(const std::vector<QPoint>& positions)
{
    SPlace place;
    if (positions.empty())
        return place;
    double dSumX = 0, dSumY = 0;
    for (const QPoint& p : positions) {
        dSumX += p.x();
        dSumY += p.y();
    }
    const double dCount = double(positions.size());
    const QPointF mean(dSumX / dCount, dSumY / dCount); // hundredths
    double dRadii = 0;
    for (const QPoint& p : positions) {
        // sqrt of the sum rather than hypot: as exact for lengths this small, and several times faster
        // over the shots of a whole log book.
        const double dx = p.x() - mean.x(), dy = p.y() - mean.y();
        dRadii += std::sqrt(dx * dx + dy * dy);
    }
    place.meanPoint = mean / 100.0;
    place.dMeanRadius = dRadii / dCount / 100.0;

    // The two shots farthest apart both lie on the group's outline, which few shots do.
    const std::vector<QPoint> outline = Outline(positions);
    double dWidest = 0; // squared, hundredths
    for (size_t i = 0; i < outline.size(); ++i)
        for (size_t j = i + 1; j < outline.size(); ++j)
            dWidest = std::max(dWidest, Squared(outline[i], outline[j]));
    place.dGroupSize = std::sqrt(dWidest) / 100.0;
    return place;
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
