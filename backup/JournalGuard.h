#pragma once

#include <QString>
#include <functional>

// A rollback journal or a write-ahead log lying beside a log book is played into it by the engine on
// the next open, whatever file it was written for: the journal of another log book of the same name (a
// copied folder, a stick put back) destroys this one. So before the engine first uses such a file, for
// reading or for writing, the guard settles it and says what it did:
// - the journal of this log book's own save that was cut off (the program or the machine stopped in
//   the middle) is played back, as the engine would: the save is taken back whole;
// - a journal of another file, and every write-ahead log (the program never writes ahead), is moved
//   into "Sicherungen" with a copy of the log book as it lies ("Zheft-JJJJ-MM-TT-HHMM-vor-Journal.mdb"
//   and ".journal" or ".wal" beside it, names the engine does not pick up); the log book stays as it
//   is;
// - a journal whose page 1 does not tell whose it is gets both copies and is then played back, and
//   the line says that it could not be told.
// A journal is looked at as the engine sees it: only one that no other program is writing with at the
// moment (a hot journal) counts, so a second program at work on the same file causes nothing.
class CJournalGuard
{
public:
    // Settles what lies beside the log book at path. True when nothing lay there or it is settled;
    // notice then holds the German line for the user (empty when nothing lay there). False with a
    // German reason in notice when it could not be settled: the log book must not be opened then, or
    // it would be played into blind.
    static bool SaveAside(const QString& path, QString& notice);

    // Makes BeforeOpen run before every open of a log book, through the workspace or a connection of
    // its own. Every program that opens log books calls it first. With onNotice, every line of
    // something settled goes there at once (the tool's standard error, a message of the window, also
    // for an open long after the start); without, it is kept for TakeNotice.
    using NoticeHandler = std::function<void(const QString& notice)>;
    static void Install(NoticeHandler onNotice = {});

    // SaveAside for the opens of the program itself.
    static bool BeforeOpen(const QString& path, QString& reason);
    // The line of the last thing settled by BeforeOpen without a handler, once; empty when none.
    static QString TakeNotice();
};
