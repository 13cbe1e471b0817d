#include "report/StoredEntry.h"

#include "logbook/ExportSet.h"
#include "logbook/Score.h"
#include "logbook/SheetProcedures.h"

bool CStoredEntry::Read(long nKey, const QString& path)
{
    CExportSet set(path);
    set.m_strFilter = QStringLiteral("[ID] = %1").arg(nKey);
    set.Open();
    if (set.IsEOF())
        return false;
    CRSDisziplin rsTable;
    LoadSheets(rsTable, set.m_ID, m_rsLiegend, m_rsStehend, m_rsKniend);
    rsTable.Close();
    // The page shows the entry as it is kept, as the edit dialog would print it unchanged.
    m_report = CEntryReport();
    m_report.m_strDatum = FormatListDate(set.m_Datum);
    m_report.m_nPrio = set.m_Prio;
    m_report.m_strVeranstaltung = set.m_Veranstaltung;
    m_report.m_strAnlage = set.m_Anlage;
    m_report.m_strDisziplin = set.m_Disziplin;
    m_report.m_strKoerpergewicht = set.m_Koerpergewicht;
    m_report.m_strDistanz = set.m_Distanz;
    m_report.m_strSchussrichtung = set.m_Schussrichtung;
    m_report.m_strBemerkung = set.m_Bemerkung;
    m_report.m_strResultate = set.m_Resultate;
    m_report.m_nErgebnis = EntryTotal(m_rsLiegend.m_Ergebnis, m_rsStehend.m_Ergebnis, m_rsKniend.m_Ergebnis);
    m_report.m_pSheets[0] = &m_rsLiegend;
    m_report.m_pSheets[1] = &m_rsStehend;
    m_report.m_pSheets[2] = &m_rsKniend;
    set.Close();
    m_report.m_weapons = CWeaponCatalog::ReadFile(path);
    m_report.m_targets = CTargetCatalog::ReadFile(path);
    return true;
}
