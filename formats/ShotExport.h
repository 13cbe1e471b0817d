#pragma once

#include "formats/EntryExport.h"

#include <QIODevice>
#include <QStringList>

// Writes the shots of the log book's entries, one record per shot, in the formats and with the
// selection of the entry export (CEntryExport::SOptions): the entries in the order the list shows
// them, and within an entry its sheets Liegend, Stehend, Kniend and their shots in the order they were
// shot. Places are millimetres from the target's centre with two decimals, x to the right and y
// upwards; a value typed without a place has empty fields (null in JSON). On a target that counts
// whole rings "Wert" is the whole ring and "Zehntel" the tenths its place gave; on another "Wert" has
// the tenths and "Zehntel" stays empty. An "ungültig" shot (CSheetShots::SShot::invalid) is written
// with its stored series and place and without a value. A log book without shots gives the header
// alone.
class CShotExport
{
public:
    // Entry, date, position, series, number, sighter, value, x, y and tenths.
    static QStringList ColumnNames();

    // Writes to out. Database failures throw CDaoException; a device that refuses a write gives
    // WriteFailed (its errorString says why). nWritten receives the number of shots written.
    static CEntryExport::Result Write(QIODevice& out, const CEntryExport::SOptions& options,
                                      qint64& nWritten);
};
