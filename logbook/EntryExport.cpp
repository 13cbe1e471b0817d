#include "logbook/EntryExport.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "logbook/ExportSet.h"
#include "logbook/ExportWriter.h"
#include "logbook/ItemNames.h"
#include "logbook/TargetCatalog.h"
#include "logbook/WeaponCatalog.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

namespace {

const char* const kPositions[] = {"Liegend", "Stehend", "Kniend"};

const char* const kEntryColumns[] = {"Nr.",        "Datum",          "Prio",      "Veranstaltung",
                                     "Anlage",     "Disziplin",      "Ergebnis",  "Körpergewicht",
                                     "Entfernung", "Schussrichtung", "Bemerkung", "Resultate"};

const char* const kSheetColumns[] = {
    "Uhrzeit",        "Dauer",       "Scheibe",       "Waffe",      "Schusszahl",    "Stand",
    "Ergebnis",       "Munition",    "Ringkorn",      "Diopter",    "Irisblende",    "Filter",
    "Visiererhöhung", "Brillenglas", "Handstop",      "Riemen",     "Backenauflage", "Schaftverlängerung",
    "Laufgewicht",    "Hackenkappe", "Abzugsgewicht", "Drehmoment", "Bemerkung",     "Wetter",
    "Bewölkung",      "Wind",        "Beleuchtung",   "Temperatur", "Befinden"};

// What a reader needs beyond the weapon's name, per position after every older column, so that a
// reader of the earlier columns finds each where it was.
const char* const kWeaponColumns[] = {"Waffenart", "Kaliber"};

// The entry's columns in the order of the record, then the same columns of each sheet, the sheet at each
// position looked up by its key in the same step: one statement, one step per entry.
const char* const kEntrySelect =
    "SELECT f.ID, f.Datum, f.Prio, f.Veranstaltung, f.Anlage, f.Disziplin, f.Ergebnis, f.Koerpergewicht, "
    "f.Distanz, f.Schussrichtung, f.Bemerkung, f.Resultate";
const char* const kSheetSelect[] = {
    "Uhrzeit",         "Dauer",       "Scheibe",       "Waffe",      "Schusszahl", "Stand",
    "Ergebnis",        "Munition",    "Ringkorn",      "Diopter",    "Iris",       "Filter",
    "Visiererhoehung", "Brillenglas", "Handstop",      "Riemen",     "Backen",     "Schaft",
    "Laufgewicht",     "Hackenkappe", "Abzugsgewicht", "Drehmoment", "Bemerkung",  "Wetter",
    "Bewoelkung",      "Wind",        "Beleuchtung",   "Temperatur", "Befinden"};
constexpr int kEntryFields = 12;
constexpr int kSheetFields = int(std::size(kSheetSelect));

// Walks the entries in the order of the keys bound to ?1 as a JSON list, each with its three sheets in
// the same row: one statement stepped once per entry, as the engine walks a sorted query. The list is
// the outer loop (CROSS JOIN keeps it there) and is walked in its order. A sheet whose key would not fit
// in 32 bits is none.
QByteArray SelectSql()
{
    QByteArray sql = kEntrySelect;
    const char* const alias[] = {"l", "s", "k"};
    for (const char* a : alias)
        for (const char* column : kSheetSelect)
            sql += QByteArray(", ") + a + '.' + column;
    sql += " FROM json_each(?1) o CROSS JOIN Formular f ON f.ID = o.value";
    const char* const lowest[] = {"-214748364", "-214748364", "-214748365"};
    for (int position = 0; position < 3; ++position)
        sql += QByteArray(" LEFT JOIN Disziplin ") + alias[position] + " ON " + alias[position] +
               ".ID = f.ID * 10 + " + QByteArray::number(position) + " AND f.ID BETWEEN " + lowest[position] +
               " AND 214748364";
    return sql;
}

// The keys as the JSON list the statement walks.
QByteArray KeyList(const std::vector<qint64>& keys)
{
    QByteArray list;
    list.reserve(qsizetype(keys.size()) * 8 + 2);
    list += '[';
    char text[24];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            list += ',';
        const auto result = std::to_chars(text, text + sizeof text, keys[i]);
        list.append(text, result.ptr - text);
    }
    list += ']';
    return list;
}

