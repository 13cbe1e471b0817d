#include "backup/JournalGuard.h"

#include "backup/BackupFolder.h"
#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"
#include "dao/PlainFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <sqlite3.h>

namespace {

QString s_strNotice;
CJournalGuard::NoticeHandler s_onNotice;

// The start of every rollback journal, then the header fields the guard reads (big-endian).
constexpr unsigned char kJournalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr int kJournalSectorSize = 20;
constexpr int kJournalPageSize = 24;
// The database header: its size, where the page size, the change counter and the application id lie.
constexpr int kHeaderSize = 100;
constexpr int kPageSizeOffset = 16;
constexpr int kChangeCounterOffset = 24;
constexpr int kApplicationIdOffset = 68;

enum class EWhose { Own, Foreign, Unknown };

quint32 Read32(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

int PageSize(const QByteArray& header)
{
    const int size = qFromBigEndian<quint16>(header.constData() + kPageSizeOffset);
    return size == 1 ? 65536 : size;
}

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

// Whose save the journal was, from its copy of page 1 (which every save of the engine writes first,
// for the change counter) against the log book's page 1 now: the same kind of file, the same schema
// page, and a change counter that is the journal's or one more (the save had begun to write). Anything
// else is another file's; without a page 1 to compare it cannot be told.
EWhose WhoseJournal(QFile& journal, const QString& logbook)
{
    QFile file(logbook);
    if (!file.open(QIODevice::ReadOnly))
        return EWhose::Unknown;
    const QByteArray header = journal.read(28);
    if (header.size() < 28 || !header.startsWith(QByteArray::fromRawData(
                                  reinterpret_cast<const char*>(kJournalMagic), sizeof kJournalMagic)))
        return EWhose::Unknown;
    const qint64 sector = Read32(header, kJournalSectorSize);
    const qint64 pageSize = Read32(header, kJournalPageSize);
    if (sector < 32 || sector > 65536 || pageSize < 512 || pageSize > 65536)
        return EWhose::Unknown;
    QByteArray journalPage;
    for (qint64 at = sector; at + 4 + pageSize <= journal.size(); at += pageSize + 8) {
        if (!journal.seek(at))
            return EWhose::Unknown;
        const QByteArray number = journal.read(4);
        if (number.size() == 4 && Read32(number, 0) == 1) {
            journalPage = journal.read(pageSize);
            break;
        }
    }
    const QByteArray filePage = file.read(pageSize);
    const QByteArray format("SQLite format 3", 16);
    if (journalPage.size() != pageSize || filePage.size() != pageSize || !filePage.startsWith(format))
        return EWhose::Unknown;
    const quint32 journalCounter = Read32(journalPage, kChangeCounterOffset);
    const quint32 fileCounter = Read32(filePage, kChangeCounterOffset);
    const bool bOwn = journalPage.startsWith(format) && PageSize(journalPage) == pageSize &&
                      PageSize(filePage) == pageSize &&
                      Read32(journalPage, kApplicationIdOffset) == Read32(filePage, kApplicationIdOffset) &&
                      (fileCounter == journalCounter || fileCounter == journalCounter + 1) &&
                      journalPage.mid(kHeaderSize) == filePage.mid(kHeaderSize);
    return bOwn ? EWhose::Own : EWhose::Foreign;
}

// Plays the journal back as the engine does on an open that may write. False with reason when it
// cannot (a write-protected file or folder, a journal the engine cannot read).
bool PlayBack(const QString& logbook, QString& reason)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(logbook.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        reason = CDaoException::Reason(db ? sqlite3_extended_errcode(db) : rc);
    sqlite3_close(db);
    // Played back is what leaves no journal: a log book the journal leaves damaged is the check's to
    // name, not a reason to keep it closed.
    return rc == SQLITE_OK || QFileInfo(logbook + QStringLiteral("-journal")).size() == 0;
}

// Copies source to target; nothing stays under target when the copy fails.
bool CopyFile(const QString& source, const QString& target)
{
    if (QFile::copy(source, target))
        return true;
    QFile::remove(target);
    return false;
}

// Moves source to target, by a copy when it cannot be renamed. False when source is still there.
bool MoveFile(const QString& source, const QString& target)
{
    if (QFile::rename(source, target))
        return true;
    if (!CopyFile(source, target))
        return false;
    if (QFile::remove(source))
        return true;
    QFile::remove(target);
    return false;
}

QString Refusal(const QString& logbook, const QString& foundName, const QString& why)
{
    return QStringLiteral("Neben dem Schießbuch \"%1\" liegt \"%2\" von einer abgebrochenen Änderung, und %3 "
                          "Das Schießbuch wird nicht geöffnet, damit nichts verloren geht.")
        .arg(logbook, foundName, why);
}

} // namespace

bool CJournalGuard::SaveAside(const QString& path, QString& notice)
{
    notice.clear();
    const QString logbook = QFileInfo(path).absoluteFilePath();
    // What is no log book is refused by the open itself; nothing beside it is looked at.
    if (CPlainFile::KindOf(logbook) != CPlainFile::Plain)
        return true;
    const QString wal = logbook + QStringLiteral("-wal");
    const QString journal = logbook + QStringLiteral("-journal");
    for (const QString& beside : {wal, journal}) {
        const CPlainFile::Kind kind = CPlainFile::KindOf(beside);
        if (kind == CPlainFile::Folder || kind == CPlainFile::Special) {
            notice = QStringLiteral("Neben dem Schießbuch \"%1\" liegt \"%2\", %3, wo die Datenbank ihre "
                                    "Hilfsdatei für Änderungen anlegt. Das Schießbuch wird nicht geöffnet; "
                                    "bitte entfernen oder umbenennen Sie \"%2\".")
                         .arg(logbook, beside,
                              kind == CPlainFile::Folder ? QStringLiteral("ein Ordner")
                                                         : QStringLiteral("keine gewöhnliche Datei"));
            return false;
        }
    }

    // The program never writes ahead; a log of that kind beside the file comes from elsewhere, and the
    // engine would use it even so.
    QString found;
    QString extension;
    EWhose whose = EWhose::Foreign;
    if (QFileInfo(wal).size() > 0) {
        found = wal;
        extension = QStringLiteral(".wal");
    } else if (QFileInfo(journal).size() > 0 && IsHotJournal(logbook)) {
        found = journal;
        extension = QStringLiteral(".journal");
        QFile file(journal);
        if (!file.open(QIODevice::ReadOnly)) {
            notice = Refusal(logbook, QFileInfo(journal).fileName(),
                             QStringLiteral("es kann nicht gelesen werden (es fehlen die Rechte dafür)."));
            return false;
        }
        whose = WhoseJournal(file, logbook);
    } else {
        return true;
    }
    const QString foundName = QFileInfo(found).fileName();

    QString reason;
    const QString folder = CBackupFolder::Path(logbook);
    if (!CBackupFolder::Create(logbook, reason)) {
        notice = Refusal(logbook, foundName,
                         QStringLiteral("beide können nicht beiseitegelegt werden: %1").arg(reason));
        return false;
    }
    const QString copy = CBackupFolder::NewName(logbook, QStringLiteral("-vor-Journal"));
    const QString foundCopy =
        QFileInfo(copy).absoluteDir().filePath(QFileInfo(copy).completeBaseName() + extension);
    // Only this log book's own journal is played into it; one of another file, or one that does not
    // tell whose it is, would write another file's pages over this one.
    const bool bMove = whose != EWhose::Own;
    if (!CopyFile(logbook, copy) || !(bMove ? MoveFile(found, foundCopy) : CopyFile(found, foundCopy))) {
        QFile::remove(copy);
        notice =
            Refusal(logbook, foundName,
                    QStringLiteral("beide können nicht in den Ordner \"%1\" gelegt werden.").arg(folder));
        return false;
    }
    if (bMove) {
        // The index of a log moved away belongs to that log only.
        if (found == wal)
            QFile::remove(logbook + QStringLiteral("-shm"));
        const QString whence =
            whose == EWhose::Foreign
                ? QStringLiteral(" einer anderen Datei.")
                : QStringLiteral("; ob sie zu diesem Schießbuch gehörte, ist nicht zu erkennen.");
        notice = QStringLiteral(
                     "Neben dem Schießbuch \"%1\" lag \"%2\" von einer abgebrochenen Änderung%3 Sie ist "
                     "nicht übernommen, das Schießbuch ist unverändert. Die Datei liegt nun als \"%4\" im "
                     "Ordner \"%5\", das Schießbuch, wie es war, daneben als \"%6\".")
                     .arg(logbook, foundName, whence, QFileInfo(foundCopy).fileName(), folder,
                          QFileInfo(copy).fileName());
        return true;
    }
    if (!PlayBack(logbook, reason)) {
        notice = Refusal(logbook, foundName,
                         QStringLiteral("sie kann nicht zurückgenommen werden: %1.").arg(reason));
        return false;
    }
    // The copies stay, in case the journal only looked like this log book's; the line does not send the
    // shooter to them, since the half save they hold is what was rightly taken back.
    notice = QStringLiteral("Die letzte Speicherung wurde nicht beendet und ist zurückgenommen. Das "
                            "Schießbuch \"%1\" hat den Stand vor ihr.")
                 .arg(logbook);
    return true;
}

void CJournalGuard::Install(NoticeHandler onNotice)
{
    s_onNotice = std::move(onNotice);
    CDaoWorkspace::SetOpenGuard(&BeforeOpen);
}

bool CJournalGuard::BeforeOpen(const QString& path, QString& reason)
{
    QString notice;
    if (!SaveAside(path, notice)) {
        reason = notice;
        return false;
    }
    if (notice.isEmpty())
        return true;
    if (s_onNotice)
        s_onNotice(notice);
    else
        s_strNotice = notice;
    return true;
}

QString CJournalGuard::TakeNotice()
{
    QString notice;
    notice.swap(s_strNotice);
    return notice;
}
