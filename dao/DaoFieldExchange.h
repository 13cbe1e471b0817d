#pragma once

#include "dao/LongBinary.h"
#include "dao/OleDateTime.h"

#include <QString>
#include <vector>

// Bind options of the field exchange. With the field cache a field's value is remembered at AddNew and
// Edit, and Update writes the field only when its value has changed; without it a field is written
// only when it was marked with SetFieldDirty.
constexpr unsigned AFX_DAO_DISABLE_FIELD_CACHE = 0;
constexpr unsigned AFX_DAO_ENABLE_FIELD_CACHE = 1;
constexpr int AFX_DAO_TEXT_DEFAULT_SIZE = 255;
constexpr int AFX_DAO_BINARY_DEFAULT_SIZE = 32768;

// Open types; a record set of this program is always a dynaset.
constexpr int dbOpenDynaset = 2;

// Collects the bindings a record class declares in DoFieldExchange: column name, kind, member and
// bind option, in the order of the calls. The record set reads and writes the members through them.
class CDaoFieldExchange
{
public:
    enum FieldType { none = 0, outputColumn = 1, param = 2 };
    enum Kind { Long, Text, DateTime, LongBinary };

    struct Binding
    {
        QString strColumn; // without brackets
        Kind kind;
        void* pValue;
        bool bCached;
    };

    void SetFieldType(unsigned nFieldType) { m_nFieldType = nFieldType; }
    void Bind(const char* szName, Kind kind, void* pValue, unsigned dwBindOptions);

    const std::vector<Binding>& Bindings() const { return m_vBindings; }

private:
    unsigned m_nFieldType = none;
    std::vector<Binding> m_vBindings;
};

// The column name may be given with or without its brackets ("[Veranstaltung]").
void DFX_Long(CDaoFieldExchange* pFX, const char* szName, long& value,
              unsigned dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_Text(CDaoFieldExchange* pFX, const char* szName, QString& value,
              int nPreAllocSize = AFX_DAO_TEXT_DEFAULT_SIZE,
              unsigned dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_DateTime(CDaoFieldExchange* pFX, const char* szName, COleDateTime& value,
                  unsigned dwBindOptions = AFX_DAO_ENABLE_FIELD_CACHE);
void DFX_LongBinary(CDaoFieldExchange* pFX, const char* szName, CLongBinary& value,
                    int nPreAllocSize = AFX_DAO_BINARY_DEFAULT_SIZE,
                    unsigned dwBindOptions = AFX_DAO_DISABLE_FIELD_CACHE);
