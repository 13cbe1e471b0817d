#include "analysis/ShotEvaluation.h"

#include "dao/DaoException.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookFile.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RawLogbook.h"
#include "logbook/SheetKey.h"
#include "logbook/TargetCatalog.h"
#include "logbook/Targets.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <map>
#include <sqlite3.h>
#include <tuple>

namespace {

using Evaluation = CShotEvaluation;

// A sheet of the selection and what its shots and series gave.
struct SSheet
{
    qint64 nKey = 0; // entry × 10 + position
    long nID = 0;
    QDate datum;
    int nPosition = 0;
    long nScheibe = 0;
    size_t nDisziplin = 0; // its place in the Disziplinen of the selection
    bool bShots = false;   // its shots were read
    // (number, tenths) in the order of the number: from the shots, or else from [Serien].
    std::vector<std::pair<int, long>> fromShots;
    std::vector<std::pair<int, long>> fromSerien;
};

// The sheets in the order of their key, which is the order the entries are read in.
SSheet* Find(std::vector<SSheet>& sheets, qint64 nKey)
{
    const auto it = std::lower_bound(sheets.begin(), sheets.end(), nKey,
                                     [](const SSheet& s, qint64 key) { return s.nKey < key; });
    return it != sheets.end() && it->nKey == nKey ? &*it : nullptr;
}

// Walks the shots and hands each sheet's shots to the caller at once.
class CShotScan
{
public:
    CShotScan(std::vector<SSheet>& sheets, const CTargetCatalog& catalog)
        : m_sheets(sheets), m_catalog(catalog)
    {
    }

    // False when a sheet's shots do not lie together in the walk, which then has to be ordered.
    bool Run(sqlite3* db, const char* sql)
    {
        CSqlStatement read(db, sql);
        bool bFirst = true;
        qint64 nRun = 0;
        SSheet* sheet = nullptr;
        while (read.Step() == SQLITE_ROW) {
            const qint64 nKey = read.Number(0);
            if (bFirst || nKey != nRun) {
                bFirst = false;
                if (sheet)
                    Finish(*sheet);
                nRun = nKey;
                sheet = Find(m_sheets, nKey);
                if (sheet && sheet->bShots)
                    return false;
            }
            if (!sheet)
                continue;
            m_shots.push_back(CSheetShots::FromRow(read.Number(1), read.Number(2), read.Number(3),
                                                   read.Optional(4), read.Optional(5)));
        }
        if (sheet)
            Finish(*sheet);
        return true;
    }

    // Forgets what a broken-off walk gave.
    void Reset()
    {
        m_byTarget.clear();
        m_points.clear();
        m_shots.clear();
        for (SSheet& sheet : m_sheets) {
            sheet.bShots = false;
            sheet.fromShots.clear();
        }
    }

    // The counted shots with a position, per kind of target.
    std::map<long, std::vector<QPoint>> m_byTarget;
    std::vector<Evaluation::SSheetPoint> m_points;

private:
    const CTargetGeometry::STarget* Geometry(long nScheibe)
    {
        auto it = m_geometry.find(nScheibe);
        if (it == m_geometry.end())
            it = m_geometry.emplace(nScheibe, CTargetGeometry::ForSheet(nScheibe, m_catalog)).first;
        return it->second ? &*it->second : nullptr;
    }

    void Finish(SSheet& sheet)
    {
        sheet.bShots = true;
        const CTargetGeometry::STarget* target = Geometry(sheet.nScheibe);
        // A target scored in whole rings gives its series in whole rings, as the sheet's result is.
        const bool bWholeRings = target && !target->bDecimal;
        // The series totals of the kept values and the places of the counted shots, in buffers that
        // serve every sheet: a walk over a whole log book meets a hundred thousand sheets.
        m_series.clear();
        m_places.clear();
        for (const CSheetShots::SShot& shot : m_shots) {
            if (!shot.IsCounted())
                continue;
            if (m_series.empty() || m_series.back().first != shot.nSeries) {
                const auto it = std::find_if(m_series.begin(), m_series.end(),
                                             [&](const auto& s) { return s.first == shot.nSeries; });
                if (it == m_series.end())
                    m_series.emplace_back(shot.nSeries, 0L);
                else
                    std::rotate(it, it + 1, m_series.end());
            }
            m_series.back().second += bWholeRings ? shot.nTenths / 10 * 10 : shot.nTenths;
            if (shot.position)
                m_places.push_back(*shot.position);
        }
        sheet.fromShots.assign(m_series.cbegin(), m_series.cend());
        if (sheet.nScheibe > 0 && !m_places.empty()) {
            std::vector<QPoint>& positions = m_byTarget[sheet.nScheibe];
            positions.insert(positions.end(), m_places.cbegin(), m_places.cend());
        }
        if (!m_places.empty() && sheet.datum.isValid()) {
            const CShotFigures::SPlace place = CShotFigures::Place(m_places);
            m_points.push_back({sheet.datum, sheet.nID, sheet.nPosition, int(m_places.size()),
                                place.dGroupSize, *place.meanPoint});
        }
        m_shots.clear();
    }

