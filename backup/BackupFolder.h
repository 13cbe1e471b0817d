#pragma once

#include <QString>

// The folder "Sicherungen" beside a log book, where the program keeps copies of its own: the automatic
// ones (CAutomaticBackup), the one made before a backup is restored ("…-vor-Wiederherstellung.mdb") and
// the one made before a journal found beside the log book is used ("…-vor-Journal.mdb"). It knows the
// folder's place and its names, and is the base the rest of the care of the file builds on.
class CBackupFolder
{
public:
    // The folder for the log book at logbook.
    static QString Path(const QString& logbook);
    // Makes the folder unless it is there. False with a German sentence naming the folder in error.
    static bool Create(const QString& logbook, QString& error);
    // A name in the folder that no file has yet, for a copy made now: "Zheft-JJJJ-MM-TT-HHMM<suffix>.mdb",
    // with "-2", "-3" … after it when a copy of the same minute is there.
    static QString NewName(const QString& logbook, const QString& suffix = {});
};
