#pragma once

#include <QString>

// Where the log book lies when no one names another: "Zheft.mdb" in the folder the program works in.
class CLogbookFile
{
public:
    static constexpr const char* kDefaultName = "Zheft.mdb";

    // The file's name as the record sets open it, relative to the working folder.
    static QString DefaultName() { return QString::fromLatin1(kDefaultName); }
    // The log book of the working folder with its full path, as messages name it.
    static QString InWorkingFolder();
    // path, or the default name when path is empty: the readers that take a file, or the default one.
    static QString NamedOrDefault(const QString& path) { return path.isEmpty() ? DefaultName() : path; }
};
