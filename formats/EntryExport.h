#pragma once

#include "formats/ExportWriter.h"
#include "logbook/DateRange.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Writes the entries of the log book with their three sheets, one record per entry, for spreadsheets
// (CSV) or for other programs (JSON). The rows are those of a CCompleteSet with the filter and sort
// texts the entry list uses, so an export holds exactly what the list shows.
//
// Both formats as CExportWriter writes them, with German column names; item numbers as the names of
// their lines, weapons by the names the log book gives them ("Waffe Nr. 12" for a number it does not
// know). A sheet that was not shot (no shots, shot count and result 0) has its equipment columns,
// weapon kind and calibre empty: the equipment only came along from the entry before.
class CEntryExport
{
public:
    using Format = CExportWriter::Format;
    using enum CExportWriter::Format;
    enum Result { Done, Cancelled, WriteFailed };

    struct SOptions
    {
        Format format = Csv;
        QString strFilter;               // conditions as the search mask writes them
        QString strSort;                 // "[Datum] DESC" and the like
        std::optional<CDateRange> range; // only entries whose day lies in it
        QString strPath;                 // the log book; empty: "Zheft.mdb" of the working folder
        // CSV texts exactly as stored, for programs; otherwise a text that begins like a formula gets
        // an apostrophe before it, so a spreadsheet shows it as text (see CExportWriter).
        bool bRawTexts = false;
        // Called now and then with the number of entries written; returning false stops the export.
        std::function<bool(qint64)> progress;
    };

    // The header: the entry's columns, then those of the sheets "Liegend", "Stehend", "Kniend", then
    // per sheet its weapon's kind and calibre (added last, so the earlier columns keep their places).
    static QStringList ColumnNames();

    // Writes to out. Database failures throw CDaoException; a device that refuses a write gives
    // WriteFailed (its errorString says why). nWritten receives the number of entries written.
    static Result Write(QIODevice& out, const SOptions& options, qint64& nWritten);
};