    std::vector<SSheet>& m_sheets;
    const CTargetCatalog& m_catalog;
    std::map<long, std::optional<CTargetGeometry::STarget>> m_geometry;
    std::vector<CSheetShots::SShot> m_shots; // of the sheet being read
    std::vector<std::pair<int, long>> m_series;
    std::vector<QPoint> m_places;
};

// The order of series on a tie of best or worst: the first of day, entry, position and number.
auto Order(const Evaluation::SSeries& s)
{
    return std::make_tuple(s.datum, s.nID, s.nPosition, s.nSeries);
}

// The series of a group of sheets: their sums per number, and the best and the worst.
struct SSeriesTally
{
    std::vector<std::pair<double, int>> sums; // per series number - 1
    int nSheets = 0;
    std::optional<Evaluation::SSeries> best;
    std::optional<Evaluation::SSeries> worst;

    void Add(const SSheet& sheet, const std::vector<std::pair<int, long>>& series)
    {
        ++nSheets;
        for (const auto& [nSeries, nTenths] : series) {
            if (nSeries < 1)
                continue;
            if (sums.size() < size_t(nSeries))
                sums.resize(size_t(nSeries));
            sums[size_t(nSeries - 1)].first += double(nTenths);
            ++sums[size_t(nSeries - 1)].second;
            if (!sheet.datum.isValid())
                continue;
            const Evaluation::SSeries one{nTenths, sheet.datum, sheet.nID, sheet.nPosition, nSeries};
            if (!best || nTenths > best->nTenths || (nTenths == best->nTenths && Order(one) < Order(*best)))
                best = one;
            if (!worst || nTenths < worst->nTenths ||
                (nTenths == worst->nTenths && Order(one) < Order(*worst)))
                worst = one;
        }
    }

    std::vector<Evaluation::SSeriesMean> Means() const
    {
        std::vector<Evaluation::SSeriesMean> means;
        for (size_t i = 0; i < sums.size(); ++i)
            if (sums[i].second > 0)
                means.push_back({int(i + 1), sums[i].second, sums[i].first / sums[i].second});
        return means;
    }
};

} // namespace

