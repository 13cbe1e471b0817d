#pragma once

#include <QString>

// A rollback journal or a write-ahead log lying beside a log book is played into it by the engine on
// the next open, whatever file it was written for: the journal of another log book of the same name (a
// copied folder, a stick put back) destroys this one. So before the engine first uses such a file, the
// log book and that file are copied as they lie into "Sicherungen" ("Zheft-JJJJ-MM-TT-HHMM-vor-
// Journal.mdb" and ".journal" or ".wal" beside it, names the engine does not pick up by itself), and
// the user is told where.
//
// A journal is looked at as the engine sees it: only one that no other program is writing with at the
// moment (a hot journal) counts, so a second program at work on the same file causes no copy.
class CJournalGuard
{
public:
    // Copies the log book at path and the journal or write-ahead log beside it into "Sicherungen" when
    // one lies there. True when nothing lay there or the copies are made; notice then holds the German
    // line for the user (empty when nothing lay there). False with a German reason in notice when the
    // copies could not be made: the log book must not be opened then, or it would be played into blind.
    static bool SaveAside(const QString& path, QString& notice);

    // Makes BeforeOpen run before every open of a log book that may write, through the workspace or a
    // connection of its own. Every program that opens log books calls it first.
    static void Install();

    // SaveAside for the opens of the program itself: the line of a copy made is kept for TakeNotice.
    static bool BeforeOpen(const QString& path, QString& reason);
    // The line of the last copy made by BeforeOpen, once; empty when there is none.
    static QString TakeNotice();
};
