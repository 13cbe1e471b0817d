#include "backup/AutomaticBackup.h"

#include "backup/BackupFolder.h"
#include "dao/DaoException.h"
#include "dao/PlainFile.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RawLogbook.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// The file change counter: four bytes at this offset of the database header.
constexpr qint64 kChangeCounterOffset = 24;

// An automatic backup's name: the log book's name, the minute it was made, a number when several were
// made in the same minute.
QRegularExpression AutomaticName(const QString& logbook)
{
    return QRegularExpression(QStringLiteral("^%1-(\\d{4}-\\d{2}-\\d{2}-\\d{4})(?:-(\\d+))?\\.mdb$")
                                  .arg(QRegularExpression::escape(QFileInfo(logbook).completeBaseName())));
}

} // namespace

int CAutomaticBackup::KeepSetting(const QString& organization, const QString& application)
{
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, organization, application);
    if (store.status() != QSettings::NoError)
        return kDefaultKeep;
    bool ok = false;
    const int nKeep =
        store.value(QStringLiteral("%1/%2").arg(QLatin1String(kSection), QLatin1String(kKeepEntry)))
            .toString()
            .trimmed()
            .toInt(&ok);
    return ok && nKeep >= 0 ? nKeep : kDefaultKeep;
}

namespace {

struct SBackup
{
    qint64 nPlace; // [Sicherung] Folge, 0 for a backup made before the program kept it
    QString strStamp;
    int nNumber;
    QString strPath;
};

// The place a backup has in the row of backups, from the stamp inside it: 0 when it has none or cannot
// be read (a damaged backup goes first).
qint64 PlaceOf(const QString& path)
{
    CRawLogbook backup;
    QString error;
    if (!backup.Open(path, error))
        return 0;
    qint64 nPlace = 0;
    try {
        if (CLogbookSchema::HasTable(backup.Handle(), "Sicherung")) {
            CSqlStatement stmt(backup.Handle(), "SELECT MAX(Folge) FROM Sicherung");
            if (stmt.Step() == SQLITE_ROW)
                nPlace = stmt.Number(0);
        }
    } catch (const CDaoException&) {
        return 0;
    }
    return nPlace;
}

// The automatic backups in the folder, oldest first: by the place each carries, which counts up
// whatever the clock said; among those made before the program kept it, by the minute in the name and
// the number after it, not by the file's time, which a copy of the folder changes.
std::vector<SBackup> Backups(const QString& logbook)
{
    const QRegularExpression pattern = AutomaticName(logbook);
    std::vector<SBackup> backups;
    const QDir folder(CBackupFolder::Path(logbook));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            backups.push_back({PlaceOf(folder.filePath(name)), match.captured(1),
                               match.captured(2).isEmpty() ? 1 : match.captured(2).toInt(),
                               folder.filePath(name)});
    }
    std::sort(backups.begin(), backups.end(), [](const SBackup& a, const SBackup& b) {
        return std::tie(a.nPlace, a.strStamp, a.nNumber) < std::tie(b.nPlace, b.strStamp, b.nNumber);
    });
    return backups;
}

// How long a backup waits for another program's to end.
constexpr int kLockPatienceMs = 120000;

// The lock one program holds on the folder while it makes an automatic backup. The system lets it go
// with the program, however that ends: a lock file that only names its owner would stay behind a
// program killed while writing it, and block every later backup.
class CFolderLock
{
public:
    explicit CFolderLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
    }
    ~CFolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    // Waits up to nPatienceMs for another program's backup to end.
    bool Take(int nPatienceMs)
    {
        if (m_fd < 0)
            return false;
        const QDeadlineTimer deadline(nPatienceMs);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK || deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }

private:
    int m_fd;
};

// The ending of a backup not yet checked and counted.
constexpr const char* kPending = ".neu";

// Removes what a run stopped in the middle left under a pending name; one younger than an hour may be
// another program's at work.
void RemoveStalePending(const QString& logbook)
{
    const QRegularExpression pattern = AutomaticName(logbook);
    const QDir folder(CBackupFolder::Path(logbook));
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
        const QString name = file.fileName();
        if (name.endsWith(QLatin1String(kPending)) &&
            pattern.match(name.chopped(int(qstrlen(kPending)))).hasMatch() && file.lastModified() < hourAgo)
            QFile::remove(file.absoluteFilePath());
    }
}

// Names given by this run, which a later backup of the same minute does not take again even when the
// rotation has removed the file.
QSet<QString>& NamesGiven()
{
    static QSet<QString> s_names;
    return s_names;
}

// "Zheft-2026-12-16-1430.mdb", or with a number one above the highest of that minute in the folder.
QString NewAutomaticName(const QString& logbook)
{
    const QString base = QFileInfo(logbook).completeBaseName();
    const QString minute = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    const QRegularExpression pattern = AutomaticName(logbook);
    const QDir folder(CBackupFolder::Path(logbook));
    int nHighest = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch() && match.captured(1) == minute)
            nHighest = std::max(nHighest, match.captured(2).isEmpty() ? 1 : match.captured(2).toInt());
    }
    for (int n = nHighest + 1;; ++n) {
        const QString name = n == 1
                                 ? base + u'-' + minute + QStringLiteral(".mdb")
                                 : base + u'-' + minute + u'-' + QString::number(n) + QStringLiteral(".mdb");
        const QString path = folder.filePath(name);
        if (!NamesGiven().contains(path) && !QFileInfo::exists(path) &&
            !QFileInfo::exists(path + QLatin1String(kPending))) {
            NamesGiven().insert(path);
            return path;
        }
    }
}

} // namespace

