#include "backup/LogbookCheck.h"

#include "analysis/SheetScore.h"
#include "analysis/TargetGeometry.h"
#include "dao/DaoException.h"
#include "dao/OleDateTime.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RawLogbook.h"
#include "logbook/SheetKey.h"
#include "logbook/SheetShots.h"
#include "logbook/TargetCatalog.h"
#include "logbook/Targets.h"

#include <QByteArray>
#include <QLocale>
#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sqlite3.h>

namespace {

const char* const kPositionNames[] = {"Liegend", "Stehend", "Kniend"};

// Runs read; false with error when the engine fails on the way. The connection's own account names the
// file as it was given.
bool Reads(const CRawLogbook& db, const std::function<void()>& read, QString& error)
{
    try {
        read();
        return true;
    } catch (const CDaoException&) {
        error = db.LastError();
        return false;
    }
}

// Steps sql and hands every row to onRow. False with error when the engine fails on the way.
bool EachRow(const CRawLogbook& db, const QByteArray& sql,
             const std::function<void(const CSqlStatement&)>& onRow, QString& error)
{
    return Reads(
        db,
        [&] {
            CSqlStatement stmt(db.Handle(), sql);
            while (stmt.Step() == SQLITE_ROW)
                onRow(stmt);
        },
        error);
}

// What is wrong with a stored date or time, or an empty text when nothing is. NULL is no date at all
// and allowed; a number must lie inside the calendar; anything else is no date.
QString DateProblem(const CSqlStatement& stmt, int column)
{
    switch (stmt.Type(column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const double value = stmt.Double(column);
        if (COleDateTime(value).GetStatus() == COleDateTime::valid)
            return {};
        return QStringLiteral("liegt außerhalb des Kalenders (%1)").arg(value, 0, 'g', 17);
    }
    default:
        return QStringLiteral("ist kein Datum (\"%1\")").arg(stmt.Text(column).left(40));
    }
}

// The finding for a negative result, which no dialog can type; empty when the result is none.
QString ResultProblem(const CSqlStatement& stmt, int column, const QString& what)
{
    const qint64 value = stmt.Number(column);
    return value < 0 ? QStringLiteral("%1: das Ergebnis ist negativ (%2).").arg(what).arg(value) : QString();
}

} // namespace

