#pragma once

#include <QString>

struct sqlite3;

// Log books with realistic entries for the comparisons, made once per run in a temporary folder and
// removed at its end, or kept in the folder that ZIELHEFT_BENCH_DIR names and used again.
class CBenchLogbook
{
public:
    // The folder whose Zheft.mdb holds nEntries entries, each with its three position sheets, and with
    // nShots shots on the first sheet of each when nShots is not 0.
    static QString Folder(int nEntries, int nShots = 0);
    // Makes that folder the working directory, as the program finds its log book there.
    static void Enter(int nEntries, int nShots = 0);
    // A raw connection to that log book for a floor; close it with sqlite3_close.
    static sqlite3* OpenRaw(int nEntries, int nShots = 0);

    // Fills the empty log book at path with nEntries realistic entries and their sheets.
    static void Generate(const QString& path, int nEntries);
    // Gives the first sheet of every entry of the log book at path nShots shots in series of ten, two
    // sighters among the first, placed around a point that moves from day to day.
    static void GenerateShots(const QString& path, int nShots);
};
