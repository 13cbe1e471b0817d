#include "analysis/TargetGeometry.h"

#include "logbook/TargetCatalog.h"

namespace {

// In the order of CTargetGeometry::Id.
//
// The four ISSF targets as the ISSF General Technical Rules draw them (10 ring, ring width, inner-ten
// ring) with the calibres the ISSF scores them with: the 4.5 mm pellet and the 5.6 mm .22 bullet.
// Rifle shots are scored in tenths on electronic targets, pistol shots in whole rings.
//
// Inner tens: on the air-rifle target the 10 is a 0.5 mm dot, and an inner ten is a shot that takes
// the dot out completely (the DSB Sportordnung finds it with a 4.5 mm inner gauge). The air-pistol,
// 50 m rifle and 25 m precision targets carry an inner-ten ring; a shot touching it is an inner ten.
//
// The black aiming marks of the ISSF targets: 30.5 mm (rings 4 to 10) for the air rifle, 59.5 mm
// (7 to 10) for the air pistol, 112.4 mm for the 50 m rifle and 200 mm (7 to 10) for 25 m precision.
//
// Zimmerstutzen 15 m from the Deutscher Schützenbund (its description of the discipline): the 10
// measures 4.5 mm and the lower rings follow every 4.5 mm; a hole is scored with the 4.65 mm gauge
// of the Sportordnung's table of scoring gauges. It has no inner ten and counts whole rings; we know no size
// of its black.
const CTargetGeometry::STarget s_targets[] = {
    {"Luftgewehr 10m", 50, 250, 450, CTargetGeometry::TenShotOut, 0, true, 0, 3050},
    {"Luftpistole 10m", 1150, 800, 450, CTargetGeometry::TouchesInnerRing, 500, false, 0, 5950},
    {"Kleinkaliber 50m", 1040, 800, 560, CTargetGeometry::TouchesInnerRing, 500, true, 0, 11240},
    {"Pistole 25m Präzision", 5000, 2500, 560, CTargetGeometry::TouchesInnerRing, 2500, false, 0, 20000},
    {"Zimmerstutzen 15m", 450, 450, 465, CTargetGeometry::NoInnerTen, 0, false, 0, 0},
};

} // namespace

const CTargetGeometry::STarget& CTargetGeometry::Target(Id id)
{
    return s_targets[id];
}

const CTargetGeometry::STarget* CTargetGeometry::ForScheibe(long nItem)
{
    // Kleinkaliber 12m, Armbrust 10m and Kleinkaliber 100m have no geometry: no source we trust gives
    // their dimensions in full.
    switch (nItem) {
    case 1:
        return &Target(Luftgewehr10m);
    case 2:
        return &Target(Kleinkaliber50m);
    case 3:
        return &Target(Zimmerstutzen15m);
    case 4:
        return &Target(Luftpistole10m);
    default:
        return nullptr;
    }
}

std::optional<CTargetGeometry::STarget> CTargetGeometry::ForSheet(long nScheibe,
                                                                  const CTargetCatalog& catalog)
{
    if (const STarget* fixed = ForScheibe(nScheibe))
        return *fixed;
    const CTargets::STarget* own = catalog.Own(nScheibe);
    // Scoring needs the 10 ring, the ring width and the bullet; ring 1 may be left to them. A length
    // beyond the bound (only ever written by other means) would carry the ring computations past 64 bits:
    // such a target takes typed values only, rather than scores that are wrong.
    if (!own || own->nZehnerring <= 0 || own->nRingbreite <= 0 || own->nGeschoss <= 0 ||
        !CTargets::LengthsWithinBound(*own))
        return std::nullopt;
    STarget target{"",
                   int(own->nZehnerring),
                   int(own->nRingbreite),
                   int(own->nGeschoss),
                   own->nInnenzehn > 0 ? TouchesInnerRing : NoInnerTen,
                   int(own->nInnenzehn),
                   own->bZehntelwertung};
    // A ring 1 inside the 10 ring or beyond ring 1 of ten rings would score shots no ring line shows.
    if (own->nRingEins > own->nZehnerring && own->nRingEins < RingOneDiameter(target))
        target.nRingOneDiameter = int(own->nRingEins);
    return target;
}
