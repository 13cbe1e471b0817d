// The evaluation of series and shots over 100,000 entries with 60 shots on one sheet each, through the
// program's reader and figures, against one raw SQLite query that reads the same shots and only adds
// up their columns.
#include "BenchLogbook.h"
#include "BenchRegistry.h"

#include "analysis/ShotEvaluation.h"

#include <sqlite3.h>

namespace {

constexpr int kEntries = 100000;
constexpr int kShots = 60;

void ShotEvaluationProgram(benchmark::State& state)
{
    CBenchLogbook::Enter(kEntries, kShots);
    size_t nShots = 0;
    size_t nPoints = 0;
    for (auto _ : state) {
        const CShotEvaluation::SResult result =
            CShotEvaluation::Compute({}, CEvaluationStatistics::AlleStellungen);
        nShots = result.shots.size();
        nPoints = result.points.size();
        benchmark::DoNotOptimize(result.place.dGroupSize);
    }
    state.counters["shots"] = double(nShots);
    state.counters["points"] = double(nPoints);
}

void ShotEvaluationFloor(benchmark::State& state)
{
    // Opened as the program opens its own reading connection: read-only and without the engine's
    // locks, which only one thread needs.
    sqlite3* db = nullptr;
    sqlite3_open_v2(
        (CBenchLogbook::Folder(kEntries, kShots) + QStringLiteral("/Zheft.mdb")).toUtf8().constData(), &db,
        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const char* sql = "SELECT Blatt, Serie, Probe, Wert, X, Y FROM Schuesse";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_int64 nSum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < 6; ++c)
                nSum += sqlite3_column_int64(stmt, c);
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(nSum);
    }
    sqlite3_close(db);
}

} // namespace

ZIELHEFT_COMPARISON(shots_evaluation_100k, ShotEvaluationProgram, ShotEvaluationFloor);
