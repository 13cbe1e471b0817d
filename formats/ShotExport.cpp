#include "formats/ShotExport.h"

#include "analysis/SheetScore.h"
#include "analysis/TargetGeometry.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "formats/ExportWriter.h"
#include "logbook/ExportSet.h"
#include "logbook/LogbookSchema.h"
#include "logbook/SheetKey.h"
#include "logbook/SheetShots.h"
#include "logbook/TargetCatalog.h"
#include "logbook/Targets.h"

#include <algorithm>
#include <climits>
#include <map>

#include <optional>
#include <sqlite3.h>

namespace {

const char* const kPositions[] = {"Liegend", "Stehend", "Kniend"};

const char* const kColumns[] = {"Nr.",         "Datum", "Stellung", "Serie",  "Schuss",
                                "Probeschuss", "Wert",  "X (mm)",   "Y (mm)", "Zehntel"};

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
                      "SELECT s.Blatt, s.Nummer, s.Serie, s.Probe, s.Wert, s.X, s.Y, d.Scheibe FROM "
                      "Schuesse s LEFT JOIN Disziplin d ON d.ID = s.Blatt WHERE s.Blatt BETWEEN ?1 AND ?2 "
                      "ORDER BY s.Blatt, s.Nummer");
    const CTargetCatalog catalog(CLogbookSchema::HasTable(db, "Scheiben") ? CTargets::ListIn(db)
                                                                          : QList<CTargets::STarget>());
    // Whether a target counts whole rings, per number: a sheet's shots ask for theirs one after another.
    std::map<qint64, bool> wholeRings;
    const auto isWholeRing = [&](qint64 nScheibe) {
        auto it = wholeRings.find(nScheibe);
        if (it == wholeRings.end()) {
            const std::optional<CTargetGeometry::STarget> target =
                CTargetGeometry::ForSheet(long(std::clamp<qint64>(nScheibe, LONG_MIN, LONG_MAX)), catalog);
            it = wholeRings.emplace(nScheibe, !CSheetScore::IsDecimal(target ? &*target : nullptr)).first;
        }
        return it->second;
    };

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
            const CSheetShots::SShot shot = CSheetShots::FromRow(
                shots->Number(2), shots->Number(3), shots->Number(4), shots->Optional(5), shots->Optional(6));
            w.BeginRecord();
            w.Number(set.m_ID);
            w.Date(set.m_Datum);
            w.Text(QString::fromLatin1(kPositions[CSheetKey::PositionOf(shots->Number(0))]));
            // An "ungültig" shot keeps its stored series and place, so that it can be found, and has no
            // value: it counts for nothing anywhere.
            if (const auto& stored = shot.invalid) {
                w.Decimal(stored->nSeries, 0);
                w.Number(long(shots->Number(1)));
                w.Flag(shot.bSighter);
                w.Empty();
                if (stored->x) {
                    w.Decimal(*stored->x, 2);
                    w.Decimal(*stored->y, 2);
                } else {
                    w.Empty();
                    w.Empty();
                }
                w.Empty();
            } else {
                w.Number(shot.nSeries);
                w.Number(long(shots->Number(1)));
                w.Flag(shot.bSighter);
                // On a target that counts whole rings the value is the whole ring, as the sheet's result
                // adds them; the tenths the place gave follow at the end.
                const bool bWholeRing = isWholeRing(shots->Number(7));
                if (bWholeRing)
                    w.Number(shot.nTenths / 10);
                else
                    w.Score(shot.nTenths);
                if (shot.position) {
                    w.Decimal(shot.position->x(), 2);
                    w.Decimal(shot.position->y(), 2);
                } else {
                    w.Empty();
                    w.Empty();
                }
                if (bWholeRing)
                    w.Score(shot.nTenths);
                else
                    w.Empty();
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
