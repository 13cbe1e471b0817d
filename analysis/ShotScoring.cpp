#include "analysis/ShotScoring.h"

#include "logbook/SheetShots.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Every comparison is made between squares of whole numbers, in doubled lengths: 2d is compared with
// sums of diameters, and (2d)^2 = 4 (x^2 + y^2) is whole while d itself is mostly irrational. So a
// shot exactly on a line is never rounded to the wrong side of it.
bool WithinDoubled(int64_t nFourSquared, int64_t nDoubledLimit)
{
    return nDoubledLimit >= 0 && nFourSquared <= nDoubledLimit * nDoubledLimit;
}

} // namespace

CShotScoring::SScore CShotScoring::Score(const CTargetGeometry::STarget& target, long x, long y)
{
    // A place beyond a metre is no shot on any target ("ungültig" when read); it also keeps the squares
    // below far within 64 bits, whatever number a file held.
    if (x < -CSheetShots::kMaxOffset || x > CSheetShots::kMaxOffset || y < -CSheetShots::kMaxOffset ||
        y > CSheetShots::kMaxOffset)
        return {};
    const int64_t nFourSquared = 4 * (int64_t(x) * x + int64_t(y) * y);              // (2d)^2
    const int64_t nTouchTen = int64_t(target.nTenDiameter) + target.nBulletDiameter; // 2D
    const int64_t nWidth = 2 * int64_t(target.nRingWidth);                           // 2w

    // tenths >= T  <=>  10 (D - d) / w >= T - 100  <=>  10 * 2d <= 10 * 2D - (T - 100) * 2w, compared
    // squared as (10 * 2d)^2 = 100 * (2d)^2. The best T that holds is the value.
    SScore score;
    // Outside ring 1 is a miss, whatever the width would give (an own target may have fewer rings).
    if (!WithinDoubled(nFourSquared,
                       int64_t(CTargetGeometry::RingOneDiameter(target)) + target.nBulletDiameter))
        return score;
    const auto reaches = [&](long nTenths) {
        return WithinDoubled(100 * nFourSquared, 10 * nTouchTen - (nTenths - 100) * nWidth);
    };
    // The rounded distance gives the value or one beside it; the exact comparisons settle which.
    const double dEstimate =
        100.0 + 10.0 * (double(nTouchTen) - std::sqrt(double(nFourSquared))) / double(nWidth);
    long nTenths = std::clamp(long(std::floor(dEstimate)), 10L, 109L);
    while (nTenths < 109 && reaches(nTenths + 1))
        ++nTenths;
    while (nTenths >= 10 && !reaches(nTenths))
        --nTenths;
    if (nTenths >= 10)
        score.nTenths = nTenths;
    // A shot reaches ring n exactly when its tenths reach 10 n, so the whole rings are the tenths
    // without their last digit, and a miss stays 0 in both.
    score.nRings = score.nTenths / 10;

    switch (target.innerTen) {
    case CTargetGeometry::NoInnerTen:
        break;
    case CTargetGeometry::TenShotOut: // d <= r - R10
        score.bInnerTen = WithinDoubled(nFourSquared, int64_t(target.nBulletDiameter) - target.nTenDiameter);
        break;
    case CTargetGeometry::TouchesInnerRing: // d <= Ri + r
        score.bInnerTen =
            WithinDoubled(nFourSquared, int64_t(target.nInnerTenDiameter) + target.nBulletDiameter);
        break;
    }
    return score;
}
