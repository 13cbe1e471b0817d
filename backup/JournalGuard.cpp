#include "backup/JournalGuard.h"

#include "backup/BackupFolder.h"
#include "dao/DaoWorkspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

QString s_strNotice;

// Whether the journal beside path is one the engine would play back on the next open: asked of a
// connection that may only read, which refuses instead of playing it back.
bool IsHotJournal(const QString& path)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    const bool bHot = rc != SQLITE_OK && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK;
    sqlite3_close(db);
    return bHot;
}

// Copies source to target; nothing stays under target when the copy fails.
bool CopyFile(const QString& source, const QString& target)
{
    if (QFile::copy(source, target))
        return true;
    QFile::remove(target);
    return false;
}

} // namespace

bool CJournalGuard::SaveAside(const QString& path, QString& notice)
{
    notice.clear();
    const QString logbook = QFileInfo(path).absoluteFilePath();
    const QString wal = logbook + QStringLiteral("-wal");
    const QString journal = logbook + QStringLiteral("-journal");
    // The program never writes ahead; a log of that kind beside the file comes from elsewhere, and the
    // engine would use it even so.
    QString found;
    QString extension;
    if (QFileInfo(wal).size() > 0) {
        found = wal;
        extension = QStringLiteral(".wal");
    } else if (QFileInfo(journal).size() > 0 && IsHotJournal(logbook)) {
        found = journal;
        extension = QStringLiteral(".journal");
    } else {
        return true;
    }

    const QString foundName = QFileInfo(found).fileName();
    const QString folder = CBackupFolder::Path(logbook);
    QString reason;
    if (!CBackupFolder::Create(logbook, reason)) {
        notice =
            QStringLiteral("Neben dem Schießbuch \"%1\" liegt \"%2\" von einer abgebrochenen Änderung, und "
                           "beide können nicht beiseitegelegt werden: %3 Das Schießbuch wird nicht "
                           "geöffnet, damit nichts verloren geht.")
                .arg(logbook, foundName, reason);
        return false;
    }
    const QString copy = CBackupFolder::NewName(logbook, QStringLiteral("-vor-Journal"));
    const QString foundCopy =
        QFileInfo(copy).absoluteDir().filePath(QFileInfo(copy).completeBaseName() + extension);
    if (!CopyFile(logbook, copy) || !CopyFile(found, foundCopy)) {
        QFile::remove(copy);
        notice =
            QStringLiteral("Neben dem Schießbuch \"%1\" liegt \"%2\" von einer abgebrochenen Änderung, und "
                           "beide können nicht in den Ordner \"%3\" kopiert werden. Das Schießbuch wird "
                           "nicht geöffnet, damit nichts verloren geht.")
                .arg(logbook, foundName, folder);
        return false;
    }
    notice =
        QStringLiteral("Neben dem Schießbuch lag \"%1\" von einer abgebrochenen Änderung, vielleicht aus "
                       "einem anderen Schießbuch. Das Schießbuch, wie es vorher war, liegt nun als \"%2\" im "
                       "Ordner \"%3\"; fehlen Einträge, spielen Sie diese Sicherung zurück.")
            .arg(foundName, QFileInfo(copy).fileName(), folder);
    return true;
}

void CJournalGuard::Install()
{
    CDaoWorkspace::SetOpenGuard(&BeforeOpen);
}

bool CJournalGuard::BeforeOpen(const QString& path, QString& reason)
{
    QString notice;
    if (!SaveAside(path, notice)) {
        reason = notice;
        return false;
    }
    if (!notice.isEmpty())
        s_strNotice = notice;
    return true;
}

QString CJournalGuard::TakeNotice()
{
    QString notice;
    notice.swap(s_strNotice);
    return notice;
}