class CStatement
{
public:
    CStatement(sqlite3* db, const QByteArray& sql)
    {
        if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_pStmt, nullptr) != SQLITE_OK)
            CDaoWorkspace::ThrowError(sqlite3_errcode(db));
    }
    ~CStatement() { sqlite3_finalize(m_pStmt); }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;
    sqlite3_stmt* m_pStmt = nullptr;
};

// Whether bytes are UTF-8 that a QString gives back unchanged: no malformed or overlong sequence, no
// surrogate, nothing beyond U+10FFFF and no noncharacter. Anything else takes the way through QString,
// so that the file holds what the dialogs show, byte for byte.
bool IsPlainUtf8(const unsigned char* p, const unsigned char* end)
{
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int n;
        char32_t code;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= n)
            return false;
        for (int i = 1; i <= n; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if ((n == 2 && code < 0x800) || (n == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF) || (code >= 0xFDD0 && code <= 0xFDEF) ||
            (code & 0xFFFE) == 0xFFFE)
            return false;
        p += n + 1;
    }
    return true;
}

// A text column as a record set reads it: absent is empty, the stored bytes as text.
void WriteText(CExportWriter& w, sqlite3_stmt* st, int column)
{
    const auto* text = sqlite3_column_text(st, column);
    const int n = sqlite3_column_bytes(st, column);
    if (!text) {
        w.Text(QByteArrayView());
        return;
    }
    if (IsPlainUtf8(text, text + n)) {
        w.Text(QByteArrayView(reinterpret_cast<const char*>(text), n));
        return;
    }
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    w.Text(QString(decoder(QByteArrayView(reinterpret_cast<const char*>(text), n))));
}

// A date or time column as a record set reads it: absent is the null date.
COleDateTime DateOf(sqlite3_stmt* st, int column)
{
    if (sqlite3_column_type(st, column) == SQLITE_NULL) {
        COleDateTime value;
        value.m_status = COleDateTime::null;
        return value;
    }
    return COleDateTime(sqlite3_column_double(st, column));
}

long LongOf(sqlite3_stmt* st, int column)
{
    return long(sqlite3_column_int64(st, column));
}

// Room in the connection's page cache for the whole file while an export walks it, and the room it had
// before when the export ends. The entries come in the list's order, which jumps through the file; with
// the usual cache every entry would be read from the file again, one system call per page.
class CWholeFileCache
{
public:
    explicit CWholeFileCache(sqlite3* db) : m_db(db)
    {
        m_nBefore = Pragma("PRAGMA cache_size");
        const std::optional<qint64> nPages = Pragma("PRAGMA page_count");
        const std::optional<qint64> nPageSize = Pragma("PRAGMA page_size");
        if (m_nBefore && nPages && nPageSize) {
            // In KiB, as a negative cache size counts; a log book beyond a gigabyte keeps a gigabyte.
            const qint64 nKiB = std::min<qint64>(*nPages * *nPageSize / 1024 + 1024, qint64(1) << 20);
            if (nKiB > KiB(*m_nBefore, *nPageSize))
                Set(-nKiB);
        }
    }
    ~CWholeFileCache()
    {
        if (m_bChanged)
            Set(*m_nBefore);
    }
    CWholeFileCache(const CWholeFileCache&) = delete;
    CWholeFileCache& operator=(const CWholeFileCache&) = delete;

private:
    // A cache size in KiB: a negative setting counts KiB, a positive one pages.
    static qint64 KiB(qint64 nSetting, qint64 nPageSize)
    {
        return nSetting < 0 ? -nSetting : nSetting * nPageSize / 1024;
    }
    std::optional<qint64> Pragma(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        std::optional<qint64> value;
        if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return value;
    }
    // Only memory: a failure leaves the cache as it was and the export as correct.
    void Set(qint64 nSetting)
    {
        const QByteArray sql = "PRAGMA cache_size = " + QByteArray::number(nSetting);
        m_bChanged =
            sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK || m_bChanged;
    }

