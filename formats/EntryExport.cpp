#include "formats/EntryExport.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "formats/ExportWriter.h"
#include "logbook/ExportSet.h"
#include "logbook/ItemNames.h"
#include "logbook/LogbookSchema.h"
#include "logbook/SheetColumns.h"
#include "logbook/SheetKey.h"
#include "logbook/TargetCatalog.h"
#include "logbook/WeaponCatalog.h"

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

// What a reader needs beyond the weapon's name, per position after every older column, so that a
// reader of the earlier columns finds each where it was.
const char* const kWeaponColumns[] = {"Waffenart", "Kaliber"};

// The entry's columns in the order of the record, then the same columns of each sheet, the sheet at each
// position looked up by its key in the same step: one statement, one step per entry.
const char* const kEntrySelect =
    "SELECT f.ID, f.Datum, f.Prio, f.Veranstaltung, f.Anlage, f.Disziplin, f.Ergebnis, f.Koerpergewicht, "
    "f.Distanz, f.Schussrichtung, f.Bemerkung, f.Resultate";
constexpr int kEntryFields = 12;
constexpr int kSheetFields = CSheetColumns::Count;

// Walks the entries in the order of the keys bound to ?1 as a JSON list, each with its three sheets in
// the same row: one statement stepped once per entry, as the engine walks a sorted query. The list is
// the outer loop (CROSS JOIN keeps it there) and is walked in its order. A row is a sheet of the entry
// only as CSheetKey has it; an absent sheet reads as all NULL, which writes the values of a new sheet.
// After the sheets, whether each has shots kept (0 in a log book without the table).
QByteArray SelectSql(bool bShotsTable)
{
    QByteArray sql = kEntrySelect;
    const char* const alias[] = {"l", "s", "k"};
    for (const char* a : alias)
        sql += ", " + CSheetColumns::NameList(QByteArray(a) + '.');
    for (const char* a : alias)
        sql += bShotsTable ? QByteArray(", EXISTS(SELECT 1 FROM Schuesse WHERE Blatt = ") + a + ".ID)"
                           : QByteArray(", 0");
    sql += " FROM json_each(?1) o CROSS JOIN Formular f ON f.ID = o.value";
    for (int position = 0; position < CSheetKey::kPositionCount; ++position)
        sql += QByteArray(" LEFT JOIN Disziplin ") + alias[position] + " ON " +
               CSheetKey::SheetAtSql(alias[position], "f", position);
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

// The columns of a row as a record set reads them: an absent value is 0, the empty text or the null
// date. A column's value is taken once and its parts read from it: the statement is the export's own,
// stepped on this thread alone, so the connection's lock need not be taken again for each part.
void WriteText(CExportWriter& w, const CSqlStatement& st, int column)
{
    sqlite3_value* value = st.Value(column);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    w.Text(text ? QByteArrayView(text, sqlite3_value_bytes(value)) : QByteArrayView());
}

COleDateTime DateOf(const CSqlStatement& st, int column)
{
    sqlite3_value* value = st.Value(column);
    if (sqlite3_value_type(value) == SQLITE_NULL) {
        COleDateTime null;
        null.m_status = COleDateTime::null;
        return null;
    }
    return COleDateTime(sqlite3_value_double(value));
}

long LongOf(const CSqlStatement& st, int column)
{
    return long(st.Number(column));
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
        try {
            CSqlStatement st(m_db, sql);
            if (st.Step() == SQLITE_ROW)
                return st.Number(0);
        } catch (const CDaoException&) {
            // Without the figure the cache stays as it is.
        }
        return std::nullopt;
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

// The names of the numbers a sheet stores, from the log book's catalogs, each asked for once.
class CSheetNames
{
public:
    explicit CSheetNames(sqlite3* db) : m_weapons(CWeapons::ListIn(db)), m_targets(CTargets::ListIn(db)) {}

    QByteArrayView Target(long n)
    {
        return m_targetNames.Get(n, [&](long m) { return m_targets.Name(m); });
    }
    QByteArrayView Weapon(long n)
    {
        return m_weaponNames.Get(n, [&](long m) { return m_weapons.Name(m); });
    }
    QByteArrayView Item(std::size_t list, long n)
    {
        static const CItemNames::List s_lists[] = {CItemNames::Wetter,     CItemNames::Bewoelkung,
                                                   CItemNames::Wind,       CItemNames::Beleuchtung,
                                                   CItemNames::Temperatur, CItemNames::Befinden};
        return m_itemNames[list].Get(n, [&](long m) { return CItemNames::Name(s_lists[list], m); });
    }
    QByteArrayView Kind(long n)
    {
        return m_kindNames.Get(n, [&](long m) {
            const std::optional<CWeapons::EKind> kind = m_weapons.KindOf(m);
            return kind ? CWeapons::KindName(*kind) : QString();
        });
    }
    QByteArrayView Kaliber(long n)
    {
        return m_kaliberNames.Get(n, [&](long m) { return m_weapons.Kaliber(m); });
    }

private:
    const CWeaponCatalog m_weapons;
    const CTargetCatalog m_targets;
    CNames m_targetNames;
    CNames m_weaponNames;
    std::array<CNames, 6> m_itemNames;
    CNames m_kindNames;
    CNames m_kaliberNames;
};

// The sheet whose columns begin at first, in the order of CSheetColumns; gives the sheet's weapon number,
// empty when it was not shot. Item numbers are written as the names the shooter chose, the rest by the
// kind of its value. A sheet that was not shot (no shots, shot count and result 0) only carries the
// equipment along from the entry before: its equipment columns stay empty, so that no weapon shows on a
// day it was not shot.
std::optional<long> WriteSheet(CExportWriter& w, const CSqlStatement& st, int first, bool bShots,
                               CSheetNames& names)
{
    const bool bShot = bShots || LongOf(st, first + CSheetColumns::Schusszahl) != 0 ||
                       LongOf(st, first + CSheetColumns::Ergebnis) != 0;
    long nWaffe = 0;
    for (int i = 0; i < CSheetColumns::Count; ++i) {
        const int c = first + i;
        const auto column = CSheetColumns::EColumn(i);
        if (!bShot && CSheetColumns::Get(column).rule == CSheetColumns::ERule::Carry) {
            w.Empty();
            continue;
        }
        switch (column) {
        case CSheetColumns::Scheibe:
            w.Text(names.Target(LongOf(st, c)));
            break;
        case CSheetColumns::Waffe:
            nWaffe = LongOf(st, c);
            w.Text(names.Weapon(nWaffe));
            break;
        case CSheetColumns::Ergebnis:
            w.Score(LongOf(st, c));
            break;
        case CSheetColumns::Wetter:
        case CSheetColumns::Bewoelkung:
        case CSheetColumns::Wind:
        case CSheetColumns::Beleuchtung:
        case CSheetColumns::Temperatur:
        case CSheetColumns::Befinden:
            w.Text(names.Item(std::size_t(column - CSheetColumns::Wetter), LongOf(st, c)));
            break;
        default: {
            const CSheetColumns::Member& member = CSheetColumns::Get(column).member;
            if (std::holds_alternative<QString CRSDisziplin::*>(member))
                WriteText(w, st, c);
            else if (std::holds_alternative<long CRSDisziplin::*>(member))
                w.Number(LongOf(st, c));
            else
                w.Time(DateOf(st, c));
        }
        }
    }
    return bShot ? std::optional<long>(nWaffe) : std::nullopt;
}

void WriteEntry(CExportWriter& w, const CSqlStatement& st, const COleDateTime& datum)
{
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
}

// Writes the entries of keys, in that order, with their sheets. Its statement is gone when it returns,
// before the transaction it reads in ends.
CEntryExport::Result WriteRows(CExportWriter& w, sqlite3* db, const std::vector<qint64>& keys,
                               const CEntryExport::SOptions& options, qint64& nWritten)
{
    const CWholeFileCache cache(db);
    CSheetNames names(db);
    CSqlStatement st(db, SelectSql(CLogbookSchema::HasTable(db, "Schuesse")));
    st.BindUtf8(1, KeyList(keys));

    if (!w.Begin())
        return CEntryExport::WriteFailed;
    std::size_t nNext = 0;
    while (st.Step() == SQLITE_ROW) {
        // The rows come in the order of the list; an engine that walked them otherwise would make an
        // export in another order than the entry list's, so that is refused rather than written.
        const qint64 id = st.Number(0);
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
        WriteEntry(w, st, datum);
        std::optional<long> weaponOf[3];
        for (int position = 0; position < 3; ++position)
            weaponOf[position] =
                WriteSheet(w, st, kEntryFields + position * kSheetFields,
                           st.Number(kEntryFields + 3 * kSheetFields + position) != 0, names);
        for (const std::optional<long>& nWaffe : weaponOf) {
            if (!nWaffe) {
                w.Empty();
                w.Empty();
                continue;
            }
            w.Text(names.Kind(*nWaffe));
            w.Text(names.Kaliber(*nWaffe));
        }
        if (!w.EndRecord())
            return CEntryExport::WriteFailed;
        ++nWritten;
        if (options.progress && nWritten % 256 == 0 && !options.progress(nWritten))
            return CEntryExport::Cancelled;
    }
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
        for (const CSheetColumns::SColumn& column : CSheetColumns::All())
            names << QString::fromUtf8(position) + u' ' + QString::fromUtf8(column.heading);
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
