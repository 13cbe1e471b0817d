#pragma once

#include "backup/LogbookBackup.h"

#include <QString>
#include <QStringList>

// Puts a backup's content back into a log book. The backup is checked first as pruefen checks a log
// book, and one with any finding is refused; then the log book as it is goes into "Sicherungen"
// ("…-vor-Wiederherstellung.mdb"; one too damaged for a checked copy is kept byte for byte); then the
// backup's pages are written into the log book in one write of the engine's online backup, through the
// file as it lies, so that a program that has the log book open sees the old or the new content whole
// and goes on working with the new.
class CLogbookRestore
{
public:
    enum Outcome { Restored, Refused, Failed };

    struct SResult
    {
        CLogbookBackup::SResult before; // what the log book held; -1 each when it could not be read
        CLogbookBackup::SResult after;  // what it holds now, the backup's content
        QString strSavedAs;             // the copy of what it held
        QString strNotice;              // the line of a journal put aside on the way, if any
    };

    // Refused: the backup cannot be read or has findings; error names the file, findings holds the
    // findings, and nothing has changed. Failed: error holds a German sentence naming the file; the log
    // book holds its old content then.
    static Outcome Run(const QString& logbook, const QString& backup, SResult& result, QStringList& findings,
                       QString& error);
};
