// Deleting one entry with its three sheets from a log book of 100,000 entries, the way the delete
// command works through the record sets, against the same rows deleted by key with raw SQLite.
#include "BenchLogbook.h"
#include "BenchRegistry.h"
#include "dao/DaoTransaction.h"
#include "logbook/CompleteSet.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"

#include <sqlite3.h>

namespace {

// A log book of its own, as the comparison removes entries from it.
constexpr int kEntries = 100001;

// Program and floor take turns on the entries, so neither deletes a row the other has taken.
long s_nNextEntry = 1;

void DeleteProgram(benchmark::State& state)
{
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
