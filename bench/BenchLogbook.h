#pragma once

#include <QString>

struct sqlite3;

// Log books with realistic entries for the comparisons, made once per run in a temporary folder and
// removed at its end, or kept in the folder that ZIELHEFT_BENCH_DIR names and used again.
class CBenchLogbook
{
public:
    // The folder whose Zheft.mdb holds nEntries entries, each with its three position sheets.
    static QString Folder(int nEntries);
    // Makes that folder the working directory, as the program finds its log book there.
    static void Enter(int nEntries);
    // A raw connection to that log book for a floor; close it with sqlite3_close.
    static sqlite3* OpenRaw(int nEntries);

    // Fills the empty log book at path with nEntries realistic entries and their sheets.
    static void Generate(const QString& path, int nEntries);
};
