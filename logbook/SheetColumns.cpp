#include "logbook/SheetColumns.h"

#include "logbook/RSDisziplin.h"

namespace {

using enum CSheetColumns::ERule;

// No condition chosen: the lists of the conditions dialog show no line.
constexpr long kNoCondition = -1;

const CSheetColumns::SColumn kColumns[] = {
    {"Uhrzeit", "Uhrzeit", &CRSDisziplin::m_Uhrzeit, Clear, 0, false},
    {"Dauer", "Dauer", &CRSDisziplin::m_Dauer, Clear, 0, false},
    {"Scheibe", "Scheibe", &CRSDisziplin::m_Scheibe, Carry, 0, true},
    {"Waffe", "Waffe", &CRSDisziplin::m_Waffe, Carry, 0, true},
    // The shot count belongs to the result it was shot for, but a position's default may name it.
    {"Schusszahl", "Schusszahl", &CRSDisziplin::m_Schusszahl, Clear, 0, true},
    {"Stand", "Stand", &CRSDisziplin::m_Stand, Carry, 0, true},
    {"Ergebnis", "Ergebnis", &CRSDisziplin::m_Ergebnis, Clear, 0, false},
    {"Munition", "Munition", &CRSDisziplin::m_Munition, Carry, 0, true},
    {"Ringkorn", "Ringkorn", &CRSDisziplin::m_Ringkorn, Carry, 0, true},
    {"Diopter", "Diopter", &CRSDisziplin::m_Diopter, Carry, 0, true},
    {"Iris", "Irisblende", &CRSDisziplin::m_Iris, Carry, 0, true},
    {"Filter", "Filter", &CRSDisziplin::m_Filter, Carry, 0, true},
    {"Visiererhoehung", "Visiererhöhung", &CRSDisziplin::m_Visiererhoehung, Carry, 0, true},
    {"Brillenglas", "Brillenglas", &CRSDisziplin::m_Brillenglas, Carry, 0, true},
    {"Handstop", "Handstop", &CRSDisziplin::m_Handstop, Carry, 0, true},
    {"Riemen", "Riemen", &CRSDisziplin::m_Riemen, Carry, 0, true},
    {"Backen", "Backenauflage", &CRSDisziplin::m_Backen, Carry, 0, true},
    {"Schaft", "Schaftverlängerung", &CRSDisziplin::m_Schaft, Carry, 0, true},
    {"Laufgewicht", "Laufgewicht", &CRSDisziplin::m_Laufgewicht, Carry, 0, true},
    {"Hackenkappe", "Hackenkappe", &CRSDisziplin::m_Hackenkappe, Carry, 0, true},
    {"Abzugsgewicht", "Abzugsgewicht", &CRSDisziplin::m_Abzugsgewicht, Carry, 0, true},
    {"Drehmoment", "Drehmoment", &CRSDisziplin::m_Drehmoment, Carry, 0, true},
    {"Bemerkung", "Bemerkung", &CRSDisziplin::m_Bemerkung, Clear, 0, false},
    {"Wetter", "Wetter", &CRSDisziplin::m_Wetter, Clear, kNoCondition, false},
    {"Bewoelkung", "Bewölkung", &CRSDisziplin::m_Bewoelkung, Clear, kNoCondition, false},
    {"Wind", "Wind", &CRSDisziplin::m_Wind, Clear, kNoCondition, false},
    {"Beleuchtung", "Beleuchtung", &CRSDisziplin::m_Beleuchtung, Clear, kNoCondition, false},
    {"Temperatur", "Temperatur", &CRSDisziplin::m_Temperatur, Clear, kNoCondition, false},
    {"Befinden", "Befinden", &CRSDisziplin::m_Befinden, Clear, kNoCondition, false},
};
static_assert(std::size(kColumns) == CSheetColumns::Count, "one row per column of the enumeration");

} // namespace

std::span<const CSheetColumns::SColumn> CSheetColumns::All()
{
    return kColumns;
}

void CSheetColumns::Reset(const SColumn& column, CRSDisziplin& sheet, long nNumber)
{
    if (const auto* number = std::get_if<long CRSDisziplin::*>(&column.member))
        sheet.** number = nNumber;
    else if (const auto* text = std::get_if<QString CRSDisziplin::*>(&column.member))
        (sheet.**text).clear();
    else
        sheet.*std::get<COleDateTime CRSDisziplin::*>(column.member) = COleDateTime(0.0);
}

QByteArray CSheetColumns::NameList(const QByteArray& prefix)
{
    QByteArray list;
    for (const SColumn& column : kColumns) {
        if (!list.isEmpty())
            list += ", ";
        list += prefix;
        list += column.column;
    }
    return list;
}
