/*
 * Turns the error class a file device remembers into a German phrase, narrowed down by looking at
 * the folder, the file and the volume at the time of the call. The first test that fits decides,
 * so the order of the tests is part of the result.
 */
#include "backup/FileError.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QStorageInfo>

QString CFileError::Reason(const QFileDevice& file)
{
    const QFileInfo info(file.fileName());
    const QString folder = info.absolutePath();
    const QStorageInfo storage(folder);
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        // The folder's own state comes first: a missing folder would also fail the isWritable()
        // test further down and be reported as lacking rights.
        if (QFileInfo::exists(folder) && !QFileInfo(folder).isDir())
            return QStringLiteral("\"%1\" ist eine Datei und kein Ordner").arg(folder);
        if (!QFileInfo(folder).isDir())
            return QStringLiteral("Der Ordner \"%1\" ist nicht vorhanden").arg(folder);
        if (storage.isValid() && storage.isReadOnly())
            return QStringLiteral("Der Datenträger ist schreibgeschützt");
        if (info.exists() && !info.isWritable())
            return QStringLiteral("Die vorhandene Datei ist schreibgeschützt");
        if (!QFileInfo(folder).isWritable())
            return QStringLiteral("Im Ordner \"%1\" fehlt die Berechtigung zum Schreiben").arg(folder);
        return QStringLiteral("Die Datei lässt sich nicht öffnen");
    case QFileDevice::ReadError:
        return QStringLiteral("Fehler beim Lesen vom Datenträger");
    // The device recorded no failure, so the phrase blames neither reading nor writing.
    case QFileDevice::NoError:
        return QStringLiteral("Fehler beim Zugriff auf die Datei");
    // Free space is measured now, not when the write failed: if some was released since, or a few
    // bytes are left, the general phrase at the end is returned.
    default:
        // Every other failure of a file being written: the space, the medium, or the medium itself.
        if (storage.isValid() && storage.bytesAvailable() == 0)
            return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei");
        if (storage.isValid() && storage.isReadOnly())
            return QStringLiteral("Der Datenträger ist schreibgeschützt");
        return QStringLiteral("Fehler beim Schreiben auf den Datenträger");
    }
}
