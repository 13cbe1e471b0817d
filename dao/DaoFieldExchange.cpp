#include "dao/DaoFieldExchange.h"

void CDaoFieldExchange::Bind(const char* szName, Kind kind, void* pValue, unsigned dwBindOptions)
{
    // Parameters are not used by the log book; only output columns are bound.
    if (m_nFieldType != outputColumn)
        return;
    QString name = QString::fromUtf8(szName);
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    m_vBindings.push_back({name, kind, pValue, (dwBindOptions & AFX_DAO_ENABLE_FIELD_CACHE) != 0});
}

// The preallocated sizes are no limits: a longer stored value is read whole.
void DFX_Long(CDaoFieldExchange* pFX, const char* szName, long& value, unsigned dwBindOptions)
{
    pFX->Bind(szName, CDaoFieldExchange::Long, &value, dwBindOptions);
}

void DFX_Text(CDaoFieldExchange* pFX, const char* szName, QString& value, int, unsigned dwBindOptions)
{
    pFX->Bind(szName, CDaoFieldExchange::Text, &value, dwBindOptions);
}

void DFX_DateTime(CDaoFieldExchange* pFX, const char* szName, COleDateTime& value, unsigned dwBindOptions)
{
    pFX->Bind(szName, CDaoFieldExchange::DateTime, &value, dwBindOptions);
}

void DFX_LongBinary(CDaoFieldExchange* pFX, const char* szName, CLongBinary& value, int,
                    unsigned dwBindOptions)
{
    pFX->Bind(szName, CDaoFieldExchange::LongBinary, &value, dwBindOptions);
}
