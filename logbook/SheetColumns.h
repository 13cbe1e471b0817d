#pragma once

#include "dao/OleDateTime.h"

#include <QByteArray>
#include <QString>
#include <span>
#include <variant>

class CRSDisziplin;

// The columns of a sheet ([Disziplin]) besides its key, in the table's order: the one list the record
// set binds, the check of a file requires, the next entry carries or clears, the position defaults keep,
// the export writes and the row reader reads. A column added to the table is added here once.
class CSheetColumns
{
public:
    enum EColumn {
        Uhrzeit,
        Dauer,
        Scheibe,
        Waffe,
        Schusszahl,
        Stand,
        Ergebnis,
        Munition,
        Ringkorn,
        Diopter,
        Iris,
        Filter,
        Visiererhoehung,
        Brillenglas,
        Handstop,
        Riemen,
        Backen,
        Schaft,
        Laufgewicht,
        Hackenkappe,
        Abzugsgewicht,
        Drehmoment,
        Bemerkung,
        Wetter,
        Bewoelkung,
        Wind,
        Beleuchtung,
        Temperatur,
        Befinden,
        Count
    };

    // What becomes of a value when its form starts the next entry.
    enum class ERule {
        Carry, // the equipment: the next evening is mostly shot with the same rifle, sight and jacket
        Clear, // what belongs to one training: result, shots, time, remark, conditions
    };

    using Member = std::variant<long CRSDisziplin::*, QString CRSDisziplin::*, COleDateTime CRSDisziplin::*>;

    struct SColumn
    {
        const char* column;  // its name in [Disziplin] (and in [Standard] for the equipment)
        const char* heading; // its heading in the export, as the shooter reads it
        Member member;
        ERule rule;
        long nCleared;   // what a cleared number becomes; a cleared text is empty, a cleared time 00:00
        bool bEquipment; // kept as a position's default
    };

    static std::span<const SColumn> All();
    static const SColumn& Get(EColumn column) { return All()[column]; }
    static const char* Name(EColumn column) { return Get(column).column; }

    // Sets the column's value in sheet to its empty state: a number to nNumber, a text empty, a time
    // 00:00 of the zero date.
    static void Reset(const SColumn& column, CRSDisziplin& sheet, long nNumber);

    // The columns' names joined by ", ", each after prefix ("d." gives "d.Uhrzeit, d.Dauer, …").
    static QByteArray NameList(const QByteArray& prefix = {});
};
