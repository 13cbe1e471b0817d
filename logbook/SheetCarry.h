#pragma once

#include "logbook/SheetColumns.h"

#include <QString>
#include <span>

class CRSDisziplin;

// What a position sheet hands on when the form that holds it starts the next entry. The equipment is
// carried, because the next evening is mostly shot with the same rifle, sight and jacket; what belongs
// to one training (its result, shots, time, remark and conditions) is cleared, so that it can never be
// stored a second time with an entry it does not belong to. The series of the series calculator belong to
// the result and are cleared with it.
class CSheetCarry
{
public:
    using ERule = CSheetColumns::ERule;
    // One value of a sheet with its rule; a cleared number takes nCleared, a cleared text becomes
    // empty and a cleared time 00:00.
    using SValue = CSheetColumns::SColumn;

    // Every value of a sheet but its [ID], in the order of [Disziplin]; the series are no column and
    // not in the table, they are always cleared.
    static std::span<const SValue> Values();

    // Clears what the table clears and keeps the rest.
    static void StartNextEntry(CRSDisziplin& sheet);
    // Whether the two sheets hold the same values and series, their [ID] aside.
    static bool SameValues(const CRSDisziplin& a, const CRSDisziplin& b);
};
