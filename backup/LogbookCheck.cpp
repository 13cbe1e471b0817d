#include "backup/LogbookCheck.h"

#include "dao/OleDateTime.h"
#include "logbook/RawLogbook.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <sqlite3.h>

namespace {

const char* const kPositionNames[] = {"Liegend", "Stehend", "Kniend"};

// Steps sql and hands every row to onRow. False with error when the engine fails on the way.
bool EachRow(const CRawLogbook& db, const char* sql, const std::function<void(sqlite3_stmt*)>& onRow,
             QString& error)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db.Handle(), sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            onRow(stmt);
    }
    if (rc != SQLITE_DONE)
        error = db.LastError();
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

QString Text(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// What is wrong with a stored date or time, or an empty text when nothing is. NULL is no date at all
// and allowed; a number must lie inside the calendar; anything else is no date.
QString DateProblem(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double value = sqlite3_column_double(stmt, column);
        if (COleDateTime(value).GetStatus() == COleDateTime::valid)
            return {};
        return QStringLiteral("liegt außerhalb des Kalenders (%1)").arg(value, 0, 'g', 17);
    }
    default:
        return QStringLiteral("ist kein Datum (\"%1\")").arg(Text(stmt, column).left(40));
    }
}

// The finding for a negative result, which no dialog can type; empty when the result is none.
QString ResultProblem(sqlite3_stmt* stmt, int column, const QString& what)
{
    const qint64 value = sqlite3_column_int64(stmt, column);
    return value < 0 ? QStringLiteral("%1: das Ergebnis ist negativ (%2).").arg(what).arg(value) : QString();
}

bool KeyFits(qint64 id)
{
    return id * 10 >= INT32_MIN && id * 10 + 2 <= INT32_MAX;
}

} // namespace

