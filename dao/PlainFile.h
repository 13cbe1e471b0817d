#pragma once

#include <QString>

// A log book, its journal and its backups are files of their own on a disk. Anything else under such
// a name blocks or misleads the first read: a named pipe waits forever for a writer, a device gives
// endless bytes, a folder cannot be read at all. So every path that opens, copies, checks or restores
// such a file asks its kind first, before a byte is read, and refuses all but a plain file.
class CPlainFile
{
public:
    enum Kind { Missing, Plain, Folder, Special };

    // The kind of what lies at path, following a symbolic link as a read would.
    static Kind KindOf(const QString& path);

    // True for a plain file; otherwise false with the German sentence naming path in error (what is
    // there is no log book).
    static bool Check(const QString& path, QString& error);
};
