#include "backup/LogbookBackup.h"

#include "backup/FileError.h"
#include "backup/LogbookCheck.h"
#include "dao/DaoException.h"
#include "logbook/RawLogbook.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QThread>
#include <filesystem>
#include <sqlite3.h>

namespace {

constexpr const char* kCountEntries = "SELECT COUNT(*) FROM Formular";
constexpr const char* kCountSheets = "SELECT COUNT(*) FROM Disziplin";
// How long a copy keeps trying while writers hold the file.
constexpr int kPatienceMs = 30000;

// The source's read transaction: its counts and the copy see the same state of the file.
class CReadTransaction
{
public:
    explicit CReadTransaction(sqlite3* db) : m_pDb(db)
    {
        m_bOpen = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~CReadTransaction()
    {
        if (m_bOpen)
            sqlite3_exec(m_pDb, "COMMIT", nullptr, nullptr, nullptr);
    }
    bool IsOpen() const { return m_bOpen; }

private:
    sqlite3* m_pDb;
    bool m_bOpen = false;
};

} // namespace

bool CLogbookBackup::CopyInto(CRawLogbook& source, sqlite3* target, SResult& counts, QString& error)
{
    const QDeadlineTimer deadline(kPatienceMs);
    for (;;) {
        CReadTransaction read(source.Handle());
        if (!read.IsOpen()) {
            error = source.LastError();
            return false;
        }
        // Taking the counts takes the shared lock; the copy below keeps it, so no writer can come
        // between them.
        counts.nEntries = source.Count(kCountEntries, error);
        counts.nSheets = counts.nEntries < 0 ? -1 : source.Count(kCountSheets, error);
        if (counts.nSheets < 0)
            return false;
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source.Handle(), "main");
        if (!backup) {
            error = CDaoException::Reason(sqlite3_extended_errcode(target));
            return false;
        }
        // All pages in one step: a step-by-step copy would start again on every write of another process
        // and might never end while the program keeps writing.
        const int rc = sqlite3_backup_step(backup, -1);
        const int finish = sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE && finish == SQLITE_OK)
            return true;
        const int failure = rc == SQLITE_DONE ? finish : rc;
        if ((failure == SQLITE_BUSY || failure == SQLITE_LOCKED) && !deadline.hasExpired()) {
            QThread::msleep(20);
            continue;
        }
        error = CDaoException::Reason(failure);
        return false;
    }
}

