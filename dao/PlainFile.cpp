/*
 * Sorts a path into missing, folder, plain or special without opening it, and turns all but a
 * plain file into a German refusal that names the absolute path.
 */
#include "dao/PlainFile.h"

#include <QFileInfo>

CPlainFile::Kind CPlainFile::KindOf(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a symbolic link, so a link whose target is gone counts as missing.
    if (!info.exists())
        return Missing;
    if (info.isDir())
        return Folder;
    return info.isFile() ? Plain : Special;
}

bool CPlainFile::Check(const QString& path, QString& error)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    switch (KindOf(path)) {
    case Plain:
        return true;
    case Missing:
        error = QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(absolute);
        break;
    case Folder:
        error = QStringLiteral("\"%1\" ist ein Ordner und kein Schießbuch.").arg(absolute);
        break;
    case Special:
        error = QStringLiteral("\"%1\" ist keine gewöhnliche Datei und kein Schießbuch.").arg(absolute);
        break;
    }
    return false;
}
