#include "logbook/SheetSeries.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookSchema.h"
#include "logbook/SheetRows.h"

#include <sqlite3.h>

namespace {

void RequireSeries(long nSheetId, const QList<long>& series)
{
    if (series.size() > CSheetSeries::kMaxSerien)
        throw CDaoException(CDaoException::InvalidOperation,
                            QStringLiteral("Das Blatt %1 kann höchstens %2 Serien tragen, nicht %3.")
                                .arg(nSheetId)
                                .arg(CSheetSeries::kMaxSerien)
                                .arg(series.size()));
    for (const long nValue : series) {
        if (nValue < 0)
            throw CDaoException(CDaoException::InvalidOperation,
                                QStringLiteral("Eine Serie des Blatts %1 ist negativ.").arg(nSheetId));
    }
}

} // namespace

QList<long> CSheetSeries::Read(long nSheetId)
{
    CLogbookSchema::UseForWorkspace();
    // The transaction only holds the connection for the read; it writes nothing.
    CDaoTransaction trans;
    sqlite3* db = CDaoWorkspace::Handle();
    QList<long> series;
    if (CLogbookSchema::HasTable(db, "Serien")) {
        CSqlStatement read(db, "SELECT Wert FROM Serien WHERE Blatt = ?1 ORDER BY Nummer");
        read.BindNumber(1, nSheetId);
        while (read.Step() == SQLITE_ROW)
            series << long(read.Number(0));
    }
    trans.Commit();
    return series;
}

void CSheetSeries::Write(long nSheetId, const QList<long>& series)
{
    RequireSeries(nSheetId, series);
    CLogbookSchema::UseForWorkspace();
    // The table and its rows land together or not at all; a refused write leaves the file as it was.
    CDaoTransaction trans;
    CDaoWorkspace::SettleQueries();
    sqlite3* db = CDaoWorkspace::Handle();
    if (!CLogbookSchema::HasTable(db, "Serien")) {
        // Nothing to keep and nothing kept before: an older log book stays as it is.
        if (series.isEmpty()) {
            trans.Commit();
            return;
        }
        CSqlStatement::Exec(db, CLogbookSchema::CreateSeriesStatement());
    }
    {
        CSqlStatement erase(db, "DELETE FROM Serien WHERE Blatt = ?1");
        erase.BindNumber(1, nSheetId);
        erase.Step();
    }
    for (int i = 0; i < series.size(); ++i) {
        CSqlStatement write(db, "INSERT INTO Serien (Blatt, Nummer, Wert) VALUES (?1, ?2, ?3)");
        write.BindNumber(1, nSheetId);
        write.BindNumber(2, i + 1);
        write.BindNumber(3, series[i]);
        write.Step();
    }
    trans.Commit();
}

void CSheetSeries::DeleteEntry(long nEntryId)
{
    CSheetRows::DeleteEntry("Serien", nEntryId);
}
