#pragma once

#include "backup/LogbookBackup.h"
#include "backup/LogbookCheck.h"

#include <QString>
#include <QStringList>

// Puts a backup's content back into a log book. The backup is checked first as every log-book file is
// (CLogbookCheck): a damaged one is refused, and one with findings only when the caller has asked for
// it after naming them. The backup is then copied beside the log book (a checked copy, in the
// program's journal mode), and the log book:
// - missing: that copy becomes the log book;
// - damaged: its bytes are kept in "Sicherungen" ("…-vor-Wiederherstellung.mdb") while no other
//   program writes it, and the copy takes its place;
// - sound or with findings: a checked copy of it goes into "Sicherungen" (same name), and the copy's
//   pages are written into it in one write of the engine's online backup, through the file as it lies,
//   so that a program that has the log book open sees the old or the new content whole and goes on
//   working with the new.
class CLogbookRestore
{
public:
    enum Outcome {
        Restored,
        HasFindings, // the backup has findings and bDespiteFindings was not given: nothing changed
        Refused,     // the backup cannot be used (itself the log book, unreadable, damaged): nothing changed
        Failed,      // error names the file; the log book holds its old content
    };

    struct SResult
    {
        CLogbookBackup::SResult before; // what the log book held; -1 each when it was missing or damaged
        CLogbookBackup::SResult after;  // what it holds now, the backup's content
        QString strSavedAs;             // the copy of what it held; empty when there was no log book
        bool bLogbookMissing = false;   // there was no log book; the backup is the new one
        bool bLogbookDamaged = false;   // the log book was damaged; strSavedAs holds its bytes
        QString strNotice;              // the line of a journal settled on the way, if any
    };

    // What the restore would say of backup before anything is asked: Refused with error when it is the
    // log book itself, cannot be read or is damaged (report.damage names it); HasFindings with error
    // naming them (report.findings); Restored when it may go back as it is. Reads only.
    static Outcome Examine(const QString& logbook, const QString& backup, CLogbookCheck::SReport& report,
                           QString& error);

    // Refused, HasFindings: as Examine, and findings holds the lines; nothing has changed. Restored
    // despite findings: findings holds them. Failed: error
    // holds a German sentence naming the file; the log book holds its old content then.
    static Outcome Run(const QString& logbook, const QString& backup, bool bDespiteFindings, SResult& result,
                       QStringList& findings, QString& error);
};
