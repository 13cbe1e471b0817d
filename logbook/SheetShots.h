#pragma once

#include <QList>
#include <QPoint>
#include <optional>

// The shots of a sheet, as placed on its target picture or typed, kept so that the shooter sees them
// again and the evaluation can show where they gather. They live in the log book's table [Schuesse],
// one row per shot, keyed by the sheet's [ID] (entry × 10 + position) and the shot's number 1..n in
// the order it was shot.
//
// Every write runs in a transaction on the shared workspace, so it becomes part of the caller's when
// one is open (the entry, its sheets, their series and shots land together). A log book made before
// the table existed reads as one without shots; the table is made by the first write that has shots
// to keep, inside that write's transaction, and a write without shots never makes it.
class CSheetShots
{
public:
    struct SShot
    {
        int nSeries = 1;       // 1, 2, ...: the series the shot belongs to
        bool bSighter = false; // a sighter ("Probe") counts for nothing
        long nTenths = 0;      // the value in tenths of a ring, 0 (a miss) .. 109
        // Where the centre of the shot hit, from the target's centre in hundredths of a millimetre,
        // x to the right and y upwards; empty for a value typed without a place.
        std::optional<QPoint> position;

        bool operator==(const SShot&) const = default;
    };

    struct SShots
    {
        // The shots per series the shooter chose for this sheet: 5 or 10.
        int nSeriesLength = kDefaultSeriesLength;
        QList<SShot> shots; // in the order they were shot; the number is the place in this list + 1

        bool operator==(const SShots&) const = default;
        bool IsEmpty() const { return shots.isEmpty(); }
    };

    static constexpr int kDefaultSeriesLength = 10;
    // More than anyone shoots on one sheet in a day, small enough to keep a mistaken paste harmless.
    static constexpr int kMaxShots = 999;
    static constexpr long kMaxTenths = 109;
    // A shot may lie at most a metre from the centre: beyond, no target of the list could hold it.
    static constexpr int kMaxOffset = 100000;

    // The shots of sheet nSheetId; none when it has none. Throws CDaoException.
    static SShots Read(long nSheetId);
    // Replaces the shots of sheet nSheetId by shots (none removes them). Refuses more than kMaxShots
    // shots, a series length other than 5 or 10, a series below 1, a value outside 0..kMaxTenths and a
    // place beyond kMaxOffset before anything is written. Throws CDaoException.
    static void Write(long nSheetId, const SShots& shots);
    // Removes the shots of the three sheets of entry nEntryId. Throws CDaoException.
    static void DeleteEntry(long nEntryId);
};
