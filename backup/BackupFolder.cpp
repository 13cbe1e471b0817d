#include "backup/BackupFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr const char* kFolderName = "Sicherungen";

} // namespace

QString CBackupFolder::Path(const QString& logbook)
{
    return QFileInfo(logbook).absoluteDir().filePath(QLatin1String(kFolderName));
}

bool CBackupFolder::Create(const QString& logbook, QString& error)
{
    const QString folder = Path(logbook);
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    if (info.exists()) {
        error = QStringLiteral("\"%1\" ist eine Datei, kein Ordner für die Sicherungen.").arg(folder);
        return false;
    }
    if (!QDir().mkpath(folder)) {
        error =
            QStringLiteral("Der Ordner \"%1\" für die Sicherungen kann nicht angelegt werden.").arg(folder);
        return false;
    }
    return true;
}

QString CBackupFolder::NewName(const QString& logbook, const QString& suffix)
{
    const QDir folder(Path(logbook));
    const QString stem = QStringLiteral("%1-%2%3").arg(
        QFileInfo(logbook).completeBaseName(),
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")), suffix);
    QString name = folder.filePath(stem + QStringLiteral(".mdb"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = folder.filePath(QStringLiteral("%1-%2.mdb").arg(stem).arg(n));
    return name;
}