CLogbookCheck::Verdict CLogbookCheck::Run(const QString& path, SReport& report)
{
    CRawLogbook db;
    if (!db.Open(path, report.strError)) {
        // The engine looked at the file and found it no log book it can work with: that is damage of
        // the file. Anything else kept the file from being looked at.
        const int rc = db.OpenError() & 0xff;
        if (rc != SQLITE_NOTADB && rc != SQLITE_CORRUPT)
            return Unreadable;
        report.damage << report.strError;
        report.strError.clear();
        return Damaged;
    }
    report.bOpened = true;
    QString error;
    QStringList& findings = report.findings;

    // Everything below reads one state of the file, even while the program writes to it.
    if (sqlite3_exec(db.Handle(), "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        report.strError = db.LastError();
        return Unreadable;
    }

    bool bRead = EachRow(
        db, "PRAGMA integrity_check",
        [&](const CSqlStatement& stmt) {
            const QString line = stmt.Text(0);
            if (line != QLatin1String("ok"))
                report.damage << QStringLiteral("Datenbank: %1").arg(line);
        },
        error);

    bRead =
        bRead && EachRow(
                     db, "SELECT 1 FROM Formular", [&](const CSqlStatement&) { ++report.nEntries; }, error);
    bRead =
        bRead && EachRow(
                     db, "SELECT 1 FROM Disziplin", [&](const CSqlStatement&) { ++report.nSheets; }, error);

    // Entries: the key, the date, the result, and which of their sheets are missing. An entry whose key
    // cannot carry sheets (negative, or too large for their keys) is reported for its key only.
    const auto checkEntry = [&](const CSqlStatement& stmt) {
        const qint64 id = stmt.Number(0);
        const QString entry = QStringLiteral("Eintrag %1").arg(id);
        if (id < 0) {
            findings << QStringLiteral(
                            "%1: der Schlüssel ist negativ, Blätter gibt es nur zu Schlüsseln ab 0.")
                            .arg(entry);
        } else if (!CSheetKey::Fits(id)) {
            findings << QStringLiteral(
                            "%1: der Schlüssel ist zu groß, die Blätter (Schlüssel × 10 + 2) passen "
                            "nicht in 32 Bit.")
                            .arg(entry);
        } else {
            QStringList missing;
            for (int p = 0; p < CSheetKey::kPositionCount; ++p)
                if (stmt.Number(3 + p) == 0)
                    missing << QString::fromLatin1(kPositionNames[p]);
            if (!missing.isEmpty())
                findings << QStringLiteral("%1: %2 %3.")
                                .arg(entry,
                                     missing.size() == 1 ? QStringLiteral("es fehlt das Blatt")
                                                         : QStringLiteral("es fehlen die Blätter"),
                                     missing.join(QStringLiteral(", ")));
        }
        if (const QString problem = DateProblem(stmt, 1); !problem.isEmpty())
            findings << QStringLiteral("%1: das Datum %2.").arg(entry, problem);
        if (const QString problem = ResultProblem(stmt, 2, entry); !problem.isEmpty())
            findings << problem;
    };
    QByteArray entrySql = "SELECT f.ID, f.Datum, f.Ergebnis";
    for (int p = 0; p < CSheetKey::kPositionCount; ++p)
        entrySql += ", EXISTS(SELECT 1 FROM Disziplin d WHERE " + CSheetKey::SheetAtSql("d", "f", p) + ')';
    entrySql += " FROM Formular f ORDER BY f.ID";
    bRead = bRead && EachRow(db, entrySql, checkEntry, error);

    // Sheets: their entry, their times, their result.
    const auto checkSheet = [&](const CSqlStatement& stmt) {
        const QString sheet = QStringLiteral("Blatt %1").arg(stmt.Number(0));
        if (stmt.Number(4) == 0)
            findings << QStringLiteral("%1: es gehört zu keinem Eintrag.").arg(sheet);
        if (const QString problem = DateProblem(stmt, 1); !problem.isEmpty())
            findings << QStringLiteral("%1: die Uhrzeit %2.").arg(sheet, problem);
        if (const QString problem = DateProblem(stmt, 2); !problem.isEmpty())
            findings << QStringLiteral("%1: die Dauer %2.").arg(sheet, problem);
        if (const QString problem = ResultProblem(stmt, 3, sheet); !problem.isEmpty())
            findings << problem;
    };
    const QByteArray sheetSql =
        "SELECT d.ID, d.Uhrzeit, d.Dauer, d.Ergebnis, EXISTS(SELECT 1 FROM Formular f WHERE " +
        CSheetKey::EntryOfSql("d", "f") + ") FROM Disziplin d ORDER BY d.ID";
    bRead = bRead && EachRow(db, sheetSql, checkSheet, error);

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
        bRead = bRead && Reads(
                             db, [&] { bTable = CLogbookSchema::HasTable(db.Handle(), kind.table); }, error);
        if (!bTable)
            continue;
        const QByteArray orphans = QByteArray("SELECT s.Blatt, COUNT(*) FROM ") + kind.table +
                                   " s WHERE NOT EXISTS(SELECT 1 FROM Disziplin d WHERE d.ID = s.Blatt) "
                                   "GROUP BY s.Blatt ORDER BY s.Blatt";
        const auto orphan = [&](const CSqlStatement& stmt) {
            const qint64 nCount = stmt.Number(1);
            findings << QStringLiteral("Blatt %1: es fehlt, doch %2 zu ihm.")
                            .arg(stmt.Number(0))
                            .arg(nCount == 1 ? QString::fromUtf8(kind.one)
                                             : QString::fromUtf8(kind.many).arg(nCount));
        };
        bRead = bRead && EachRow(db, orphans, orphan, error);
    }
    // Sheets with shots: every reader takes what the sheet keeps, so where that is not what its shots
    // give (an older log book, another program's rows) the shooter learns it here, shot by shot.
    bool bShots = false;
    bRead = bRead && Reads(
                         db, [&] { bShots = CLogbookSchema::HasTable(db.Handle(), "Schuesse"); }, error);
    if (bShots) {
        bool bOwnTargets = false;
        bRead =
            bRead && Reads(
                         db, [&] { bOwnTargets = CLogbookSchema::HasTable(db.Handle(), "Scheiben"); }, error);
        CTargetCatalog catalog;
        bRead = bRead && (!bOwnTargets ||
                          Reads(
                              db, [&] { catalog = CTargetCatalog(CTargets::ListIn(db.Handle())); }, error));
        std::map<qint64, std::optional<CTargetGeometry::STarget>> geometries;
        struct SSheet
        {
            qint64 nKey = 0;
            qint64 nScheibe = 0;
            qint64 nErgebnis = 0;
            qint64 nSchusszahl = 0;
            CSheetShots::SShots shots;
        };
        std::optional<SSheet> sheet;
        const auto finish = [&] {
            if (!sheet)
                return;
            auto it = geometries.find(sheet->nScheibe);
            if (it == geometries.end())
                it = geometries
                         .emplace(sheet->nScheibe,
                                  CTargetGeometry::ForSheet(
                                      long(std::clamp<qint64>(sheet->nScheibe, LONG_MIN, LONG_MAX)), catalog))
                         .first;
            const int nPosition = sheet->nKey >= 0 ? CSheetKey::PositionOf(sheet->nKey) : -1;
            const QString where = nPosition >= 0 && nPosition < CSheetKey::kPositionCount
                                      ? QStringLiteral("Eintrag %1, %2")
                                            .arg(sheet->nKey / 10)
                                            .arg(QString::fromLatin1(kPositionNames[nPosition]))
                                      : QStringLiteral("Blatt %1").arg(sheet->nKey);
            const QStringList found =
                CSheetScore::Findings(sheet->shots, it->second ? &*it->second : nullptr,
                                      long(std::clamp<qint64>(sheet->nErgebnis, LONG_MIN, LONG_MAX)),
                                      long(std::clamp<qint64>(sheet->nSchusszahl, LONG_MIN, LONG_MAX)));
            for (const QString& line : found)
                findings << QStringLiteral("%1: %2").arg(where, line);
        };
        const auto checkShot = [&](const CSqlStatement& stmt) {
            const qint64 nKey = stmt.Number(0);
            if (!sheet || sheet->nKey != nKey) {
                finish();
                sheet = SSheet{nKey, stmt.Number(6), stmt.Number(7), stmt.Number(8), {}};
            }
            sheet->shots.shots << CSheetShots::FromRow(stmt.Number(1), stmt.Number(2), stmt.Number(3),
                                                       stmt.Optional(4), stmt.Optional(5));
        };
        bRead = bRead && EachRow(db,
                                 "SELECT s.Blatt, s.Serie, s.Probe, s.Wert, s.X, s.Y, d.Scheibe, d.Ergebnis, "
                                 "d.Schusszahl FROM Schuesse s JOIN Disziplin d ON d.ID = s.Blatt "
                                 "ORDER BY s.Blatt, s.Nummer",
                                 checkShot, error);
        finish();
    }
    // Own targets: a length beyond what a target can measure is not scored with; the shooter should
    // know which target it is and mend it.
    bool bTargets = false;
    bRead = bRead && Reads(
                         db, [&] { bTargets = CLogbookSchema::HasTable(db.Handle(), "Scheiben"); }, error);
    if (bTargets) {
        static const char* const kLengths[] = {"Ringbreite", "Zehnerring", "Ring1", "Innenzehn", "Geschoss"};
        QByteArray sql = "SELECT Nummer, Name";
        for (const char* column : kLengths)
            sql += QByteArray(", ") + column;
        sql += " FROM Scheiben ORDER BY Nummer";
        QLocale millimetres(QLocale::German);
        millimetres.setNumberOptions(QLocale::OmitGroupSeparator);
        const auto checkTarget = [&](const CSqlStatement& stmt) {
            for (int c = 0; c < int(std::size(kLengths)); ++c) {
                const qint64 length = stmt.Number(2 + c);
                if (!CTargets::LengthWithinBound(length))
                    findings << QStringLiteral(
                                    "Scheibe %1 (\"%2\"): [%3] ist %4 mm lang, mehr als %5 mm; mit "
                                    "dieser Scheibe wird nicht gewertet.")
                                    .arg(QString::number(stmt.Number(0)), stmt.Text(1),
                                         QString::fromLatin1(kLengths[c]),
                                         millimetres.toString(double(length) / 100, 'f',
                                                              length % 100 == 0 ? 0 : 2),
                                         QString::number(CTargets::kMaxLength / 100));
            }
        };
        bRead = bRead && EachRow(db, sql, checkTarget, error);
    }
    sqlite3_exec(db.Handle(), "COMMIT", nullptr, nullptr, nullptr);

    if (!bRead) {
        // The engine gave up part of the way: what was found so far stands, and the file is damaged,
        // since it could be opened but not read through.
        report.damage << QStringLiteral("Datenbank: nicht alles konnte gelesen werden: %1").arg(error);
    }
    if (!report.damage.isEmpty())
        return Damaged;
    return findings.isEmpty() ? Sound : Findings;
}
