#pragma once

#include "analysis/TargetGeometry.h"
#include "logbook/SheetShots.h"

#include <QList>
#include <QString>
#include <QStringList>

// One rule for the numbers of a sheet with shots, so that the sheet dialog, the print, the export,
// the evaluation, the proof and pruefen read the same result:
// - a shot placed on a target whose dimensions are known takes its value from where it hit (in
//   tenths, also on a whole-ring target, which counts its whole rings); a value typed without a place
//   keeps its value;
// - a sheet with counted shots has their sum as its result (tenths on a decimal target or one of
//   unknown dimensions, whole rings kept as tenths on another), their number as its shot count and
//   their series totals as its series.
// The writers apply the rule; the readers take what the log book holds, and pruefen names where that
// disagrees with the rule.
class CSheetScore
{
public:
    using SShots = CSheetShots::SShots;
    using STarget = CTargetGeometry::STarget;

    // Gives every valid shot with a place its value on target (nullptr: unknown dimensions, nothing
    // changes). Returns how many values changed.
    static int Revalue(SShots& shots, const STarget* target);

    // What the counted shots give the sheet.
    struct STotals
    {
        int nSchusszahl = 0; // the counted shots; 0 when there are none and the sheet keeps its own
        long nErgebnis = 0;  // tenths
        // The total of each series in tenths; empty beyond CSheetSeries::kMaxSerien series, which the
        // sheet cannot keep.
        QList<long> serien;
    };
    static STotals Totals(const SShots& shots, const STarget* target);

    // Whether the sheet's result counts tenths: on a decimal target and on one of unknown dimensions.
    static bool IsDecimal(const STarget* target) { return !target || target->bDecimal; }

    // Where what a sheet holds disagrees with the rule, one German sentence each without the sheet's
    // name: a placed shot whose value does not follow from its place, an "ungültig" shot (place beyond
    // a metre, series beyond CSheetShots::kMaxSeries, impossible value), a series beyond the sheet's
    // shots, a result or a shot count that is not that of the counted shots.
    static QStringList Findings(const SShots& shots, const STarget* target, long nErgebnis, long nSchusszahl);
};