QStringList CAutomaticBackup::List(const QString& logbook)
{
    QStringList paths;
    for (const SBackup& backup : Backups(logbook))
        paths << backup.strPath;
    return paths;
}

bool CAutomaticBackup::Make(const QString& logbook, int nKeep, QString& made, CLogbookBackup::SResult& result,
                            QString& error)
{
    if (nKeep <= 0)
        return true;
    const QString folder = CBackupFolder::Path(logbook);
    // No folder is made beside what is no log book, and nothing of it is read.
    if (QString reason; !CPlainFile::Check(logbook, reason)) {
        error = QStringLiteral("Die automatische Sicherung ist nicht gelungen: %1").arg(reason);
        return false;
    }
    QString reason;
    if (!CBackupFolder::Create(logbook, reason)) {
        error = QStringLiteral("Die automatische Sicherung in den Ordner \"%1\" ist nicht gelungen: %2")
                    .arg(folder, reason);
        return false;
    }
    if (!QFileInfo(folder).isWritable()) {
        error = QStringLiteral(
                    "Die automatische Sicherung in den Ordner \"%1\" ist nicht gelungen: In den Ordner "
                    "darf nicht geschrieben werden.")
                    .arg(folder);
        return false;
    }
    // One program at a time picks the name, copies and removes the oldest: two at once would both
    // count the folder before either had added its copy. A lock left by a program stopped in the
    // middle is taken over once that program is gone.
    CFolderLock lock(QDir(folder).filePath(QStringLiteral(".") + QFileInfo(logbook).completeBaseName() +
                                           QStringLiteral("-Sicherung.sperre")));
    if (!lock.Take(kLockPatienceMs)) {
        error =
            QStringLiteral("Die automatische Sicherung in den Ordner \"%1\" ist nicht gelungen: Ein anderes "
                           "Programm legt gerade eine Sicherung an.")
                .arg(folder);
        return false;
    }
    std::vector<SBackup> before = Backups(logbook);
    const qint64 nPlace = before.empty() ? 1 : std::max<qint64>(before.back().nPlace, 0) + 1;
    const QString taken = QDateTime::currentDateTime().toString(Qt::ISODate);
    const auto stamp = [&](sqlite3* copy, QString& why) {
        try {
            CSqlStatement::Exec(copy, CLogbookSchema::CreateBackupStampStatement());
            CSqlStatement::Exec(copy, "DELETE FROM Sicherung");
            CSqlStatement insert(copy, "INSERT INTO Sicherung (Folge, Zeitpunkt) VALUES (?1, ?2)");
            insert.BindNumber(1, nPlace);
            insert.BindText(2, taken);
            insert.Step();
            return true;
        } catch (const CDaoException& e) {
            why = e.m_strDescription;
            return false;
        }
    };
    // The copy is made and checked under a name the rotation does not count, the oldest go until one
    // place is left, and only then does the copy take its name: stopped at any point, the folder holds
    // at most nKeep backups, the newest among them whole.
    const QString target = NewAutomaticName(logbook);
    const QString pending = target + QLatin1String(kPending);
    RemoveStalePending(logbook);
    if (!CLogbookBackup::Copy(logbook, pending, false, result, reason, stamp)) {
        error = QStringLiteral("Die automatische Sicherung in den Ordner \"%1\" ist nicht gelungen: %2")
                    .arg(folder, reason);
        return false;
    }
    QString stuck;
    const std::vector<SBackup> backups = Backups(logbook);
    for (size_t i = 0; i + nKeep <= backups.size(); ++i) {
        const QString oldest = backups[i].strPath;
        // One another program removed at the same time is gone as it should be.
        if (!QFile::remove(oldest) && QFileInfo::exists(oldest) && stuck.isEmpty())
            stuck = oldest;
    }
    if (!QFile::rename(pending, target)) {
        QFile::remove(pending);
        error =
            QStringLiteral("Die automatische Sicherung \"%1\" im Ordner \"%2\" kann nicht unter ihrem Namen "
                           "abgelegt werden.")
                .arg(QFileInfo(target).fileName(), folder);
        return false;
    }
    made = target;
    if (!stuck.isEmpty()) {
        // The new backup counts more than an old one that will not go.
        error = QStringLiteral("Die Sicherung \"%1\" ist angelegt, doch die älteste \"%2\" im Ordner \"%3\" "
                               "kann nicht entfernt werden.")
                    .arg(QFileInfo(target).fileName(), QFileInfo(stuck).fileName(), folder);
        return false;
    }
    return true;
}

QByteArray CAutomaticBackup::ChangeMark(const QString& logbook)
{
    // A named pipe would block this read forever, a device give bytes that mean nothing.
    if (CPlainFile::KindOf(logbook) != CPlainFile::Plain)
        return {};
    QFile file(logbook);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kChangeCounterOffset))
        return {};
    const QByteArray counter = file.read(4);
    return counter.size() == 4 ? counter : QByteArray();
}