    sqlite3* m_db;
    std::optional<qint64> m_nBefore;
    bool m_bChanged = false;
};

// The names an export writes again and again, as UTF-8, each asked for once per export.
class CNames
{
public:
    template <class F> QByteArrayView Get(long n, F name)
    {
        // Item and weapon numbers are small; a table spares the hashing for them.
        if (n >= 0 && n < kDirect) {
            std::optional<QByteArray>& slot = m_direct[std::size_t(n)];
            if (!slot)
                slot = name(n).toUtf8();
            return *slot;
        }
        auto it = m_names.find(n);
        if (it == m_names.end())
            it = m_names.emplace(n, name(n).toUtf8()).first;
        return it->second;
    }

private:
    static constexpr long kDirect = 128;
    std::array<std::optional<QByteArray>, kDirect> m_direct;
    std::unordered_map<long, QByteArray> m_names;
};

// One sheet of the row, beginning at column first; an absent sheet reads as all NULL, which writes
// the values of a new sheet.
void WriteSheet(CExportWriter& w, sqlite3_stmt* st, int first, const CTargetCatalog& targets,
                const CWeaponCatalog& weapons, CNames& targetNames, CNames& weaponNames,
                std::array<CNames, 6>& itemNames)
{
    int c = first;
    w.Time(DateOf(st, c++));
    w.Time(DateOf(st, c++));
    w.Text(targetNames.Get(LongOf(st, c++), [&](long n) { return targets.Name(n); }));
    w.Text(weaponNames.Get(LongOf(st, c++), [&](long n) { return weapons.Name(n); }));
    w.Number(LongOf(st, c++));
    WriteText(w, st, c++);
    w.Score(LongOf(st, c++));
    for (int i = 0; i < 16; ++i)
        WriteText(w, st, c++);
    const CItemNames::List lists[] = {CItemNames::Wetter,      CItemNames::Bewoelkung, CItemNames::Wind,
                                      CItemNames::Beleuchtung, CItemNames::Temperatur, CItemNames::Befinden};
    for (std::size_t i = 0; i < 6; ++i)
        w.Text(itemNames[i].Get(LongOf(st, c++), [&](long n) { return CItemNames::Name(lists[i], n); }));
}

