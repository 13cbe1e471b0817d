#include "backup/LogbookRestore.h"

#include "backup/BackupFolder.h"
#include "backup/JournalGuard.h"
#include "dao/DaoException.h"
#include "dao/PlainFile.h"
#include "logbook/RawLogbook.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sqlite3.h>

namespace {

// How long readers of the log book are waited for before its content is replaced, and how long a
// writer of a damaged log book before its bytes are kept.
constexpr int kPatienceMs = 10000;

// Keeps the bytes of a damaged log book at savedAs, under an exclusive lock of the engine when it can
// take one, so that no other program writes while the bytes are read. A file too damaged for the
// engine to lock cannot be written by any other program either.
bool KeepDamagedBytes(const QString& logbook, const QString& savedAs, QString& error)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(logbook.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kPatienceMs);
        rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    const int code = db ? sqlite3_extended_errcode(db) & 0xff : rc;
    if (rc != SQLITE_OK && (code == SQLITE_BUSY || code == SQLITE_LOCKED)) {
        sqlite3_close(db);
        error = QStringLiteral("Das beschädigte Schießbuch \"%1\" wird gerade von einem anderen Programm "
                               "geschrieben. Bitte das andere Programm beenden und es noch einmal versuchen; "
                               "das Schießbuch bleibt unverändert.")
                    .arg(logbook);
        return false;
    }
    const bool bCopied = QFile::copy(logbook, savedAs);
    sqlite3_close(db);
    if (!bCopied) {
        QFile::remove(savedAs);
        error =
            QStringLiteral("Das beschädigte Schießbuch \"%1\" kann nicht als \"%2\" aufbewahrt werden; es "
                           "wird darum nicht ersetzt und bleibt unverändert.")
                .arg(logbook, savedAs);
        return false;
    }
    return true;
}

// Puts the file at partial in the place of target, replacing it.
bool Replace(const QString& partial, const QString& target)
{
    return ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) == 0;
}

} // namespace

CLogbookRestore::Outcome CLogbookRestore::Examine(const QString& logbookPath, const QString& backupPath,
                                                  CLogbookCheck::SReport& report, QString& error)
{
    const QString logbook = QFileInfo(logbookPath).absoluteFilePath();
    const QString backup = QFileInfo(backupPath).absoluteFilePath();
    const QFileInfo backupInfo(backup);
    if (backupInfo.exists() && backupInfo.canonicalFilePath() == QFileInfo(logbook).canonicalFilePath()) {
        error = QStringLiteral("Die Sicherung \"%1\" ist das Schießbuch selbst; es bleibt unverändert.")
                    .arg(backup);
        return Refused;
    }
    switch (CLogbookCheck::Run(backup, report)) {
    case CLogbookCheck::Unreadable:
        error =
            QStringLiteral("Die Sicherung kann nicht gelesen werden: %1 Das Schießbuch bleibt unverändert.")
                .arg(report.strError);
        return Refused;
    case CLogbookCheck::Damaged:
        error = QStringLiteral("Die Sicherung \"%1\" ist beschädigt und wird nicht zurückgespielt; das "
                               "Schießbuch bleibt unverändert.")
                    .arg(backup);
        return Refused;
    case CLogbookCheck::Findings:
        error = QStringLiteral("Die Sicherung \"%1\" hat %2 Befund(e), über die das Programm hinwegliest.")
                    .arg(backup, QString::number(report.findings.size()));
        return HasFindings;
    case CLogbookCheck::Sound:
        break;
    }
    return Restored;
}

