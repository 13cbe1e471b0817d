// Deleting one entry with its three sheets from a log book of 100,000 entries, the way the delete
// command works through the record sets, against the same rows deleted by key with raw SQLite.
#include "BenchLogbook.h"
#include "BenchRegistry.h"
#include "dao/DaoTransaction.h"
#include "logbook/CompleteSet.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// A log book of its own, as the comparison removes entries from it.
constexpr int kEntries = 100001;

// Program and floor take turns on the entries, so neither deletes a row the other has taken.
long s_nNextEntry = 0;

// The first entry still there. A log book kept in ZIELHEFT_BENCH_DIR loses entries with every run; it
// starts afresh once a twentieth of them is gone, so that every run deletes entries that exist from a
// log book of nearly the size the name says.
long FirstEntry()
{
    if (s_nNextEntry > 0)
        return s_nNextEntry;
    for (int nTry = 0; nTry < 2; ++nTry) {
        sqlite3* db = CBenchLogbook::OpenRaw(kEntries);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT MIN(ID), COUNT(*) FROM Formular", -1, &st, nullptr);
        sqlite3_step(st);
        const long nFirst = long(sqlite3_column_int64(st, 0));
        const long nCount = long(sqlite3_column_int64(st, 1));
        sqlite3_finalize(st);
        sqlite3_close(db);
        if (nCount >= kEntries - kEntries / 20) {
            s_nNextEntry = nFirst;
            return s_nNextEntry;
        }
        QFile::remove(CBenchLogbook::Folder(kEntries) + QStringLiteral("/Zheft.mdb"));
    }
    s_nNextEntry = 1;
    return s_nNextEntry;
}

void DeleteProgram(benchmark::State& state)
{
    FirstEntry();
    CBenchLogbook::Enter(kEntries);
    CCompleteSet set;
    set.m_strSort = QStringLiteral("[Datum] DESC"); // the delete list is sorted, as the index list is
    CRSDisziplin rs;
    for (auto _ : state) {
        const long nEntry = s_nNextEntry++;
        if (!set.IsOpen())
            set.Open();
        CDaoTransaction trans;
        if (set.FindFirst(QStringLiteral("[ID] = %1").arg(nEntry))) {
            set.Delete();
            set.MoveFirst();
        }
        DeleteSheets(rs, nEntry);
        trans.Commit();
    }
}

void DeleteFloor(benchmark::State& state)
{
    FirstEntry();
    sqlite3* db = CBenchLogbook::OpenRaw(kEntries);
    sqlite3_stmt* entry = nullptr;
    sqlite3_stmt* sheets = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM Formular WHERE ID = ?", -1, &entry, nullptr);
    sqlite3_prepare_v2(db, "DELETE FROM Disziplin WHERE ID BETWEEN ?1 * 10 AND ?1 * 10 + 2", -1, &sheets,
                       nullptr);
    for (auto _ : state) {
        const long nEntry = s_nNextEntry++;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_int64(entry, 1, nEntry);
        sqlite3_step(entry);
        sqlite3_reset(entry);
        sqlite3_bind_int64(sheets, 1, nEntry);
        sqlite3_step(sheets);
        sqlite3_reset(sheets);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(entry);
    sqlite3_finalize(sheets);
    sqlite3_close(db);
}

} // namespace

ZIELHEFT_COMPARISON(delete_entry_100k, DeleteProgram, DeleteFloor);
