#include "logbook/LogbookRestore.h"

#include "logbook/BackupFolder.h"
#include "logbook/JournalGuard.h"
#include "logbook/LogbookCheck.h"
#include "logbook/RawLogbook.h"

#include <QFileInfo>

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
        error =
            QStringLiteral("%1 Das Schießbuch wird darum nicht ersetzt und bleibt unverändert.").arg(reason);
        return Failed;
    }
    result.strSavedAs = savedAs;

    CRawLogbook source;
    CRawLogbook target;
    if (!source.Open(backup, reason) || !target.Open(logbook, reason, true) ||
        !CLogbookBackup::CopyInto(source, target.Handle(), result.after, reason)) {
        error = QStringLiteral("Die Sicherung \"%1\" konnte nicht zurückgespielt werden: %2. Das Schießbuch "
                               "bleibt, wie es war.")
                    .arg(backup, reason);
        return Failed;
    }
    return Restored;
}
