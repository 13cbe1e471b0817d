#pragma once

#include <QString>

// A journal as a writer killed in the middle of an entry leaves it: the writer program (test_dao_child
// write, the program's own record classes writing whole entries) works on folder/Zheft.mdb and is
// killed at random moments until the file is left with a hot journal, one the next connection that
// may write plays back. Returns the journal's path, or an empty text when no kill left one.
QString LeaveJournalOfKilledWriter(const QString& writer, const QString& folder);

// Whether the journal beside path is hot, asked of a connection that may only read.
bool HasHotJournal(const QString& path);

// Gives the log book at path another count of saves (the change counter in its header and the number
// it is valid for), as a log book that has seen another number of saves than the one whose journal is
// put beside it: page 1 of that journal then tells the two apart.
void SetSaveCounter(const QString& path, quint32 counter);

// The rows of every table of the log book at path as text, for comparing two states of a file row by
// row; bPlayBack lets the engine play back a journal lying beside it first (as any program that may
// write would), otherwise the file is read as it lies.
QString Rows(const QString& path, bool bPlayBack);
