#pragma once

#include <QDate>
#include <QString>
#include <array>

// One entry with the figures of its three sheets, as the evaluation and the proof of training read
// them. Results are tenths of a ring, as stored; 0 means no result was typed.
struct SEntryRow
{
    struct SSheet
    {
        bool bPresent = false; // false when the log book holds no sheet row for the position
        long nErgebnis = 0;
        long nSchusszahl = 0;
        // Item numbers of the fixed lists (CItemNames); -1 or 0 for nothing chosen.
        long nScheibe = 0;
        long nWaffe = 0;
        // The six conditions in the order of CItemNames: Wetter, Bewoelkung, Wind, Beleuchtung,
        // Temperatur, Befinden.
        std::array<long, 6> conditions{};
        QString strMunition; // the ammunition as typed
    };

    long nID = 0;
    QDate datum; // null for an entry without a date (a stored 0 or below)
    QString strVeranstaltung;
    QString strAnlage;
    QString strDisziplin;
    long nErgebnis = 0;           // the entry's total
    std::array<SSheet, 3> sheets; // Liegend, Stehend, Kniend
};
