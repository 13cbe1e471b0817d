#pragma once

#include <QString>
#include <span>
#include <variant>

class CRSDisziplin;

// The equipment a shooter keeps from one training to the next, per position (0 "Liegend", 1 "Stehend",
// 2 "Kniend"): target, weapon, shot count, firing point and the fifteen equipment texts. Time, duration,
// result, remark and conditions belong to one training and are never part of it.
//
// The defaults live in the log book's table [Standard], one row per position, so they travel with the
// file. A log book made before the table existed reads as one without defaults; the first Save creates
// the table in the same transaction that writes the row.
class CSheetDefaults
{
public:
    // One equipment value: its column in [Disziplin] and [Standard], and its member of the sheet.
    struct SField
    {
        const char* column;
        std::variant<long CRSDisziplin::*, QString CRSDisziplin::*> member;
    };

    // Every equipment value, in the order of [Disziplin], as CSheetColumns marks them; the one list the
    // table, Save, Load and the position dialog go by.
    static std::span<const SField> EquipmentFields();

    // Keeps the equipment values of sheet as the default of nPosition (0..2), replacing the earlier
    // one of that position. Throws CDaoException.
    static void Save(int nPosition, const CRSDisziplin& sheet);
    // Copies the default equipment of nPosition into sheet, leaving its other values alone; false (and
    // sheet untouched) when the position has no default yet. Throws CDaoException.
    static bool Load(int nPosition, CRSDisziplin& sheet);

    // Copies only the equipment values.
    static void CopyEquipment(const CRSDisziplin& from, CRSDisziplin& to);
};