CLogbookCheck::Verdict CLogbookCheck::Run(const QString& path, SReport& report)
{
    CRawLogbook db;
    if (!db.Open(path, report.strError))
        return Unreadable;
    QString& error = report.strError;
    QStringList& findings = report.findings;

    // Everything below reads one state of the file, even while the program writes to it.
    if (sqlite3_exec(db.Handle(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = db.LastError();
        return Unreadable;
    }

    bool bRead = EachRow(
        db, "PRAGMA integrity_check",
        [&](sqlite3_stmt* stmt) {
            const QString line = Text(stmt, 0);
            if (line != QLatin1String("ok"))
                findings << QStringLiteral("Datenbank: %1").arg(line);
        },
        error);

    const auto entries = [&](sqlite3_stmt*) { ++report.nEntries; };
    bRead = bRead && EachRow(db, "SELECT 1 FROM Formular", entries, error);
    bRead = bRead && EachRow(
                         db, "SELECT 1 FROM Disziplin", [&](sqlite3_stmt*) { ++report.nSheets; }, error);

    // Entries: the key, the date, the result, and which of their sheets are missing. An entry whose key
    // cannot carry sheets is reported for its key only.
    bRead = bRead && EachRow(
                         db,
                         "SELECT f.ID, f.Datum, f.Ergebnis, "
                         "EXISTS(SELECT 1 FROM Disziplin d WHERE d.ID = f.ID * 10), "
                         "EXISTS(SELECT 1 FROM Disziplin d WHERE d.ID = f.ID * 10 + 1), "
                         "EXISTS(SELECT 1 FROM Disziplin d WHERE d.ID = f.ID * 10 + 2) "
                         "FROM Formular f ORDER BY f.ID",
                         [&](sqlite3_stmt* stmt) {
                             const qint64 id = sqlite3_column_int64(stmt, 0);
                             const QString entry = QStringLiteral("Eintrag %1").arg(id);
                             if (!KeyFits(id)) {
                                 findings << QStringLiteral("%1: der Schlüssel ist zu groß, die Blätter "
                                                            "(Schlüssel × 10 + 2) passen nicht in 32 Bit.")
                                                 .arg(entry);
                             } else {
                                 QStringList missing;
                                 for (int p = 0; p < 3; ++p)
                                     if (sqlite3_column_int(stmt, 3 + p) == 0)
                                         missing << QString::fromLatin1(kPositionNames[p]);
                                 if (!missing.isEmpty())
                                     findings << QStringLiteral("%1: %2 %3.")
                                                     .arg(entry,
                                                          missing.size() == 1
                                                              ? QStringLiteral("es fehlt das Blatt")
                                                              : QStringLiteral("es fehlen die Blätter"),
                                                          missing.join(QStringLiteral(", ")));
                             }
                             if (const QString problem = DateProblem(stmt, 1); !problem.isEmpty())
                                 findings << QStringLiteral("%1: das Datum %2.").arg(entry, problem);
                             if (const QString problem = ResultProblem(stmt, 2, entry); !problem.isEmpty())
                                 findings << problem;
                         },
                         error);

    // Sheets: their entry, their times, their result.
    bRead = bRead && EachRow(
                         db,
                         "SELECT d.ID, d.Uhrzeit, d.Dauer, d.Ergebnis, "
                         "d.ID >= 0 AND d.ID % 10 <= 2 AND "
                         "EXISTS(SELECT 1 FROM Formular f WHERE f.ID = d.ID / 10) "
                         "FROM Disziplin d ORDER BY d.ID",
                         [&](sqlite3_stmt* stmt) {
                             const qint64 id = sqlite3_column_int64(stmt, 0);
                             const QString sheet = QStringLiteral("Blatt %1").arg(id);
                             if (sqlite3_column_int(stmt, 4) == 0)
                                 findings << QStringLiteral("%1: es gehört zu keinem Eintrag.").arg(sheet);
                             if (const QString problem = DateProblem(stmt, 1); !problem.isEmpty())
                                 findings << QStringLiteral("%1: die Uhrzeit %2.").arg(sheet, problem);
                             if (const QString problem = DateProblem(stmt, 2); !problem.isEmpty())
                                 findings << QStringLiteral("%1: die Dauer %2.").arg(sheet, problem);
                             if (const QString problem = ResultProblem(stmt, 3, sheet); !problem.isEmpty())
                                 findings << problem;
                         },
                         error);

    // Series and shots: their sheet. A log book made before they were kept has no table for them.
    struct SOrphans
    {
        const char* table;
        const char* one;
        const char* many;
    };
    for (const SOrphans& kind : {SOrphans{"Serien", "1 Serie gehört", "%1 Serien gehören"},
                                 SOrphans{"Schuesse", "1 Schuss gehört", "%1 Schüsse gehören"}}) {
        bool bTable = false;
        const QByteArray look = QByteArray("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = '") +
                                kind.table + "' COLLATE NOCASE";
        bRead = bRead && EachRow(
                             db, look.constData(), [&](sqlite3_stmt*) { bTable = true; }, error);
        if (!bTable)
            continue;
        const QByteArray orphans = QByteArray("SELECT s.Blatt, COUNT(*) FROM ") + kind.table +
                                   " s WHERE NOT EXISTS(SELECT 1 FROM Disziplin d WHERE d.ID = s.Blatt) "
                                   "GROUP BY s.Blatt ORDER BY s.Blatt";
        bRead = bRead && EachRow(
                             db, orphans.constData(),
                             [&](sqlite3_stmt* stmt) {
                                 const qint64 nCount = sqlite3_column_int64(stmt, 1);
                                 findings << QStringLiteral("Blatt %1: es fehlt, doch %2 zu ihm.")
                                                 .arg(sqlite3_column_int64(stmt, 0))
                                                 .arg(nCount == 1 ? QString::fromUtf8(kind.one)
                                                                  : QString::fromUtf8(kind.many).arg(nCount));
                             },
                             error);
    }
    sqlite3_exec(db.Handle(), "COMMIT", nullptr, nullptr, nullptr);

    if (!bRead) {
        // The engine gave up part of the way: what was found so far stands, and the rest is a finding
        // of its own, since the file could be opened but not read through.
        findings << QStringLiteral("Datenbank: nicht alles konnte gelesen werden: %1").arg(error);
        error.clear();
    }
    return findings.isEmpty() ? Sound : Findings;
}
