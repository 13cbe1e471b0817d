#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <optional>

// The key of a sheet (a row of [Disziplin]): the number of its entry (a row of [Formular]) times ten plus
// its position, 0 Liegend, 1 Stehend, 2 Kniend; entry 12 has the sheets 120, 121 and 122. The rows of
// [Serien] and [Schuesse] name their sheet by that key in [Blatt]. The record sets keep keys in 32-bit
// numbers, so an entry carries sheets only when its last key, × 10 + 2, fits 2147483647.
//
// Only an entry number from 0 up carries sheets. The program numbers its entries from 1 up, so a
// negative one comes from a file written by other means; giving it sheets would turn the key's digits
// around (-12 × 10 + 1 = -119, whose last digit no longer is the position) and make every reader guess.
// So no reader joins sheets to it, no writer stores any, and the check names it with the entries too
// large for their keys.
//
// Every place that turns entries into sheet keys or back, in C++ or in SQL, asks this class.
class CSheetKey
{
public:
    // The positions of an entry's sheets: 0 (Liegend), 1 (Stehend) and 2 (Kniend).
    static constexpr int kPositionCount = 3;
    // The largest entry whose sheets fit: 214748364 × 10 + 2 = 2147483642.
    static constexpr qint64 kLastEntry = (qint64(INT32_MAX) - (kPositionCount - 1)) / 10;

    // Whether entry nEntry has room for its sheet keys: 0 ≤ nEntry and nEntry × 10 + 2 ≤ 2147483647.
    // Compared, never multiplied, so that any number may be asked about.
    static constexpr bool Fits(qint64 nEntry) { return nEntry >= 0 && nEntry <= kLastEntry; }
    // The key of the sheet at nPosition of entry nEntry; none when the entry cannot carry sheets or
    // there is no such position.
    static constexpr std::optional<qint64> Of(qint64 nEntry, int nPosition)
    {
        if (!Fits(nEntry) || nPosition < 0 || nPosition >= kPositionCount)
            return std::nullopt;
        return nEntry * 10 + nPosition;
    }
    // Whether nKey is the key of a sheet of an entry that can carry sheets, and which one.
    static constexpr bool IsKey(qint64 nKey)
    {
        return nKey >= 0 && nKey <= kLastEntry * 10 + (kPositionCount - 1) && nKey % 10 < kPositionCount;
    }
    // The entry and the position of a key that IsKey.
    static constexpr qint64 EntryOf(qint64 nKey) { return nKey / 10; }
    static constexpr int PositionOf(qint64 nKey) { return int(nKey % 10); }

    // The same rules as SQL conditions, written into a statement's text, for rows with an [ID]; sheet and
    // entry are the aliases the statement gives [Disziplin] and [Formular] (or a table whose [ID] holds
    // entry numbers).
    // The sheet at nPosition of the entry: "sheet.ID = entry.ID * 10 + nPosition" for an entry that fits.
    static QByteArray SheetAtSql(const char* sheet, const char* entry, int nPosition);
    // Any of the entry's three sheets, as a range the engine walks on the key.
    static QByteArray SheetsOfSql(const char* sheet, const char* entry);
    // The entry a sheet belongs to: "entry.ID = sheet.ID / 10" for a sheet whose key IsKey.
    static QByteArray EntryOfSql(const char* sheet, const char* entry);
};