namespace {

// The copy is checked as every log-book file is (CLogbookCheck): damage refuses it, findings the log
// book has are carried over as they are. It must hold what the source held at the moment of the copy.
bool VerifyCopy(const QString& path, const CLogbookBackup::SResult& expected, QString& error)
{
    CLogbookCheck::SReport report;
    switch (CLogbookCheck::Run(path, report)) {
    case CLogbookCheck::Unreadable:
        error = report.strError;
        return false;
    case CLogbookCheck::Damaged:
        error = QStringLiteral("die Kopie besteht die Prüfung nicht (%1)").arg(report.damage.join(u' '));
        return false;
    case CLogbookCheck::Sound:
    case CLogbookCheck::Findings:
        break;
    }
    if (report.nEntries != expected.nEntries || report.nSheets != expected.nSheets) {
        error = QStringLiteral("die Kopie hält %1 Einträge und %2 Blätter statt %3 und %4")
                    .arg(report.nEntries)
                    .arg(report.nSheets)
                    .arg(expected.nEntries)
                    .arg(expected.nSheets);
        return false;
    }
    return true;
}

// Sets a copy taken of a file in write-ahead mode back to the program's rollback journal, and writes
// the stamp the caller gives it, in one transaction of the copy, which no one else has open yet.
bool FinishCopy(sqlite3* copy, const CLogbookBackup::Stamp& stamp, QString& error)
{
    int rc = sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && stamp) {
        rc = sqlite3_exec(copy, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            QString reason;
            if (!stamp(copy, reason)) {
                sqlite3_exec(copy, "ROLLBACK", nullptr, nullptr, nullptr);
                error = reason;
                return false;
            }
            rc = sqlite3_exec(copy, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        error = CDaoException::Reason(sqlite3_extended_errcode(copy));
        sqlite3_exec(copy, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

} // namespace

QString CLogbookBackup::DefaultName(const QString& logbook)
{
    const QFileInfo info(logbook);
    return info.absoluteDir().filePath(
        QStringLiteral("%1-%2.mdb")
            .arg(info.completeBaseName(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

bool CLogbookBackup::Copy(const QString& sourcePath, const QString& targetPath, bool bOverwrite,
                          SResult& result, QString& error, const Stamp& stamp)
{
    const QFileInfo targetInfo(targetPath);
    const QString target = targetInfo.absoluteFilePath();
    CRawLogbook source;
    if (!source.Open(sourcePath, error))
        return false;
    if (targetInfo.isDir()) {
        error =
            QStringLiteral("\"%1\" ist ein Ordner. Bitte einen Dateinamen für die Sicherungskopie angeben.")
                .arg(target);
        return false;
    }
    if (targetInfo.exists() &&
        QFileInfo(source.Path()).canonicalFilePath() == targetInfo.canonicalFilePath()) {
        error =
            QStringLiteral("Die Sicherungskopie kann nicht das Schießbuch \"%1\" selbst sein.").arg(target);
        return false;
    }
    if (targetInfo.exists() && !bOverwrite) {
        error = QStringLiteral("Die Datei \"%1\" gibt es schon; sie wird nicht überschrieben.").arg(target);
        return false;
    }
    if (!targetInfo.absoluteDir().exists()) {
        error = QStringLiteral("Der Ordner \"%1\" für die Sicherungskopie wurde nicht gefunden.")
                    .arg(targetInfo.absolutePath());
        return false;
    }

    // A temporary name in the target's folder, so that the final rename never crosses file systems.
    QTemporaryFile partial(
        targetInfo.absoluteDir().filePath(targetInfo.fileName() + QStringLiteral(".XXXXXX")));
    if (!partial.open()) {
        error = QStringLiteral("Die Sicherungskopie \"%1\" kann nicht angelegt werden: %2")
                    .arg(target, CFileError::Reason(partial));
        return false;
    }
    const QString partialPath = partial.fileName();
    partial.close();
    // The copy is readable by whoever may read the log book, not only by its maker.
    QFile::setPermissions(partialPath, QFileInfo(source.Path()).permissions());

    bool bCopied = false;
    {
        sqlite3* copy = nullptr;
        if (sqlite3_open_v2(partialPath.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK) {
            bCopied = CopyInto(source, copy, result, error) && FinishCopy(copy, stamp, error);
        } else {
            error = CDaoException::Reason(copy ? sqlite3_extended_errcode(copy) : SQLITE_NOMEM);
        }
        sqlite3_close(copy);
    }
    source.Close();
    if (bCopied)
        bCopied = VerifyCopy(partialPath, result, error);
    if (!bCopied) {
        error =
            QStringLiteral("Die Sicherungskopie \"%1\" konnte nicht angelegt werden: %2.").arg(target, error);
        return false;
    }

    bool bRenamed = false;
    if (bOverwrite) {
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(partialPath.toStdU16String()),
                                std::filesystem::path(target.toStdU16String()), ec);
        bRenamed = !ec;
    } else {
        // QFile::rename never replaces a file, so one that appeared in the meantime stays untouched.
        bRenamed = QFile::rename(partialPath, target);
    }
    if (!bRenamed) {
        error = QStringLiteral("Die Sicherungskopie \"%1\" konnte nicht unter ihrem Namen abgelegt werden.")
                    .arg(target);
        return false;
    }
    partial.setAutoRemove(false);
    return true;
}
