#pragma once

#include <QString>
#include <QStringList>

// What "sound" means for a log-book file, wherever it is asked: by the backup for its copy, by the
// restore for the backup and the log book, and by pruefen. It only reads.
//
// Damage is what the program cannot keep working with: the engine's integrity check fails, a table is
// missing or of the wrong shape, the file holds something the program does not make (a trigger, a
// view, a table of another program), or it cannot be read through. Findings are what the program
// reads around and the shooter should know of: an entry without one of its three sheets, a sheet
// without its entry, entry keys that cannot carry sheets (negative, or × 10 + 2 beyond 32 bits:
// CSheetKey), stored dates and times outside the calendar, negative results, kept series or shots
// whose sheet is gone, own targets with a length beyond what a target can measure (CTargets).
class CLogbookCheck
{
public:
    enum Verdict {
        Sound,      // neither damage nor findings
        Findings,   // findings only: a restore may proceed once they are named
        Damaged,    // damage (report.damage), findings as far as they could be read
        Unreadable, // not opened at all (missing, no rights, locked, no plain file): report.strError
    };

    struct SReport
    {
        QStringList damage;   // one German line per damage
        QStringList findings; // one German line per finding
        qint64 nEntries = 0;
        qint64 nSheets = 0;
        QString strError;     // Unreadable: why, naming the file
        bool bOpened = false; // false when the file was refused before anything in it was read
    };

    static Verdict Run(const QString& path, SReport& report);
};
