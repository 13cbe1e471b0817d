#pragma once

#include "logbook/LogbookBackup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The folder "Sicherungen" beside a log book, where the program keeps copies of its own: the automatic
// ones made when a run has changed the log book ("Zheft-2026-12-16-1430.mdb", the newest few kept), the
// one made before a backup is restored ("…-vor-Wiederherstellung.mdb") and the one made before a journal
// found beside the log book is used ("…-vor-Journal.mdb"). Only automatic backups are ever removed.
class CBackupFolder
{
public:
    // Where the settings keep how many automatic backups stay: [Sicherungen] Anzahl.
    static constexpr const char* kSection = "Sicherungen";
    static constexpr const char* kKeepEntry = "Anzahl";
    static constexpr int kDefaultKeep = 10;

    // How many automatic backups stay, from the settings of application in organization; 0 turns them
    // off. A missing, unreadable or negative value keeps the default.
    static int KeepSetting(const QString& organization, const QString& application);

    // The folder for the log book at logbook.
    static QString Path(const QString& logbook);
    // Makes the folder unless it is there. False with a German sentence naming the folder in error.
    static bool Create(const QString& logbook, QString& error);
    // A name in the folder that no file has yet, for a copy made now: "Zheft-JJJJ-MM-TT-HHMM<suffix>.mdb",
    // with "-2", "-3" … after it when a copy of the same minute is there.
    static QString NewName(const QString& logbook, const QString& suffix = {});
    // The automatic backups in the folder, oldest first.
    static QStringList AutomaticBackups(const QString& logbook);

    // The automatic backup: the folder made when missing, a checked copy under a new name, then the
    // oldest automatic backups removed until nKeep stay. With nKeep 0 nothing happens. False with a German
    // sentence naming the folder in error; the log book is never touched.
    static bool MakeAutomatic(const QString& logbook, int nKeep, QString& made,
                              CLogbookBackup::SResult& result, QString& error);

    // What tells whether the log book was written since: the file change counter in its header, which
    // the engine raises on every commit that changes the file, from any connection or process. Empty
    // when the file cannot be read.
    static QByteArray ChangeMark(const QString& logbook);
};
