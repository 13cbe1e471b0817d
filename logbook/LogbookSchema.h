#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct sqlite3;

// The one place the log book's tables are described. The program itself only opens existing files;
// zielheft-mkdb, run.sh and the tests create empty ones from here.
class CLogbookSchema
{
public:
    // Marks a file as a log book of this program (PRAGMA application_id), so that any other SQLite
    // file is told apart from it with a clear message.
    static constexpr int kApplicationId = 0x5A484654; // "ZHFT"
    static constexpr int kUserVersion = 1;

    // The statements that create both tables and their indexes.
    static const char* CreateStatements();
    // The statement that creates the table of the position defaults [Standard] (see CSheetDefaults).
    // A log book may lack it: it is made with every new file and on the first default that is kept.
    static QByteArray CreateDefaultsStatement();
    // The statements that create the table of the shooter's own weapons [Waffen] (see CWeapons) and
    // start its numbers after the fixed weapons 1..6. A log book may lack it: it is made with every new
    // file and on the first own weapon that is added.
    static const char* CreateWeaponsStatement();
    // The statement that creates the table of the series a sheet was added up from [Serien] (see
    // CSheetSeries). A log book may lack it: it is made with every new file and on the first series
    // that is kept.
    static const char* CreateSeriesStatement();
    // The same for the shooter's own targets [Scheiben] (see CTargets), numbered after the fixed
    // targets 1..7.
    static const char* CreateTargetsStatement();
    // The same for the shots of a sheet [Schuesse] (see CSheetShots).
    static const char* CreateShotsStatement();
    // The same for the stamp an automatic backup carries [Sicherung] (see CAutomaticBackup).
    static const char* CreateBackupStampStatement();

    // The columns the program binds, per table, in binding order.
    static QStringList Columns(const QString& table);

    // Creates an empty log book at path. Refuses, leaving everything untouched, when the path exists.
    // Returns false with a German reason in error on failure.
    static bool CreateLogbook(const QString& path, QString& error);

    // Checks that an open file is a log book of this program: it carries our application id (or none,
    // as a file made by hand does) and holds both tables with every bound column, and [Standard],
    // [Waffen], [Serien], [Scheiben], [Schuesse] and [Sicherung], where present, with all of their
    // columns, and nothing the program does not make (a trigger, a view, a table of its own). Returns
    // SQLITE_OK, SQLITE_NOTADB with the German reason in missing, or the engine's error (locked, damaged,
    // ...).
    static int CheckLogbook(sqlite3* db, QString& missing);

    // Whether db holds a table of that name, in any case, on any connection: the younger tables are
    // missing from an older log book. A view of that name is no table; a virtual table counts, though
    // CheckLogbook keeps a file with one from ever being opened. Throws CDaoException.
    static bool HasTable(sqlite3* db, const char* name);

    // Makes the shared workspace work on log books: a transaction begun with nothing open opens
    // "Zheft.mdb" of the working folder, and every file the workspace opens must pass CheckLogbook.
    // The record classes call it when they are made, so nothing reads a file that was not checked.
    // What looks beside a file before it is opened is set apart from this, by the care of the file
    // (backup/), which every program installs at its start.
    static void UseForWorkspace();
};
