#pragma once

#include <QList>
#include <QPoint>
#include <QtGlobal>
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
        SShot() = default;
        SShot(int series, bool sighter, long tenths, std::optional<QPoint> place)
            : nSeries(series), bSighter(sighter), nTenths(tenths), position(place)
        {
        }

        int nSeries = 1;       // 1, 2, ...: the series the shot belongs to
        bool bSighter = false; // a sighter ("Probe") counts for nothing
        long nTenths = 0;      // the value in tenths of a ring, 0 (a miss) .. 109
        // Where the centre of the shot hit, from the target's centre in hundredths of a millimetre,
        // x to the right and y upwards; empty for a value typed without a place.
        std::optional<QPoint> position;
        // What the log book holds for a shot with a place beyond kMaxOffset, a series outside
        // 1..kMaxSeries or a value outside 0..kMaxTenths, which only other programs write. Such a shot
        // is "ungültig": it counts for nothing and is not drawn (its members above are empty), and it
        // is written back exactly as it was read, so that opening and confirming a sheet never
        // changes what a foreign file holds.
        struct SStored
        {
            qint64 nSeries = 0;
            qint64 nTenths = 0;
            std::optional<qint64> x;
            std::optional<qint64> y;
            bool operator==(const SStored&) const = default;
        };
        std::optional<SStored> invalid;

        bool IsValid() const { return !invalid.has_value(); }
        // Counts towards the result: valid and no sighter.
        bool IsCounted() const { return !invalid && !bSighter; }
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
    // The highest series number a shot can belong to; far beyond any sheet, and small enough that a
    // table per series number stays small.
    static constexpr int kMaxSeries = 1000;
    // A shot may lie at most a metre from the centre: beyond, no target of the list could hold it.
    static constexpr int kMaxOffset = 100000;

    // One row of [Schuesse] as every reader takes it: x and y only when both are given; a row beyond
    // the bounds above becomes an "ungültig" shot (SShot::invalid), whatever integers it holds.
    static SShot FromRow(qint64 nSeries, qint64 nProbe, qint64 nTenths, std::optional<qint64> x,
                         std::optional<qint64> y);
    // The shots of sheet nSheetId; none when it has none. Throws CDaoException.
    static SShots Read(long nSheetId);
    // Replaces the shots of sheet nSheetId by shots (none removes them). Refuses more than kMaxShots
    // shots, a series length other than 5 or 10, a series outside 1..kMaxSeries, a value outside
    // 0..kMaxTenths and a place beyond kMaxOffset before anything is written; an "ungültig" shot goes
    // back as it was read. Throws CDaoException.
    static void Write(long nSheetId, const SShots& shots);
    // Removes the shots of the three sheets of entry nEntryId. Throws CDaoException.
    static void DeleteEntry(long nEntryId);
};
