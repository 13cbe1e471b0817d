#pragma once

#include "backup/LogbookBackup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The backups the program makes by itself when a run has changed the log book: checked copies in the
// folder "Sicherungen" ("Zheft-2026-12-16-1430.mdb"), of which the newest few stay. Only these are ever
// removed; every other copy in the folder is the user's.
class CAutomaticBackup
{
public:
    // Where the settings keep how many automatic backups stay: [Sicherungen] Anzahl.
    static constexpr const char* kSection = "Sicherungen";
    static constexpr const char* kKeepEntry = "Anzahl";
    static constexpr int kDefaultKeep = 10;

    // How many automatic backups stay, from the settings of application in organization; 0 turns them
    // off. A missing, unreadable or negative value keeps the default.
    static int KeepSetting(const QString& organization, const QString& application);

    // The automatic backups in the folder, oldest first: in the order they were made, told by the
    // place each carries inside ([Sicherung] Folge, one above the highest in the folder when it was
    // made), whatever the clock or the name says.
    static QStringList List(const QString& logbook);

    // The folder made when missing, a checked copy under a name no backup of this run had, carrying its
    // place and time, then the oldest automatic backups removed until nKeep stay; the newest is never
    // removed. With nKeep 0 nothing happens. False with a German sentence naming the folder in error;
    // the log book is never touched.
    static bool Make(const QString& logbook, int nKeep, QString& made, CLogbookBackup::SResult& result,
                     QString& error);

    // What tells whether the log book was written since: the file change counter in its header, which
    // the engine raises on every commit that changes the file, from any connection or process. Empty
    // when the file cannot be read.
    static QByteArray ChangeMark(const QString& logbook);
};
