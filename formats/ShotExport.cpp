#include "formats/ShotExport.h"

#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "formats/ExportWriter.h"
#include "logbook/ExportSet.h"
#include "logbook/LogbookSchema.h"
#include "logbook/SheetKey.h"

#include <optional>
#include <sqlite3.h>

namespace {

const char* const kPositions[] = {"Liegend", "Stehend", "Kniend"};

const char* const kColumns[] = {"Nr.",         "Datum", "Stellung", "Serie", "Schuss",
                                "Probeschuss", "Wert",  "X (mm)",   "Y (mm)"};

} // namespace

QStringList CShotExport::ColumnNames()
{
    QStringList names;
    for (const char* name : kColumns)
        names << QString::fromUtf8(name);
    return names;
}

CEntryExport::Result CShotExport::Write(QIODevice& out, const CEntryExport::SOptions& options,
                                        qint64& nWritten)
{
    nWritten = 0;
    CExportSet set(options.strPath);
    set.m_strFilter = options.strFilter;
    set.m_strSort = options.strSort;
    set.Open();
    // Read on the connection the walk uses, so every shot comes from the same state of the file as its
    // entry; an older log book without the table has none.
    sqlite3* db = CDaoWorkspace::Handle();
    std::optional<CSqlStatement> shots;
    if (CLogbookSchema::HasTable(db, "Schuesse"))
        shots.emplace(db,
                      "SELECT Blatt, Nummer, Serie, Probe, Wert, X, Y FROM Schuesse WHERE Blatt BETWEEN ?1 "
                      "AND ?2 ORDER BY Blatt, Nummer");

    CExportWriter w(out, options.format, ColumnNames());
    w.SetRawTexts(options.bRawTexts);
    if (!w.Begin())
        return CEntryExport::WriteFailed;
    for (; shots && !set.IsEOF(); set.MoveNext()) {
        if (options.range && !options.range->Contains(set.m_Datum))
            continue;
        // An entry that cannot carry sheets has no shots.
        const std::optional<qint64> nFirst = CSheetKey::Of(set.m_ID, 0);
        const std::optional<qint64> nLast = CSheetKey::Of(set.m_ID, CSheetKey::kPositionCount - 1);
        if (!nFirst || !nLast)
            continue;
        shots->Reset();
        shots->BindNumber(1, *nFirst);
        shots->BindNumber(2, *nLast);
        while (shots->Step() == SQLITE_ROW) {
            w.BeginRecord();
            w.Number(set.m_ID);
            w.Date(set.m_Datum);
            w.Text(QString::fromLatin1(kPositions[CSheetKey::PositionOf(shots->Number(0))]));
            w.Number(long(shots->Number(2)));
            w.Number(long(shots->Number(1)));
            w.Flag(shots->Number(3) != 0);
            w.Score(long(shots->Number(4)));
            if (shots->IsNull(5) || shots->IsNull(6)) {
                w.Empty();
                w.Empty();
            } else {
                w.Decimal(shots->Number(5), 2);
                w.Decimal(shots->Number(6), 2);
            }
            if (!w.EndRecord())
                return CEntryExport::WriteFailed;
            ++nWritten;
            if (options.progress && nWritten % 256 == 0 && !options.progress(nWritten))
                return CEntryExport::Cancelled;
        }
    }
    if (!w.End())
        return CEntryExport::WriteFailed;
    if (options.progress)
        options.progress(nWritten);
    return CEntryExport::Done;
}
