#include "logbook/SheetProcedures.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetKey.h"
#include "logbook/SheetSeries.h"
#include "logbook/SheetShots.h"

namespace {

void OpenIfClosed(CRSDisziplin& rsTable)
{
    if (!rsTable.IsOpen())
        rsTable.Open();
}

// The key of the sheet at nPosition of entry nEntryId, refused for an entry that cannot carry sheets.
long SheetKey(long nEntryId, int nPosition)
{
    const std::optional<qint64> nKey = CSheetKey::Of(nEntryId, nPosition);
    if (!nKey)
        throw CDaoException(
            CDaoException::NumericOverflow,
            QStringLiteral("Der Eintrag Nr. %1 kann keine Positionsblätter tragen: ihre "
                           "Schlüssel wären %2.")
                .arg(nEntryId)
                .arg(nEntryId < 0 ? QStringLiteral("negativ") : QStringLiteral("größer als 2147483647")));
    return long(*nKey);
}

} // namespace

QString SheetKeyCriteria(long nEntryId, int nPosition)
{
    return QStringLiteral("[ID] = ") + QString::number(SheetKey(nEntryId, nPosition));
}

bool CanCarrySheets(long nEntryId)
{
    return CSheetKey::Fits(nEntryId);
}

void StoreSheets(CRSDisziplin& rsTable, long nEntryId, const CRSDisziplin& rsLiegend,
                 const CRSDisziplin& rsStehend, const CRSDisziplin& rsKniend)
{
    // Refused before anything is written.
    const long keys[CSheetKey::kPositionCount] = {SheetKey(nEntryId, 0), SheetKey(nEntryId, 1),
                                                  SheetKey(nEntryId, 2)};
    OpenIfClosed(rsTable);
    CDaoTransaction trans;
    const CRSDisziplin* sheets[CSheetKey::kPositionCount] = {&rsLiegend, &rsStehend, &rsKniend};
    for (int position = 0; position < CSheetKey::kPositionCount; ++position) {
        const bool bFound = rsTable.FindFirst(SheetKeyCriteria(nEntryId, position));
        if (bFound)
            rsTable.Edit();
        else
            rsTable.AddNew();
        rsTable.CopyValues(*sheets[position]);
        rsTable.m_ID = keys[position];
        // A new row takes its key from us, key 0 included, which looks unchanged after AddNew.
        if (!bFound)
            rsTable.SetFieldDirty(&rsTable.m_ID);
        rsTable.Update();
        CSheetSeries::Write(keys[position], sheets[position]->m_Serien);
        CSheetShots::Write(keys[position], sheets[position]->m_Schuesse);
    }
    trans.Commit();
}

void LoadSheets(CRSDisziplin& rsTable, long nEntryId, CRSDisziplin& rsLiegend, CRSDisziplin& rsStehend,
                CRSDisziplin& rsKniend)
{
    CRSDisziplin* sheets[CSheetKey::kPositionCount] = {&rsLiegend, &rsStehend, &rsKniend};
    OpenIfClosed(rsTable);
    for (int position = 0; position < CSheetKey::kPositionCount; ++position) {
        // An entry that cannot carry sheets (negative, or too large for their keys) has no rows; its
        // sheets start empty.
        if (CanCarrySheets(nEntryId) && rsTable.FindFirst(SheetKeyCriteria(nEntryId, position))) {
            const long nKey = SheetKey(nEntryId, position);
            sheets[position]->CopyValues(rsTable);
            sheets[position]->m_Serien = CSheetSeries::Read(nKey);
            sheets[position]->m_Schuesse = CSheetShots::Read(nKey);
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
    for (int position = 0; position < CSheetKey::kPositionCount; ++position) {
        if (rsTable.FindFirst(SheetKeyCriteria(nEntryId, position))) {
            rsTable.Delete();
            rsTable.MoveFirst();
        }
    }
    CSheetSeries::DeleteEntry(nEntryId);
    CSheetShots::DeleteEntry(nEntryId);
    trans.Commit();
}
