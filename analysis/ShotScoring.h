#pragma once

#include "analysis/TargetGeometry.h"

// The value of one shot on a ring target, from where its centre hit.
//
// With d the distance of the shot's centre from the target's centre, r the scoring radius of the
// bullet, R10 the radius of the 10 ring and w the ring width, a shot touches the 10 ring up to
// D = R10 + r, and
//   tenths = floor(10 * (10 + (D - d) / w)), at most 109 (10.9),
//   rings  = 10 for d <= D, else 10 - ceil((d - D) / w).
// A shot on a ring line touches that ring and gets the higher value. A shot that touches no scoring
// ring (below 1.0) is a miss and scores 0 in both.
class CShotScoring
{
public:
    struct SScore
    {
        long nTenths = 0;
        long nRings = 0;
        bool bInnerTen = false;
    };

    // x to the right and y upwards from the target's centre, in hundredths of a millimetre. A place
    // beyond CSheetShots::kMaxOffset on either axis scores nothing, so that no number overflows.
    static SScore Score(const CTargetGeometry::STarget& target, long x, long y);
};
