#pragma once

#include "logbook/RSDisziplin.h"
#include "report/EntryReport.h"

#include <QString>

// An entry as the log book keeps it, read for printing: the list's menu and zielheft-tool drucken
// both print through this, so their pages are the same.
class CStoredEntry
{
public:
    // Reads the entry with key nKey and its three sheets from the log book at path (empty: Zheft.mdb in
    // the working folder). False when there is no such entry; a database error throws CDaoException.
    bool Read(long nKey, const QString& path = {});
    // The entry's report; it borrows this object's sheets, so this object must outlive it.
    const CEntryReport& Report() const { return m_report; }

private:
    CRSDisziplin m_rsLiegend;
    CRSDisziplin m_rsStehend;
    CRSDisziplin m_rsKniend;
    CEntryReport m_report;
};
