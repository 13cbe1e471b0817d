// The record sets against raw SQLite: a walk in date order, a walk in German text order and a walk
// through Like filters, over 100,000 entries.
#include "BenchLogbook.h"
#include "BenchRegistry.h"

#include "logbook/CompleteSet.h"

#include <sqlite3.h>

namespace {

constexpr int kEntries = 100000;

// The sixteen columns of an entry, in the order the record set binds them.
const char* const kColumns =
    "ID, Veranstaltung, Disziplin, Anlage, Datum, Koerpergewicht, Bemerkung, Resultate, "
    "Schussrichtung, Distanz, Ergebnis, Bedingung, Liegend, Stehend, Kniend, Prio";

// Opens the set with filter and sort and walks it to its end, as the entry list does.
void WalkProgram(benchmark::State& state, const char* filter, const char* sort)
{
    CBenchLogbook::Enter(kEntries);
    CCompleteSet set;
    set.m_strFilter = QString::fromUtf8(filter);
    set.m_strSort = QString::fromUtf8(sort);
    long rows = 0;
    for (auto _ : state) {
        set.Open();
        rows = 0;
        for (; !set.IsEOF(); set.MoveNext()) {
            benchmark::DoNotOptimize(set.m_ID);
            ++rows;
        }
        set.Close();
    }
    state.counters["rows"] = double(rows);
}

// Steps sql with the C API and reads every column in its own type, as the record set must.
void WalkFloor(benchmark::State& state, const std::string& sql, const std::vector<std::string>& binds = {})
{
    sqlite3* db = CBenchLogbook::OpenRaw(kEntries);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    long rows = 0;
    for (auto _ : state) {
        sqlite3_reset(stmt);
        for (std::size_t i = 0; i < binds.size(); ++i)
            sqlite3_bind_text(stmt, int(i + 1), binds[i].c_str(), -1, SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int n = sqlite3_column_count(stmt);
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(stmt, c));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
                    break;
                case SQLITE_BLOB:
                    benchmark::DoNotOptimize(sqlite3_column_blob(stmt, c));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
                    break;
                default:
                    break;
                }
            }
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

std::string Select(const char* rest)
{
    return std::string("SELECT rowid, ") + kColumns + " FROM Formular " + rest;
}

void WalkByDateProgram(benchmark::State& state)
{
    WalkProgram(state, "", "[Datum] DESC");
}

void WalkByDateFloor(benchmark::State& state)
{
    WalkFloor(state, Select("ORDER BY Datum DESC, rowid DESC"));
}

void SortByVeranstaltungProgram(benchmark::State& state)
{
    WalkProgram(state, "", "[Veranstaltung]");
}

void SortByVeranstaltungFloor(benchmark::State& state)
{
    WalkFloor(state, Select("ORDER BY Veranstaltung COLLATE NOCASE"));
}

void LikeFilterProgram(benchmark::State& state)
{
    WalkProgram(state, "[Veranstaltung] Like '*meister*' AND [Anlage] Like 'S?hützenhaus*'", "");
}

void LikeFilterFloor(benchmark::State& state)
{
    WalkFloor(state, Select("WHERE Veranstaltung LIKE ? AND Anlage LIKE ?"), {"%meister%", "S_hützenhaus%"});
}

} // namespace

ZIELHEFT_COMPARISON(walk_by_date_100k, WalkByDateProgram, WalkByDateFloor);
ZIELHEFT_COMPARISON(sort_by_veranstaltung_100k, SortByVeranstaltungProgram, SortByVeranstaltungFloor);
ZIELHEFT_COMPARISON(like_filter_100k, LikeFilterProgram, LikeFilterFloor);
