#pragma once

#include <optional>

class CTargetCatalog;

// The ring targets whose shots can be scored from where they hit, and which of the log book's targets
// ([Scheibe] list) they belong to.
//
// Every length is a whole number of hundredths of a millimetre, and every one is a diameter: half of
// a diameter is not always whole (the Zimmerstutzen ball measures 4.65 mm), diameters always are, so
// the ring boundaries stay exact.
class CTargetGeometry
{
public:
    enum Id { Luftgewehr10m, Luftpistole10m, Kleinkaliber50m, Pistole25mPraezision, Zimmerstutzen15m };

    // How a target tells an inner ten from a ten.
    enum InnerTen {
        NoInnerTen,       // the target knows none
        TenShotOut,       // the 10 ring (a dot) lies wholly inside the shot hole
        TouchesInnerRing, // the shot hole touches the inner-ten ring of nInnerTenDiameter
    };

    struct STarget
    {
        const char* szName;
        int nTenDiameter;    // the 10 ring
        int nRingWidth;      // from one ring line to the next, measured along a radius
        int nBulletDiameter; // the diameter a shot hole is scored with
        InnerTen innerTen;
        int nInnerTenDiameter; // only for TouchesInnerRing
        // The official result counts tenths of a ring (otherwise whole rings).
        bool bDecimal;
        // The outer diameter of ring 1; 0 for the 10 ring and nine rings on every side. An own target
        // may have fewer rings: a shot outside its last ring is a miss.
        int nRingOneDiameter = 0;
        // The black aiming mark; 0 where we do not know it (it only matters to the picture).
        int nBlackDiameter = 0;
    };

    static const STarget& Target(Id id);

    // The geometry of an item of the [Scheibe] list; nullptr for targets whose dimensions we do not
    // know, whose shots then carry only the values typed for them.
    static const STarget* ForScheibe(long nItem);

    // The geometry of the target a sheet names, the shooter's own targets included (as catalog holds
    // them); empty when its dimensions are not known. An own target's name is the catalog's: szName
    // is empty.
    static std::optional<STarget> ForSheet(long nScheibe, const CTargetCatalog& catalog);

    // The outer diameter of ring 1: as given, or the 10 ring and nine rings on every side.
    static int RingOneDiameter(const STarget& target)
    {
        return target.nRingOneDiameter ? target.nRingOneDiameter
                                       : target.nTenDiameter + 18 * target.nRingWidth;
    }
};
