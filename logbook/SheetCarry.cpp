#include "logbook/SheetCarry.h"

#include "logbook/RSDisziplin.h"

namespace {

using enum CSheetCarry::ERule;

// No condition chosen: the lists of the conditions dialog show no line.
constexpr long kNoCondition = -1;

const CSheetCarry::SValue kValues[] = {
    {"Uhrzeit", &CRSDisziplin::m_Uhrzeit, Clear, 0},
    {"Dauer", &CRSDisziplin::m_Dauer, Clear, 0},
    {"Scheibe", &CRSDisziplin::m_Scheibe, Carry, 0},
    {"Waffe", &CRSDisziplin::m_Waffe, Carry, 0},
    {"Schusszahl", &CRSDisziplin::m_Schusszahl, Clear, 0},
    {"Stand", &CRSDisziplin::m_Stand, Carry, 0},
    {"Ergebnis", &CRSDisziplin::m_Ergebnis, Clear, 0},
    {"Munition", &CRSDisziplin::m_Munition, Carry, 0},
    {"Ringkorn", &CRSDisziplin::m_Ringkorn, Carry, 0},
    {"Diopter", &CRSDisziplin::m_Diopter, Carry, 0},
    {"Iris", &CRSDisziplin::m_Iris, Carry, 0},
    {"Filter", &CRSDisziplin::m_Filter, Carry, 0},
    {"Visiererhoehung", &CRSDisziplin::m_Visiererhoehung, Carry, 0},
    {"Brillenglas", &CRSDisziplin::m_Brillenglas, Carry, 0},
    {"Handstop", &CRSDisziplin::m_Handstop, Carry, 0},
    {"Riemen", &CRSDisziplin::m_Riemen, Carry, 0},
    {"Backen", &CRSDisziplin::m_Backen, Carry, 0},
    {"Schaft", &CRSDisziplin::m_Schaft, Carry, 0},
    {"Laufgewicht", &CRSDisziplin::m_Laufgewicht, Carry, 0},
    {"Hackenkappe", &CRSDisziplin::m_Hackenkappe, Carry, 0},
    {"Abzugsgewicht", &CRSDisziplin::m_Abzugsgewicht, Carry, 0},
    {"Drehmoment", &CRSDisziplin::m_Drehmoment, Carry, 0},
    {"Bemerkung", &CRSDisziplin::m_Bemerkung, Clear, 0},
    {"Wetter", &CRSDisziplin::m_Wetter, Clear, kNoCondition},
    {"Bewoelkung", &CRSDisziplin::m_Bewoelkung, Clear, kNoCondition},
    {"Wind", &CRSDisziplin::m_Wind, Clear, kNoCondition},
    {"Beleuchtung", &CRSDisziplin::m_Beleuchtung, Clear, kNoCondition},
    {"Temperatur", &CRSDisziplin::m_Temperatur, Clear, kNoCondition},
    {"Befinden", &CRSDisziplin::m_Befinden, Clear, kNoCondition},
};

} // namespace

std::span<const CSheetCarry::SValue> CSheetCarry::Values()
{
    return kValues;
}

void CSheetCarry::StartNextEntry(CRSDisziplin& sheet)
{
    for (const SValue& value : kValues) {
        if (value.rule == Carry)
            continue;
        if (const auto* number = std::get_if<long CRSDisziplin::*>(&value.member))
            sheet.** number = value.nCleared;
        else if (const auto* text = std::get_if<QString CRSDisziplin::*>(&value.member))
            (sheet.**text).clear();
        else
            sheet.*std::get<COleDateTime CRSDisziplin::*>(value.member) = COleDateTime(0.0);
    }
    sheet.m_Serien.clear();
    sheet.m_Schuesse = {};
}

bool CSheetCarry::SameValues(const CRSDisziplin& a, const CRSDisziplin& b)
{
    for (const SValue& value : kValues) {
        bool bSame = true;
        std::visit([&](auto member) { bSame = a.*member == b.*member; }, value.member);
        if (!bSame)
            return false;
    }
    return a.m_Serien == b.m_Serien && a.m_Schuesse == b.m_Schuesse;
}
