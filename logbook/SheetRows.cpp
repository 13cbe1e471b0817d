#include "logbook/SheetRows.h"

#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookSchema.h"
#include "logbook/SheetKey.h"

#include <QByteArray>
#include <sqlite3.h>

// Every statement below is finalized before its transaction ends: the end of the last transaction with
// no record set open closes the connection, which a statement still prepared would keep busy.

void CSheetRows::DeleteEntry(const char* table, long nEntryId)
{
    // An entry that cannot carry sheets has no rows here: any [Blatt] in its range belongs to no sheet.
    if (!CSheetKey::Fits(nEntryId))
        return;
    const qint64 nFirst = *CSheetKey::Of(nEntryId, 0);
    const qint64 nLast = *CSheetKey::Of(nEntryId, CSheetKey::kPositionCount - 1);
    CLogbookSchema::UseForWorkspace();
    CDaoTransaction trans;
    sqlite3* db = CDaoWorkspace::Handle();
    // Most entries have none: a look costs nothing, while settling the running walks before a write
    // would read the caller's whole entry list to its end.
    bool bAny = false;
    if (CLogbookSchema::HasTable(db, table)) {
        CSqlStatement look(db, QByteArray("SELECT EXISTS (SELECT 1 FROM ") + table +
                                   " WHERE Blatt BETWEEN ?1 AND ?2)");
        look.BindNumber(1, nFirst);
        look.BindNumber(2, nLast);
        look.Step();
        bAny = look.Number(0) != 0;
    }
    if (bAny) {
        CDaoWorkspace::SettleQueries();
        CSqlStatement erase(db, QByteArray("DELETE FROM ") + table + " WHERE Blatt BETWEEN ?1 AND ?2");
        erase.BindNumber(1, nFirst);
        erase.BindNumber(2, nLast);
        erase.Step();
    }
    trans.Commit();
}
