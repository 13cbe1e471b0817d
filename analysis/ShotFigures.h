#pragma once

#include "analysis/TargetGeometry.h"
#include "logbook/SheetShots.h"

#include <QPoint>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

// The figures of a group of shots: totals, per series, and where and how tightly the shots sit.
//
// Sighters (Probe) and "ungültig" shots are left out of every figure.
//
// A shot's value is the one the sheet keeps (a placed shot's is that of its place, CSheetScore), and
// its whole rings are those tenths without the last digit (9.7 is a 9), which is what the ring lines
// give for the same shot. Inner tens need the position and the geometry, and a value that agrees with
// the position; without a geometry they are not known at all.
//
// Positions are in hundredths of a millimetre, x to the right and y upwards; the figures of place are
// in millimetres, taken over the counted shots that have a position.
class CShotFigures
{
public:
    // The shots as the sheet keeps them.
    using SShot = CSheetShots::SShot;

    struct STally
    {
        int nCount = 0;
        long nTenths = 0; // the total in tenths
        long nRings = 0;  // the total in whole rings
        int nTens = 0;
        int nInnerTens = 0;
    };

    struct SSeries
    {
        int nSeries = 0;
        STally tally;
    };

    struct SResult
    {
        STally all;
        std::vector<SSeries> series; // in the order of the series number
        bool bInnerTensKnown = false;
        int nWithPosition = 0;            // counted shots with a position
        std::optional<QPointF> meanPoint; // the mean point of impact; empty without positions
        double dGroupSize = 0;            // the largest distance between two shots' centres
        double dMeanRadius = 0;           // the mean distance of the shots from the mean point
    };

    // Where a group of shots sits and how tightly, in millimetres.
    struct SPlace
    {
        std::optional<QPointF> meanPoint; // empty without positions
        double dGroupSize = 0;
        double dMeanRadius = 0;
    };

    // target may be nullptr when the target's dimensions are not known.
    static SResult Compute(const std::vector<SShot>& shots, const CTargetGeometry::STarget* target);

    // The place figures of positions (hundredths of a millimetre). Linear in their number but for the
    // few that may lie on the group's outline, so that it serves a sheet and a whole evaluation alike.
    static SPlace Place(const std::vector<QPoint>& positions);

    // The hour on a clock face that the direction from the centre points to: 12 up, 3 right, rounded
    // to the nearest hour (a direction exactly between two hours goes to the later one).
    static int ClockHour(const QPointF& offset);

    // "2,3 mm bei 4 Uhr": the distance from the centre to one decimal, and its hour; "0,0 mm" alone
    // when the point lies at the centre within that rounding.
    static QString DescribeOffset(const QPointF& offset);
};
