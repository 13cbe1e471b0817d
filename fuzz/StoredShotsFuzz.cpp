// Shots as a log book's [Schuesse] may hold them, whatever 64-bit numbers another program wrote: every
// row is read as a shot or as "ungültig", nothing overflows, allocates by a stored number or reads out of
// bounds, and the figures, the sheet's totals and pruefen's findings keep within what the counted shots
// can give.
#include "FuzzSupport.h"
#include "analysis/SheetScore.h"
#include "analysis/ShotFigures.h"
#include "analysis/TargetGeometry.h"
#include "logbook/SheetShots.h"

#include <optional>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzInput in(data, size);
    const std::uint8_t nTarget = in.Next<std::uint8_t>();
    const qint64 nErgebnis = in.Next<qint64>();
    const qint64 nSchusszahl = in.Next<qint64>();
    CSheetShots::SShots shots;
    // A sheet may hold more rows than the dialog writes; a few hundred show every path.
    while (!in.AtEnd() && shots.shots.size() < 300) {
        const std::uint8_t nFlags = in.Next<std::uint8_t>();
        const qint64 nSeries = in.Next<qint64>();
        const qint64 nTenths = in.Next<qint64>();
        const std::optional<qint64> x = nFlags & 1 ? std::optional<qint64>(in.Next<qint64>()) : std::nullopt;
        const std::optional<qint64> y = nFlags & 2 ? std::optional<qint64>(in.Next<qint64>()) : std::nullopt;
        const CSheetShots::SShot shot = CSheetShots::FromRow(nSeries, nFlags & 4, nTenths, x, y);
        if (shot.IsValid()) {
            FUZZ_CHECK(shot.nSeries >= 1 && shot.nSeries <= CSheetShots::kMaxSeries, "Serie %d",
                       shot.nSeries);
            FUZZ_CHECK(shot.nTenths >= 0 && shot.nTenths <= CSheetShots::kMaxTenths, "Wert %ld",
                       shot.nTenths);
            FUZZ_CHECK(!shot.position || (std::abs(shot.position->x()) <= CSheetShots::kMaxOffset &&
                                          std::abs(shot.position->y()) <= CSheetShots::kMaxOffset),
                       "Lage %d/%d", shot.position->x(), shot.position->y());
        } else {
            FUZZ_CHECK(!shot.position && shot.nTenths == 0, "ungültig, doch mit Lage oder Wert");
        }
        shots.shots << shot;
    }

    // Every fixed target with known rings, and one whose rings are not known.
    const CTargetGeometry::STarget* targets[] = {
        nullptr,
        &CTargetGeometry::Target(CTargetGeometry::Luftgewehr10m),
        &CTargetGeometry::Target(CTargetGeometry::Luftpistole10m),
        &CTargetGeometry::Target(CTargetGeometry::Kleinkaliber50m),
        &CTargetGeometry::Target(CTargetGeometry::Pistole25mPraezision),
        &CTargetGeometry::Target(CTargetGeometry::Zimmerstutzen15m)};
    const CTargetGeometry::STarget* target = targets[nTarget % std::size(targets)];

    int nCounted = 0;
    for (const CSheetShots::SShot& shot : shots.shots)
        nCounted += shot.IsCounted() ? 1 : 0;
    const std::vector<CShotFigures::SShot> list(shots.shots.cbegin(), shots.shots.cend());
    const CShotFigures::SResult figures = CShotFigures::Compute(list, target);
    FUZZ_CHECK(figures.all.nCount == nCounted, "%d gezählt, %d erwartet", figures.all.nCount, nCounted);
    FUZZ_CHECK(figures.all.nTenths <= CSheetShots::kMaxTenths * nCounted, "Summe %ld", figures.all.nTenths);
    FUZZ_CHECK(figures.all.nInnerTens <= figures.all.nTens, "%d Innenzehner bei %d Zehnern",
               figures.all.nInnerTens, figures.all.nTens);
    FUZZ_CHECK(figures.series.size() <= size_t(nCounted), "%zu Serien", figures.series.size());

    CSheetShots::SShots revalued = shots;
    CSheetScore::Revalue(revalued, target);
    const CSheetScore::STotals totals = CSheetScore::Totals(revalued, target);
    FUZZ_CHECK(totals.nSchusszahl == nCounted, "Schusszahl %d", totals.nSchusszahl);
    FUZZ_CHECK(totals.nErgebnis >= 0 && totals.nErgebnis <= CSheetShots::kMaxTenths * nCounted,
               "Ergebnis %ld", totals.nErgebnis);
    // What the rule writes is what pruefen finds nothing in.
    FUZZ_CHECK(
        CSheetScore::Findings(revalued, target, totals.nErgebnis, totals.nSchusszahl).isEmpty() ||
            nCounted == 0 ||
            std::any_of(revalued.shots.cbegin(), revalued.shots.cend(),
                        [](const CSheetShots::SShot& s) { return !s.IsValid(); }) ||
            std::any_of(revalued.shots.cbegin(), revalued.shots.cend(),
                        [&](const CSheetShots::SShot& s) { return s.IsCounted() && s.nSeries > nCounted; }),
        "Befunde in einem Blatt nach der Regel");
    CSheetScore::Findings(shots, target, long(nErgebnis), long(nSchusszahl));
    return 0;
}
