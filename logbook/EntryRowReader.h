#pragma once

#include "logbook/DateRange.h"
#include "logbook/EntryRow.h"

#include <QString>
#include <functional>

class CRawLogbook;
#include <optional>

// Walks the entries of a log book with their three sheets in one query. It has a read-only connection
// of its own, so it neither disturbs nor waits for the record sets of the dialogs.
class CEntryRowReader
{
public:
    struct SFilter
    {
        // Like patterns as the search mask takes them (Jet wildcards); empty: any text.
        QString strVeranstaltung;
        QString strAnlage;
        QString strDisziplin;
        // Only entries whose day lies in the range; an entry without a date lies in none.
        std::optional<CDateRange> range;
        // Conditions on the entry's columns as the search mask writes them and the export takes them:
        // "[Veranstaltung] Like 'Kreis*' AND [Bemerkung] Like '*Wind*'". A text it does not understand
        // throws a CDaoException before anything is read.
        QString strCriteria;
    };

    // ByDate: in the order of the date (entries without a date first) and key. ByKey: in the order of
    // the key, which spares the engine sorting every sheet row; for a caller that orders what it keeps.
    enum Order { ByDate, ByKey };

    // Calls visit for every entry the filter selects; visit returning false stops the walk. path names
    // the log book; empty means "Zheft.mdb" of the working folder. Throws CDaoException when the file
    // cannot be opened or read.
    static void Read(const SFilter& filter, const std::function<bool(const SEntryRow&)>& visit,
                     const QString& path = {}, Order order = ByDate);
    // The same on a log book the caller holds open, so that what it reads besides the entries comes
    // from the same state of the file (inside a read transaction of its own).
    static void Read(const SFilter& filter, const std::function<bool(const SEntryRow&)>& visit,
                     const CRawLogbook& logbook, Order order);
};
