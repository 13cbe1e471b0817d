#include "backup/LogbookRestore.h"

#include "backup/BackupFolder.h"
#include "backup/JournalGuard.h"
#include "backup/LogbookCheck.h"
#include "logbook/RawLogbook.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// How long readers of the log book are waited for before its content is replaced.
constexpr int kPatienceMs = 10000;

} // namespace

CLogbookRestore::Outcome CLogbookRestore::Run(const QString& logbookPath, const QString& backupPath,
                                              SResult& result, QStringList& findings, QString& error)
{
    const QString logbook = QFileInfo(logbookPath).absoluteFilePath();
    const QString backup = QFileInfo(backupPath).absoluteFilePath();
    const QFileInfo backupInfo(backup);
    if (backupInfo.exists() && backupInfo.canonicalFilePath() == QFileInfo(logbook).canonicalFilePath()) {
        error = QStringLiteral("Die Sicherung \"%1\" ist das Schießbuch selbst; es bleibt unverändert.")
                    .arg(backup);
        return Refused;
    }
    CLogbookCheck::SReport report;
    switch (CLogbookCheck::Run(backup, report)) {
    case CLogbookCheck::Unreadable:
        error =
            QStringLiteral("Die Sicherung kann nicht gelesen werden: %1 Das Schießbuch bleibt unverändert.")
                .arg(report.strError);
        return Refused;
    case CLogbookCheck::Findings:
        findings = report.findings;
        error = QStringLiteral("Die Sicherung \"%1\" hat %2 Befund(e) und wird nicht zurückgespielt; das "
                               "Schießbuch bleibt unverändert.")
                    .arg(backup)
                    .arg(report.findings.size());
        return Refused;
    case CLogbookCheck::Sound:
        break;
    }

    // What lies beside the log book is put aside before anything reads it, and the copy below then sees
    // the log book as the program does.
    if (!CJournalGuard::SaveAside(logbook, result.strNotice)) {
        error = result.strNotice;
        result.strNotice.clear();
        return Failed;
    }
    QString reason;
    if (!CBackupFolder::Create(logbook, reason)) {
        error =
            QStringLiteral("Das Schießbuch kann vor dem Zurückspielen nicht gesichert werden: %1 Es bleibt "
                           "unverändert.")
                .arg(reason);
        return Failed;
    }
    const QString savedAs = CBackupFolder::NewName(logbook, QStringLiteral("-vor-Wiederherstellung"));
    if (!CLogbookBackup::Copy(logbook, savedAs, false, result.before, reason)) {
        // A log book the engine cannot copy whole (damaged, or no log book any more) is what a restore
        // is for: its bytes are kept as they lie instead.
        if (!QFile::copy(logbook, savedAs)) {
            QFile::remove(savedAs);
            error = QStringLiteral("%1 Das Schießbuch wird darum nicht ersetzt und bleibt unverändert.")
                        .arg(reason);
            return Failed;
        }
        result.before = {-1, -1};
    }
    result.strSavedAs = savedAs;

    // The log book's file as it lies, whatever is left of it: every page is written anew.
    CRawLogbook source;
    sqlite3* target = nullptr;
    bool bDone = source.Open(backup, reason);
    if (bDone) {
        bDone = sqlite3_open_v2(logbook.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE, nullptr) ==
                SQLITE_OK;
        if (bDone) {
            // Readers of other programs finish what they read; the write waits for them.
            sqlite3_busy_timeout(target, kPatienceMs);
            bDone = CLogbookBackup::CopyInto(source, target, result.after, reason);
        } else {
            reason = QString::fromUtf8(sqlite3_errstr(sqlite3_extended_errcode(target)));
        }
    }
    sqlite3_close(target);
    if (!bDone) {
        error = QStringLiteral("Die Sicherung \"%1\" konnte nicht zurückgespielt werden: %2. Das Schießbuch "
                               "bleibt, wie es war.")
                    .arg(backup, reason);
        return Failed;
    }
    return Restored;
}
