// The evaluation's figures over 100,000 entries with their three sheets, through the program's reader
// and statistics, against one raw SQLite query that reads the same columns in the same order and only
// adds up the results. Then zielheft-tool auswertung's path: a search as the export takes it, the figures
// and their JSON, against the raw query with the same condition.
#include "BenchLogbook.h"
#include "BenchRegistry.h"

#include "analysis/EvaluationStatistics.h"
#include "analysis/FiguresText.h"
#include "dao/JetFunctions.h"
#include "formats/FiguresExport.h"

#include <QBuffer>
#include <sqlite3.h>
#include <string>

namespace {

constexpr int kEntries = 100000;

void EvaluationProgram(benchmark::State& state)
{
    CBenchLogbook::Enter(kEntries);
    int nCount = 0;
    for (auto _ : state) {
        const CEvaluationStatistics::SResult result =
            CEvaluationStatistics::Compute({}, CEvaluationStatistics::AlleStellungen);
        nCount = result.all.nCount;
        benchmark::DoNotOptimize(result.all.dMean);
    }
    state.counters["results"] = nCount;
}

// The floor of both: the entries with their sheets in the reader's order, every column the figures
// use read once, with the condition where (empty: all entries).
void ReadEntriesFloor(benchmark::State& state, const char* where)
{
    sqlite3* db = CBenchLogbook::OpenRaw(kEntries);
    RegisterJetFunctions(db);
    const std::string sql =
        std::string(
            "SELECT f.ID, f.Datum, f.Veranstaltung, f.Anlage, f.Disziplin, f.Ergebnis, d.ID, d.Ergebnis, "
            "d.Schusszahl, d.Scheibe, d.Waffe, d.Wetter, d.Bewoelkung, d.Wind, d.Beleuchtung, d.Temperatur, "
            "d.Befinden, d.Munition FROM Formular f NOT INDEXED LEFT JOIN Disziplin d ON d.ID BETWEEN "
            "f.ID * 10 AND f.ID * 10 + 2 ") +
        where + " ORDER BY f.ID, d.ID";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        double dSum = 0;
        sqlite3_int64 nBytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            dSum += sqlite3_column_double(stmt, 1) + double(sqlite3_column_int64(stmt, 5));
            for (int c : {2, 3, 4, 17})
                nBytes += sqlite3_column_bytes(stmt, c);
            for (int c = 6; c <= 16; ++c)
                dSum += double(sqlite3_column_int64(stmt, c));
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(dSum);
        benchmark::DoNotOptimize(nBytes);
    }
    sqlite3_close(db);
}

void EvaluationFloor(benchmark::State& state)
{
    ReadEntriesFloor(state, "");
}

// The search of the command line names the entry's columns, so the reader asks it of the entries alone.
const QString kSearch = QStringLiteral("[Veranstaltung] Like 'Training*'");

void AuswertungToolProgram(benchmark::State& state)
{
    CBenchLogbook::Enter(kEntries);
    CEntryRowReader::SFilter filter;
    filter.strCriteria = kSearch;
    qint64 nBytes = 0;
    for (auto _ : state) {
        const CEvaluationStatistics::SResult result =
            CEvaluationStatistics::Compute(filter, CEvaluationStatistics::AlleStellungen);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        CFiguresExport::Write(out, CFiguresExport::Json, result);
        nBytes = out.size();
        benchmark::DoNotOptimize(nBytes);
    }
    state.counters["bytes"] = double(nBytes);
}

void AuswertungToolFloor(benchmark::State& state)
{
    ReadEntriesFloor(state, "WHERE jet_like(f.Veranstaltung, 'Training*')");
}

} // namespace

ZIELHEFT_COMPARISON(evaluation_100k, EvaluationProgram, EvaluationFloor);
ZIELHEFT_COMPARISON(auswertung_tool_100k, AuswertungToolProgram, AuswertungToolFloor);
