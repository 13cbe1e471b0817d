#include "logbook/SheetCarry.h"

#include "logbook/RSDisziplin.h"

std::span<const CSheetCarry::SValue> CSheetCarry::Values()
{
    return CSheetColumns::All();
}

void CSheetCarry::StartNextEntry(CRSDisziplin& sheet)
{
    for (const SValue& value : CSheetColumns::All())
        if (value.rule == CSheetColumns::ERule::Clear)
            CSheetColumns::Reset(value, sheet, value.nCleared);
    sheet.m_Serien.clear();
    sheet.m_Schuesse = {};
}

bool CSheetCarry::SameValues(const CRSDisziplin& a, const CRSDisziplin& b)
{
    for (const SValue& value : CSheetColumns::All()) {
        bool bSame = true;
        std::visit([&](auto member) { bSame = a.*member == b.*member; }, value.member);
        if (!bSame)
            return false;
    }
    return a.m_Serien == b.m_Serien && a.m_Schuesse == b.m_Schuesse;
}
