/*
 * Ties the record set to the table [Formular]: the constructor sets up schema, field count and
 * open type, the two defaults name database and table, and the field exchange pairs each column
 * with its member.
 */
#include "logbook/CompleteSet.h"

#include "logbook/LogbookFile.h"
#include "logbook/LogbookSchema.h"

CCompleteSet::CCompleteSet() : m_ID(0), m_Datum(0.0), m_Ergebnis(0), m_Bedingung(0), m_Prio(0)
{
    // Done in the constructor, so it has run before this set can be opened.
    CLogbookSchema::UseForWorkspace();
    // Must equal the number of DFX calls in DoFieldExchange; a column added there raises it too.
    // The three CRSDisziplin members are not exchanged and don't count.
    m_nFields = 16;
    m_nDefaultType = dbOpenDynaset;
}

CCompleteSet::~CCompleteSet() = default;

QString CCompleteSet::GetDefaultDBName() const
{
    return CLogbookFile::DefaultName();
}

QString CCompleteSet::GetDefaultSQL() const
{
    return QStringLiteral("[Formular]");
}

void CCompleteSet::DoFieldExchange(CDaoFieldExchange* pFX)
{
    // Has to come before the DFX calls, which it marks as columns rather than parameters.
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
    DFX_Text(pFX, "[Veranstaltung]", m_Veranstaltung);
    DFX_Text(pFX, "[Disziplin]", m_Disziplin);
    DFX_Text(pFX, "[Anlage]", m_Anlage);
    DFX_DateTime(pFX, "[Datum]", m_Datum);
    DFX_Text(pFX, "[Koerpergewicht]", m_Koerpergewicht);
    DFX_Text(pFX, "[Bemerkung]", m_Bemerkung);
    DFX_Text(pFX, "[Resultate]", m_Resultate);
    DFX_Text(pFX, "[Schussrichtung]", m_Schussrichtung);
    DFX_Text(pFX, "[Distanz]", m_Distanz);
    DFX_Long(pFX, "[Ergebnis]", m_Ergebnis);
    DFX_Long(pFX, "[Bedingung]", m_Bedingung);
    // Without the field cache no second copy of the picture is kept for comparison, so a change to
    // it is not noticed by itself.
    DFX_LongBinary(pFX, "[Liegend]", m_Liegend, AFX_DAO_BINARY_DEFAULT_SIZE, AFX_DAO_DISABLE_FIELD_CACHE);
    DFX_LongBinary(pFX, "[Stehend]", m_Stehend, AFX_DAO_BINARY_DEFAULT_SIZE, AFX_DAO_DISABLE_FIELD_CACHE);
    DFX_LongBinary(pFX, "[Kniend]", m_Kniend, AFX_DAO_BINARY_DEFAULT_SIZE, AFX_DAO_DISABLE_FIELD_CACHE);
    DFX_Long(pFX, "[Prio]", m_Prio);
}
