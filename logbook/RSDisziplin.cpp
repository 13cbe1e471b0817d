#include "logbook/RSDisziplin.h"

#include "dao/DaoFieldExchange.h"
#include "logbook/LogbookFile.h"
#include "logbook/LogbookSchema.h"
#include "logbook/SheetColumns.h"

CRSDisziplin::CRSDisziplin()
{
    CLogbookSchema::UseForWorkspace();
    SetInitialValues();
    m_nFields = 1 + CSheetColumns::Count;
    m_nDefaultType = dbOpenDynaset;
}

CRSDisziplin::~CRSDisziplin() = default;

QString CRSDisziplin::GetDefaultDBName() const
{
    return CLogbookFile::DefaultName();
}

QString CRSDisziplin::GetDefaultSQL() const
{
    return QStringLiteral("[Disziplin]");
}

void CRSDisziplin::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
    for (const CSheetColumns::SColumn& column : CSheetColumns::All()) {
        if (const auto* number = std::get_if<long CRSDisziplin::*>(&column.member))
            DFX_Long(pFX, column.column, this->**number);
        else if (const auto* text = std::get_if<QString CRSDisziplin::*>(&column.member))
            DFX_Text(pFX, column.column, this->**text);
        else
            DFX_DateTime(pFX, column.column, this->*std::get<COleDateTime CRSDisziplin::*>(column.member));
    }
}

void CRSDisziplin::CopyValues(const CRSDisziplin& other)
{
    if (&other == this)
        return;
    m_ID = other.m_ID;
    for (const CSheetColumns::SColumn& column : CSheetColumns::All())
        std::visit([&](auto member) { this->*member = other.*member; }, column.member);
    m_Serien = other.m_Serien;
    m_Schuesse = other.m_Schuesse;
}

void CRSDisziplin::SetInitialValues()
{
    m_ID = 0;
    for (const CSheetColumns::SColumn& column : CSheetColumns::All())
        CSheetColumns::Reset(column, *this, 0);
    m_Serien.clear();
    m_Schuesse = {};
}
