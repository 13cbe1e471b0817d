// The proof of training over 100,000 entries with their sheets: the program reads the period's entries
// through its reader and works out the verdict, against one raw SQLite query over the same range that
// reads the same columns and nothing more.
//
// proof_100k: all 100,000 entries lie in the 24 months of the keeping rule, the worst case a log book
// can put before the dialog. proof_100k_spread: the same log book as the other comparisons (1995 to
// 2024), where the 24 months hold a fifteenth of the entries.
#include "BenchLogbook.h"
#include "BenchRegistry.h"

#include "analysis/TrainingProof.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

constexpr int kEntries = 100000;
const QDate s_oleBase(1899, 12, 30);
const QDate s_stichtag(2024, 11, 15); // keeping: 01.11.2022 to 31.10.2024

// A copy of the 100,000-entry log book whose dates all fall into the period, one folder per run.
QString InPeriodPath()
{
    static QTemporaryDir s_dir(QDir::tempPath() + QStringLiteral("/zielheft-proof-XXXXXX"));
    const QString path = s_dir.filePath(QStringLiteral("Zheft.mdb"));
    if (!QFile::exists(path)) {
        QFile::copy(QDir(CBenchLogbook::Folder(kEntries)).filePath(QStringLiteral("Zheft.mdb")), path);
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        const QDate first = CTrainingProof::PeriodFirst(CTrainingProof::Besitz, s_stichtag);
        const QByteArray sql = QStringLiteral("UPDATE Formular SET Datum = %1 + ID % %2")
                                   .arg(s_oleBase.daysTo(first))
                                   .arg(first.daysTo(CTrainingProof::PeriodLast(s_stichtag)) + 1)
                                   .toUtf8();
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    return path;
}

QString SpreadPath()
{
    return QDir(CBenchLogbook::Folder(kEntries)).filePath(QStringLiteral("Zheft.mdb"));
}

void ProofProgram(benchmark::State& state, const QString& path)
{
    int nTrainings = 0;
    for (auto _ : state) {
        const CTrainingProof::SResult result =
            CTrainingProof::Read(CTrainingProof::Besitz, s_stichtag, CTrainingProof::DefaultWeapons(), path);
        nTrainings = result.nTrainings;
        benchmark::DoNotOptimize(result.bErfuellt);
    }
    state.counters["trainings"] = double(nTrainings);
}

// The reader's query over the period, stepped with the C API, every column read in its own type.
void ProofFloor(benchmark::State& state, const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the log book");
        sqlite3_close(db);
        return;
    }
    const char* sql =
        "SELECT f.ID, f.Datum, f.Veranstaltung, f.Anlage, f.Disziplin, f.Ergebnis, d.ID, d.Ergebnis, "
        "d.Schusszahl, d.Scheibe, d.Waffe, d.Wetter, d.Bewoelkung, d.Wind, d.Beleuchtung, d.Temperatur, "
        "d.Befinden FROM Formular f LEFT JOIN Disziplin d ON d.ID BETWEEN f.ID * 10 AND f.ID * 10 + 2 "
        "WHERE f.Datum <> 0 AND f.Datum >= ?1 AND f.Datum < ?2 ORDER BY f.Datum, f.ID, d.ID";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const QDate first = CTrainingProof::PeriodFirst(CTrainingProof::Besitz, s_stichtag);
    const QDate last = CTrainingProof::PeriodLast(s_stichtag);
    long rows = 0;
    for (auto _ : state) {
        sqlite3_reset(stmt);
        sqlite3_bind_double(stmt, 1, double(s_oleBase.daysTo(first)));
        sqlite3_bind_double(stmt, 2, double(s_oleBase.daysTo(last) + 1));
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 1));
            for (int c = 2; c <= 4; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            for (int c = 5; c <= 16; ++c)
                benchmark::DoNotOptimize(sqlite3_column_int64(stmt, c));
            ++rows;
        }
    }
    state.counters["rows"] = double(rows);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void InPeriodProgram(benchmark::State& state)
{
    ProofProgram(state, InPeriodPath());
}

void InPeriodFloor(benchmark::State& state)
{
    ProofFloor(state, InPeriodPath());
}

void SpreadProgram(benchmark::State& state)
{
    ProofProgram(state, SpreadPath());
}

void SpreadFloor(benchmark::State& state)
{
    ProofFloor(state, SpreadPath());
}

} // namespace

ZIELHEFT_COMPARISON(proof_100k, InPeriodProgram, InPeriodFloor);
ZIELHEFT_COMPARISON(proof_100k_spread, SpreadProgram, SpreadFloor);
