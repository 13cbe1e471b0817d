// Shot scoring: every shot within a metre of the centre, on a fixed target or on an own target with
// whatever lengths a log book's [Scheiben] may hold, scores what an independent integer model of the
// ring formula gives; an own target is scored only when its lengths are within the bound.
#include "FuzzSupport.h"
#include "analysis/ShotScoring.h"
#include "analysis/TargetGeometry.h"
#include "logbook/SheetShots.h"
#include "logbook/TargetCatalog.h"
#include "logbook/Targets.h"

#include <algorithm>
#include <cstring>

namespace {

// Reads the input as a stream of whole numbers; past its end every number is 0.
// The smallest r with r * r >= n, for n >= 0, by bisection on whole numbers.
qint64 CeilSqrt(qint64 n)
{
    qint64 lo = 0;
    qint64 hi = 3037000500; // its square exceeds every qint64
    while (lo < hi) {
        const qint64 mid = lo + (hi - lo) / 2;
        if (mid * mid >= n)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

qint64 FloorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct SModelTarget
{
    qint64 nTen;    // 10 ring, diameter
    qint64 nWidth;  // ring width
    qint64 nBullet; // bullet, diameter
    qint64 nRingOne;
    CTargetGeometry::InnerTen innerTen;
    qint64 nInner;
};

// tenths = floor(100 + 10 (D - d) / w) with 2D = ten + bullet and 2d = sqrt(S), S = 4 (x^2 + y^2). As
// 10 (2D - 2d) / 2w with t = sqrt(100 S): when t is whole the floor is exact; when it is not, no whole
// number lies between t and its ceiling, so floor((10 * 2D - t) / 2w) = floor((10 * 2D - ceil t) / 2w).
CShotScoring::SScore ModelScore(const SModelTarget& t, qint64 x, qint64 y)
{
    const qint64 s = 4 * (x * x + y * y);
    CShotScoring::SScore score;
    const qint64 nOuter = t.nRingOne + t.nBullet;
    if (s > nOuter * nOuter)
        return score;
    qint64 nTenths = 100 + FloorDiv(10 * (t.nTen + t.nBullet) - CeilSqrt(100 * s), 2 * t.nWidth);
    nTenths = std::min<qint64>(nTenths, 109);
    score.nTenths = nTenths >= 10 ? long(nTenths) : 0;
    score.nRings = score.nTenths / 10;
    if (t.innerTen == CTargetGeometry::TenShotOut) {
        const qint64 nLimit = t.nBullet - t.nTen;
        score.bInnerTen = nLimit >= 0 && s <= nLimit * nLimit;
    } else if (t.innerTen == CTargetGeometry::TouchesInnerRing) {
        score.bInnerTen = s <= (t.nInner + t.nBullet) * (t.nInner + t.nBullet);
    }
    return score;
}

// A length as a log book may hold it: mostly small, now and then anything.
qint64 Length(CFuzzInput& in)
{
    const std::uint8_t kind = in.Next<std::uint8_t>();
    switch (kind % 4) {
    case 0:
        return in.Next<std::uint16_t>();
    case 1:
        return in.Next<std::uint32_t>() % (CTargets::kMaxLength + 1);
    case 2:
        return CTargets::kMaxLength - in.Next<std::uint8_t>() + 128;
    default:
        return in.Next<qint64>();
    }
}

long Offset(CFuzzInput& in)
{
    return long(in.Next<std::int32_t>() % (CSheetShots::kMaxOffset + 1));
}

void Compare(const CTargetGeometry::STarget& target, const SModelTarget& model, CFuzzInput& in)
{
    for (int i = 0; i < 4; ++i) {
        const long x = Offset(in);
        const long y = Offset(in);
        const CShotScoring::SScore score = CShotScoring::Score(target, x, y);
        const CShotScoring::SScore expected = ModelScore(model, x, y);
        FUZZ_CHECK(
            score.nTenths == expected.nTenths && score.nRings == expected.nRings &&
                score.bInnerTen == expected.bInnerTen,
            "(%ld, %ld) on 10 ring %d, width %d, bullet %d, ring 1 %d: %ld/%ld/%d, the model %ld/%ld/%d", x,
            y, target.nTenDiameter, target.nRingWidth, target.nBulletDiameter, target.nRingOneDiameter,
            score.nTenths, score.nRings, int(score.bInnerTen), expected.nTenths, expected.nRings,
            int(expected.bInnerTen));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput in(data, size);
    const std::uint8_t choice = in.Next<std::uint8_t>();
    if (choice % 2 == 0) {
        const auto id = CTargetGeometry::Id(choice / 2 % 5);
        const CTargetGeometry::STarget& fixed = CTargetGeometry::Target(id);
        const SModelTarget model{fixed.nTenDiameter,    fixed.nRingWidth,
                                 fixed.nBulletDiameter, fixed.nTenDiameter + 18 * qint64(fixed.nRingWidth),
                                 fixed.innerTen,        fixed.nInnerTenDiameter};
        Compare(fixed, model, in);
        return 0;
    }

    CTargets::STarget own;
    own.nNummer = CTargets::kFirstOwnNumber;
    own.nRingbreite = Length(in);
    own.nZehnerring = Length(in);
    own.nRingEins = Length(in);
    own.nInnenzehn = Length(in);
    own.nGeschoss = Length(in);
    own.bZehntelwertung = (choice & 2) != 0;
    const std::optional<CTargetGeometry::STarget> target =
        CTargetGeometry::ForSheet(own.nNummer, CTargetCatalog({own}));
    const bool bScorable =
        own.nRingbreite > 0 && own.nZehnerring > 0 && own.nGeschoss > 0 && CTargets::LengthsWithinBound(own);
    FUZZ_CHECK(target.has_value() == bScorable,
               "width %lld, 10 ring %lld, ring 1 %lld, inner %lld, bullet %lld", own.nRingbreite,
               own.nZehnerring, own.nRingEins, own.nInnenzehn, own.nGeschoss);
    if (!target)
        return 0;
    // Ring 1 as given when it lies between the 10 ring and ring 1 of ten rings, else ten rings.
    const qint64 nTenRings = own.nZehnerring + 18 * own.nRingbreite;
    const SModelTarget model{
        own.nZehnerring,
        own.nRingbreite,
        own.nGeschoss,
        own.nRingEins > own.nZehnerring && own.nRingEins < nTenRings ? own.nRingEins : nTenRings,
        own.nInnenzehn > 0 ? CTargetGeometry::TouchesInnerRing : CTargetGeometry::NoInnerTen,
        own.nInnenzehn};
    FUZZ_CHECK(target->bDecimal == own.bZehntelwertung, "decimal");
    Compare(*target, model, in);
    return 0;
}
