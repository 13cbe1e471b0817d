#pragma once

#include <QString>
#include <QStringList>

// Checks a log book beyond what the engine checks: besides SQLite's integrity check, what the program
// relies on: every entry with its three sheets, every sheet with its entry, entry keys that can carry
// sheets (not negative, and × 10 + 2 within 32 bits: CSheetKey), stored dates and times inside the
// calendar, results that are not negative, and no kept series whose sheet is gone.
// It only reads.
class CLogbookCheck
{
public:
    enum Verdict { Sound, Findings, Unreadable };

    struct SReport
    {
        QStringList findings; // one German line per finding
        qint64 nEntries = 0;
        qint64 nSheets = 0;
        QString strError; // Unreadable: why, naming the file
    };

    static Verdict Run(const QString& path, SReport& report);
};
