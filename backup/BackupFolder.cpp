/*
 * Works out the folder and the file names from the log book's path and what the disk shows at the
 * moment, with nothing kept between calls. NewName neither makes the folder nor reserves the name
 * it returns, so the copy should follow soon after.
 */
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
    // Something other than a folder holds the name; mkpath would fail on it too, but with a less
    // exact message.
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
    // Put together piece by piece: a log book's name may itself hold "%1".
    const QString stem = QFileInfo(logbook).completeBaseName() + u'-' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")) + suffix;
    QString name = folder.filePath(stem + QStringLiteral(".mdb"));
    // exists() follows links and is false for a dangling one, so isSymLink() keeps that name from
    // counting as free. With "Zheft-2026-12-16-1430.mdb" taken, "Zheft-2026-12-16-1430-2.mdb" is
    // tried next.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = folder.filePath(stem + u'-' + QString::number(n) + QStringLiteral(".mdb"));
    return name;
}
