#include "logbook/SheetProcedures.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetSeries.h"
#include "logbook/SheetShots.h"

#include <cstdint>

namespace {

void OpenIfClosed(CRSDisziplin& rsTable)
{
    if (!rsTable.IsOpen())
        rsTable.Open();
}

} // namespace

QString SheetKeyCriteria(long nEntryId, int nPosition)
{
    return QStringLiteral("[ID] = ") + QString::number(nEntryId) + QString::number(nPosition);
}

bool CanCarrySheets(long nEntryId)
{
    return nEntryId >= 0 && static_cast<long long>(nEntryId) * 10 + 2 <= INT32_MAX;
}

void StoreSheets(CRSDisziplin& rsTable, long nEntryId, const CRSDisziplin& rsLiegend,
                 const CRSDisziplin& rsStehend, const CRSDisziplin& rsKniend)
{
    if (!CanCarrySheets(nEntryId))
        throw CDaoException(CDaoException::NumericOverflow,
                            QStringLiteral("Der Eintrag Nr. %1 kann keine Positionsblätter tragen: ihre "
                                           "Schlüssel wären größer als 2147483647.")
                                .arg(nEntryId));
    OpenIfClosed(rsTable);
    CDaoTransaction trans;
    const CRSDisziplin* sheets[3] = {&rsLiegend, &rsStehend, &rsKniend};
    for (int position = 0; position < 3; ++position) {
        const bool bFound = rsTable.FindFirst(SheetKeyCriteria(nEntryId, position));
        if (bFound)
            rsTable.Edit();
        else
            rsTable.AddNew();
        rsTable.CopyValues(*sheets[position]);
        rsTable.m_ID = nEntryId * 10 + position;
        // A new row takes its key from us, key 0 included, which looks unchanged after AddNew.
        if (!bFound)
            rsTable.SetFieldDirty(&rsTable.m_ID);
        rsTable.Update();
        CSheetSeries::Write(nEntryId * 10 + position, sheets[position]->m_Serien);
        CSheetShots::Write(nEntryId * 10 + position, sheets[position]->m_Schuesse);
    }
    trans.Commit();
}

void LoadSheets(CRSDisziplin& rsTable, long nEntryId, CRSDisziplin& rsLiegend, CRSDisziplin& rsStehend,
                CRSDisziplin& rsKniend)
{
    CRSDisziplin* sheets[3] = {&rsLiegend, &rsStehend, &rsKniend};
    OpenIfClosed(rsTable);
    for (int position = 0; position < 3; ++position) {
        // An entry too large for keys has no rows; its sheets start empty.
        if (CanCarrySheets(nEntryId) && rsTable.FindFirst(SheetKeyCriteria(nEntryId, position))) {
            sheets[position]->CopyValues(rsTable);
            sheets[position]->m_Serien = CSheetSeries::Read(nEntryId * 10 + position);
            sheets[position]->m_Schuesse = CSheetShots::Read(nEntryId * 10 + position);
        } else {
            sheets[position]->SetInitialValues();
        }
    }
}

void DeleteSheets(CRSDisziplin& rsTable, long nEntryId)
{
    if (!CanCarrySheets(nEntryId))
        return;
    OpenIfClosed(rsTable);
    CDaoTransaction trans;
    for (int position = 0; position < 3; ++position) {
        if (rsTable.FindFirst(SheetKeyCriteria(nEntryId, position))) {
            rsTable.Delete();
            rsTable.MoveFirst();
        }
    }
    CSheetSeries::DeleteEntry(nEntryId);
    CSheetShots::DeleteEntry(nEntryId);
    trans.Commit();
}