CLogbookRestore::Outcome CLogbookRestore::Run(const QString& logbookPath, const QString& backupPath,
                                              bool bDespiteFindings, SResult& result, QStringList& findings,
                                              QString& error)
{
    const QString logbook = QFileInfo(logbookPath).absoluteFilePath();
    const QString backup = QFileInfo(backupPath).absoluteFilePath();
    CLogbookCheck::SReport report;
    const Outcome examined = Examine(logbook, backup, report, error);
    if (examined == Refused || (examined == HasFindings && !bDespiteFindings)) {
        findings = report.damage + report.findings;
        if (examined == HasFindings)
            error += QStringLiteral(" Sie wird nicht zurückgespielt; das Schießbuch bleibt unverändert.");
        return examined;
    }
    // Named to the caller, who asked to go on despite them.
    findings = report.findings;

    // What lies beside the log book is settled before anything reads it.
    if (!CJournalGuard::SaveAside(logbook, result.strNotice)) {
        error = result.strNotice;
        result.strNotice.clear();
        return Failed;
    }
    const CPlainFile::Kind kind = CPlainFile::KindOf(logbook);
    if (kind == CPlainFile::Folder || kind == CPlainFile::Special) {
        CPlainFile::Check(logbook, error);
        error += QStringLiteral(" Die Sicherung wird nicht zurückgespielt.");
        return Failed;
    }

    // The backup as a checked copy in the program's journal mode, beside the log book, where it can
    // take the log book's place in one rename.
    QString reason;
    if (kind == CPlainFile::Missing) {
        if (!CLogbookBackup::Copy(backup, logbook, false, result.after, reason)) {
            error =
                QStringLiteral("Es gab kein Schießbuch \"%1\", und die Sicherung kann nicht an seine Stelle "
                               "kommen: %2")
                    .arg(logbook, reason);
            return Failed;
        }
        result.bLogbookMissing = true;
        result.before = {-1, -1};
        return Restored;
    }
    QTemporaryFile partialFile(logbook + QStringLiteral(".XXXXXX"));
    if (!partialFile.open()) {
        error =
            QStringLiteral("Neben dem Schießbuch \"%1\" kann keine Datei angelegt werden; die Sicherung wird "
                           "nicht zurückgespielt, das Schießbuch bleibt unverändert.")
                .arg(logbook);
        return Failed;
    }
    partialFile.close();
    const QString partial = partialFile.fileName();
    if (!CLogbookBackup::Copy(backup, partial, true, result.after, reason)) {
        error = QStringLiteral("%1 Das Schießbuch bleibt unverändert.").arg(reason);
        return Failed;
    }

    CLogbookCheck::SReport current;
    const CLogbookCheck::Verdict verdict = CLogbookCheck::Run(logbook, current);
    if (verdict == CLogbookCheck::Unreadable) {
        error = QStringLiteral("Das Schießbuch kann nicht gelesen werden: %1 Die Sicherung wird nicht "
                               "zurückgespielt; das Schießbuch bleibt unverändert.")
                    .arg(current.strError);
        return Failed;
    }
    if (!CBackupFolder::Create(logbook, reason)) {
        error =
            QStringLiteral("Das Schießbuch kann vor dem Zurückspielen nicht gesichert werden: %1 Es bleibt "
                           "unverändert.")
                .arg(reason);
        return Failed;
    }
    const QString savedAs = CBackupFolder::NewName(logbook, QStringLiteral("-vor-Wiederherstellung"));

    if (verdict == CLogbookCheck::Damaged) {
        // What the engine cannot read is kept byte for byte, and the copy takes its place: the engine's
        // online backup could not write into it.
        if (!KeepDamagedBytes(logbook, savedAs, error))
            return Failed;
        if (!Replace(partial, logbook)) {
            error = QStringLiteral(
                        "Das beschädigte Schießbuch \"%1\" kann nicht ersetzt werden; es bleibt, wie es "
                        "war, und liegt auch als \"%2\" vor.")
                        .arg(logbook, savedAs);
            return Failed;
        }
        partialFile.setAutoRemove(false);
        result.before = {-1, -1};
        result.bLogbookDamaged = true;
        result.strSavedAs = savedAs;
        return Restored;
    }

    if (!CLogbookBackup::Copy(logbook, savedAs, false, result.before, reason)) {
        error =
            QStringLiteral("Das Schießbuch kann vor dem Zurückspielen nicht gesichert werden: %1 Es bleibt "
                           "unverändert.")
                .arg(reason);
        return Failed;
    }
    result.strSavedAs = savedAs;

    // The log book's file as it lies: every page is written anew, in one write.
    CRawLogbook source;
    sqlite3* target = nullptr;
    bool bDone = source.Open(partial, reason);
    if (bDone) {
        const int rc = sqlite3_open_v2(logbook.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE, nullptr);
        bDone = rc == SQLITE_OK;
        if (bDone) {
            // Readers of other programs finish what they read; the write waits for them.
            sqlite3_busy_timeout(target, kPatienceMs);
            bDone = CLogbookBackup::CopyInto(source, target, result.after, reason);
        } else {
            reason = CDaoException::Reason(target ? sqlite3_extended_errcode(target) : rc);
        }
    }
    sqlite3_close(target);
    if (!bDone) {
        error = QStringLiteral(
                    "Die Sicherung \"%1\" konnte nicht in das Schießbuch \"%2\" geschrieben werden: %3. "
                    "Das Schießbuch bleibt, wie es war.")
                    .arg(backup, logbook, reason);
        return Failed;
    }
    return Restored;
}
