#pragma once

#include <QString>
#include <functional>

class CRawLogbook;
struct sqlite3;

// A consistent copy of a log book through SQLite's online backup, also while another connection or
// process writes to it: the copy is one state of the file, taken while writers wait for a moment.
// The copy is made under a temporary name beside the target, checked (as every log-book file, and the
// row counts of both tables against the source at the moment of the copy) and only then given the
// target's name.
class CLogbookBackup
{
public:
    struct SResult
    {
        qint64 nEntries = 0;
        qint64 nSheets = 0;
    };

    // Writes what marks the copy into it, inside a transaction of the copy; false with a German reason.
    using Stamp = std::function<bool(sqlite3* copy, QString& reason)>;

    // Copies source to target. An existing target is refused unless bOverwrite. The copy is always in
    // the program's rollback-journal mode, and is checked as every log-book file is (CLogbookCheck):
    // damage refuses it. False with a German sentence naming the file in error; nothing is left behind
    // under the target's name then.
    static bool Copy(const QString& source, const QString& target, bool bOverwrite, SResult& result,
                     QString& error, const Stamp& stamp = {});

    // Copies every page of source into target in one write of target, under one read of source that
    // also takes result's counts: a reader of target sees its old or its new content, never a mix.
    // Waits a while for writers that hold either file. False with the engine's reason in error.
    static bool CopyInto(CRawLogbook& source, sqlite3* target, SResult& result, QString& error);

    // The name a backup of today gets beside the log book: "Zheft-JJJJ-MM-TT.mdb".
    static QString DefaultName(const QString& logbook);
};