CShotEvaluation::SResult CShotEvaluation::Compute(const CEntryRowReader::SFilter& filter, Position position,
                                                  long nTarget, const QString& path,
                                                  const std::optional<QString>& disziplin)
{
    const QString file = CLogbookFile::NamedOrDefault(path);
    CRawLogbook logbook;
    QString error;
    if (!logbook.Open(file, error))
        throw CDaoException(
            QFileInfo(file).exists() ? CDaoException::CannotOpen : CDaoException::FileNotFound, error);
    sqlite3* db = logbook.Handle();
    // Entries, series and shots from one state of the file, though the program may write meanwhile.
    CSqlStatement::Exec(db, "BEGIN");
    const CTargetCatalog catalog(CTargets::ListIn(db));

    std::vector<SSheet> sheets;
    const QString strKey = disziplin ? CEvaluationStatistics::DisziplinKey(*disziplin) : QString();
    // The Disziplinen as CEvaluationStatistics groups them, named as first typed. Entries mostly repeat
    // the spelling before them, which then needs no folding.
    std::vector<QString> disziplinNames;
    std::map<QString, size_t> disziplinKeys;
    std::optional<QString> lastTyped;
    size_t nLastDisziplin = 0;
    bool bLastMatched = false;
    CEntryRowReader::Read(
        filter,
        [&](const SEntryRow& row) {
            if (!lastTyped || *lastTyped != row.strDisziplin) {
                lastTyped = row.strDisziplin;
                const QString key = CEvaluationStatistics::DisziplinKey(row.strDisziplin);
                bLastMatched = !disziplin || key == strKey;
                const auto [it, bNew] = disziplinKeys.try_emplace(key, disziplinNames.size());
                if (bNew)
                    disziplinNames.push_back(row.strDisziplin.trimmed());
                nLastDisziplin = it->second;
            }
            if (!bLastMatched)
                return true;
            for (int p = 0; p < 3; ++p) {
                if (position != CEvaluationStatistics::AlleStellungen && position != p)
                    continue;
                const SEntryRow::SSheet& s = row.sheets[size_t(p)];
                const std::optional<qint64> nKey = CSheetKey::Of(row.nID, p);
                if (!s.bPresent || !nKey)
                    continue;
                SSheet sheet;
                sheet.nKey = *nKey;
                sheet.nID = row.nID;
                sheet.datum = row.datum;
                sheet.nPosition = p;
                sheet.nScheibe = std::max(s.nScheibe, 0L);
                sheet.nDisziplin = nLastDisziplin;
                sheets.push_back(std::move(sheet));
            }
            return true;
        },
        logbook, CEntryRowReader::ByKey);

    if (CLogbookSchema::HasTable(db, "Serien")) {
        CSqlStatement read(db, "SELECT Blatt, Nummer, Wert FROM Serien");
        // A series number beyond any sheet's, as only other programs write it, is no series.
        while (read.Step() == SQLITE_ROW) {
            const qint64 nNumber = read.Number(1);
            if (nNumber < 1 || nNumber > CSheetShots::kMaxSeries)
                continue;
            if (SSheet* sheet = Find(sheets, read.Number(0)))
                sheet->fromSerien.emplace_back(int(nNumber),
                                               long(std::clamp<qint64>(read.Number(2), 0, INT_MAX)));
        }
    }

    CShotScan scan(sheets, catalog);
    if (CLogbookSchema::HasTable(db, "Schuesse")) {
        // In the order of the table, which keeps a sheet's shots together as the program writes them
        // all at once; a file written otherwise is read again in the order of the sheets.
        const char* const kColumns = "SELECT Blatt, Serie, Probe, Wert, X, Y FROM Schuesse";
        if (!scan.Run(db, kColumns)) {
            scan.Reset();
            scan.Run(db, (QByteArray(kColumns) + " ORDER BY Blatt").constData());
        }
    }
    CSqlStatement::Exec(db, "COMMIT");

    SResult result;
    SSeriesTally all;
    std::vector<SSeriesTally> byDisziplin(disziplinNames.size());
    std::map<long, int> sheetsPerTarget;
    for (SSheet& sheet : sheets) {
        if (sheet.bShots) {
            ++result.nSheetsWithShots;
            if (sheet.nScheibe > 0)
                ++sheetsPerTarget[sheet.nScheibe];
        }
        auto& series = sheet.fromShots.empty() ? sheet.fromSerien : sheet.fromShots;
        if (series.empty())
            continue;
        std::sort(series.begin(), series.end());
        all.Add(sheet, series);
        byDisziplin[sheet.nDisziplin].Add(sheet, series);
    }
    result.nSheets = all.nSheets;
    result.seriesMeans = all.Means();
    result.best = all.best;
    result.worst = all.worst;
    for (size_t d = 0; d < byDisziplin.size(); ++d)
        if (byDisziplin[d].nSheets > 0)
            result.byDisziplin.push_back({disziplinNames[d], byDisziplin[d].nSheets, byDisziplin[d].Means(),
                                          byDisziplin[d].best, byDisziplin[d].worst});
    std::stable_sort(result.byDisziplin.begin(), result.byDisziplin.end(),
                     [](const SDisziplin& a, const SDisziplin& b) {
                         return a.strName.compare(b.strName, Qt::CaseInsensitive) < 0;
                     });

    result.points = std::move(scan.m_points);
    std::sort(result.points.begin(), result.points.end(), [](const SSheetPoint& a, const SSheetPoint& b) {
        return std::tie(a.datum, a.nID, a.nPosition) < std::tie(b.datum, b.nID, b.nPosition);
    });

    for (const auto& [nScheibe, nSheets] : sheetsPerTarget) {
        STargetKind kind;
        kind.nScheibe = nScheibe;
        kind.strName = catalog.Name(nScheibe);
        kind.nSheets = nSheets;
        kind.bDrawable = CTargetGeometry::ForSheet(nScheibe, catalog).has_value();
        result.targets.push_back(kind);
    }
    std::stable_sort(result.targets.begin(), result.targets.end(),
                     [](const STargetKind& a, const STargetKind& b) { return a.nSheets > b.nSheets; });
    if (result.targets.empty())
        return result;
    result.nTarget = sheetsPerTarget.count(nTarget) ? nTarget : result.targets.front().nScheibe;
    result.geometry = CTargetGeometry::ForSheet(result.nTarget, catalog);
    result.shots = std::move(scan.m_byTarget[result.nTarget]);
    result.place = CShotFigures::Place(result.shots);
    return result;
}