// Writes the entries of keys, in that order, with their sheets. Its statement is gone when it returns,
// before the transaction it reads in ends.
CEntryExport::Result WriteRows(CExportWriter& w, sqlite3* db, const std::vector<qint64>& keys,
                               const CEntryExport::SOptions& options, qint64& nWritten)
{
    const CWholeFileCache cache(db);
    const CWeaponCatalog weapons(CWeapons::ListIn(db));
    const CTargetCatalog targets(CTargets::ListIn(db));
    CNames targetNames;
    CNames weaponNames;
    std::array<CNames, 6> itemNames;
    CNames kindNames;
    CNames kaliberNames;
    CStatement row(db, SelectSql());
    sqlite3_stmt* st = row.m_pStmt;
    const QByteArray keyList = KeyList(keys);
    if (sqlite3_bind_text(st, 1, keyList.constData(), int(keyList.size()), SQLITE_STATIC) != SQLITE_OK)
        CDaoWorkspace::ThrowError(sqlite3_errcode(db));

    if (!w.Begin())
        return CEntryExport::WriteFailed;
    std::size_t nNext = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // The rows come in the order of the list; an engine that walked them otherwise would make an
        // export in another order than the entry list's, so that is refused rather than written.
        const qint64 id = sqlite3_column_int64(st, 0);
        while (nNext < keys.size() && keys[nNext] != id)
            ++nNext;
        if (nNext == keys.size())
            throw CDaoException(
                CDaoException::InvalidOperation,
                QStringLiteral("Interner Fehler: Die Einträge kommen nicht in der Reihenfolge "
                               "der Liste."));
        ++nNext;
        const COleDateTime datum = DateOf(st, 1);
        if (options.range && !options.range->Contains(datum))
            continue;
        w.BeginRecord();
        w.Number(LongOf(st, 0));
        w.Date(datum);
        // The priority list shows the lines "1" to "5" for the stored 0 to 4; anything else is no choice.
        const long nPrio = LongOf(st, 2);
        if (nPrio >= 0 && nPrio <= 4)
            w.Number(nPrio + 1);
        else
            w.Empty();
        WriteText(w, st, 3);
        WriteText(w, st, 4);
        WriteText(w, st, 5);
        w.Score(LongOf(st, 6));
        for (int c = 7; c < kEntryFields; ++c)
            WriteText(w, st, c);
        long weaponOf[3];
        for (int position = 0; position < 3; ++position) {
            const int first = kEntryFields + position * kSheetFields;
            WriteSheet(w, st, first, targets, weapons, targetNames, weaponNames, itemNames);
            weaponOf[position] = LongOf(st, first + 3);
        }
        for (const long nWaffe : weaponOf) {
            w.Text(kindNames.Get(nWaffe, [&](long n) {
                const std::optional<CWeapons::EKind> kind = weapons.KindOf(n);
                return kind ? CWeapons::KindName(*kind) : QString();
            }));
            w.Text(kaliberNames.Get(nWaffe, [&](long n) { return weapons.Kaliber(n); }));
        }
        if (!w.EndRecord())
            return CEntryExport::WriteFailed;
        ++nWritten;
        if (options.progress && nWritten % 256 == 0 && !options.progress(nWritten))
            return CEntryExport::Cancelled;
    }
    if (rc != SQLITE_DONE)
        CDaoWorkspace::ThrowError(rc);
    if (!w.End())
        return CEntryExport::WriteFailed;
    return CEntryExport::Done;
}

} // namespace

QStringList CEntryExport::ColumnNames()
{
    QStringList names;
    for (const char* name : kEntryColumns)
        names << QString::fromUtf8(name);
    for (const char* position : kPositions)
        for (const char* name : kSheetColumns)
            names << QString::fromUtf8(position) + u' ' + QString::fromUtf8(name);
    for (const char* position : kPositions)
        for (const char* name : kWeaponColumns)
            names << QString::fromUtf8(position) + u' ' + QString::fromUtf8(name);
    return names;
}

CEntryExport::Result CEntryExport::Write(QIODevice& out, const SOptions& options, qint64& nWritten)
{
    nWritten = 0;
    CExportSet set(options.strPath);
    set.m_strFilter = options.strFilter;
    set.m_strSort = options.strSort;
    // Opens the log book the set names (a key that no entry has reads nothing), so that the keys, the
    // entries, their sheets and the names all come from one state of the file, read in one transaction.
    set.ReadRow(0);
    CDaoTransaction trans;
    // The order and the choice of the entry list, as keys; each entry is then read by its key with its
    // three sheets, so no record set loads columns (the pictures) an export does not write.
    std::vector<qint64> keys;
    set.ReadKeys(keys);
    CExportWriter w(out, options.format, ColumnNames());
    w.SetRawTexts(options.bRawTexts);
    const Result result = WriteRows(w, CDaoWorkspace::Handle(), keys, options, nWritten);
    // Ended, not rolled back, however the writing went: the export itself changed nothing, and
    // whatever the program wrote meanwhile (the progress lets events run) stays.
    trans.Commit();
    if (result == Done && options.progress)
        options.progress(nWritten);
    return result;
}
