#include "backup/AutomaticBackup.h"

#include "backup/BackupFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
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

QStringList CAutomaticBackup::List(const QString& logbook)
{
    const QRegularExpression pattern = AutomaticName(logbook);
    struct SBackup
    {
        QString strStamp;
        int nNumber;
        QString strPath;
    };
    std::vector<SBackup> backups;
    const QDir folder(CBackupFolder::Path(logbook));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            backups.push_back({match.captured(1), match.captured(2).isEmpty() ? 1 : match.captured(2).toInt(),
                               folder.filePath(name)});
    }
    // By the minute in the name and the number after it, not by the file's time, which a copy of the
    // folder changes.
    std::sort(backups.begin(), backups.end(), [](const SBackup& a, const SBackup& b) {
        return a.strStamp != b.strStamp ? a.strStamp < b.strStamp : a.nNumber < b.nNumber;
    });
    QStringList paths;
    for (const SBackup& backup : backups)
        paths << backup.strPath;
    return paths;
}

bool CAutomaticBackup::Make(const QString& logbook, int nKeep, QString& made, CLogbookBackup::SResult& result,
                            QString& error)
{
    if (nKeep <= 0)
        return true;
    const QString folder = CBackupFolder::Path(logbook);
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
    const QString target = CBackupFolder::NewName(logbook);
    if (!CLogbookBackup::Copy(logbook, target, false, result, reason)) {
        error = QStringLiteral("Die automatische Sicherung in den Ordner \"%1\" ist nicht gelungen: %2")
                    .arg(folder, reason);
        return false;
    }
    made = target;
    QStringList backups = List(logbook);
    while (backups.size() > nKeep) {
        const QString oldest = backups.takeFirst();
        // The one just made is never the one that goes, even if the clock was set back.
        if (oldest != target && !QFile::remove(oldest)) {
            error =
                QStringLiteral("Die Sicherung \"%1\" ist angelegt, doch die älteste \"%2\" im Ordner \"%3\" "
                               "kann nicht entfernt werden.")
                    .arg(QFileInfo(target).fileName(), QFileInfo(oldest).fileName(), folder);
            return false;
        }
    }
    return true;
}

QByteArray CAutomaticBackup::ChangeMark(const QString& logbook)
{
    QFile file(logbook);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kChangeCounterOffset))
        return {};
    const QByteArray counter = file.read(4);
    return counter.size() == 4 ? counter : QByteArray();
}
