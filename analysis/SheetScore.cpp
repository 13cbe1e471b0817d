#include "analysis/SheetScore.h"

#include "analysis/ShotFigures.h"
#include "analysis/ShotScoring.h"
#include "logbook/SheetSeries.h"

#include <QLocale>

namespace {

long Counted(const CShotFigures::STally& tally, bool bDecimal)
{
    return bDecimal ? tally.nTenths : 10 * tally.nRings;
}

// Tenths as the shooter reads them, always with their decimal: "9,5", "10,0".
QString Tenths(qint64 nTenths)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(double(nTenths) / 10.0, 'f', 1);
}

QString Millimetres(qint64 nHundredths)
{
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german.toString(double(nHundredths) / 100.0, 'f', 2);
}

} // namespace

int CSheetScore::Revalue(SShots& shots, const STarget* target)
{
    if (!target)
        return 0;
    int nChanged = 0;
    for (CSheetShots::SShot& shot : shots.shots) {
        if (!shot.IsValid() || !shot.position)
            continue;
        const long nTenths = CShotScoring::Score(*target, shot.position->x(), shot.position->y()).nTenths;
        if (nTenths != shot.nTenths) {
            shot.nTenths = nTenths;
            ++nChanged;
        }
    }
    return nChanged;
}

CSheetScore::STotals CSheetScore::Totals(const SShots& shots, const STarget* target)
{
    const std::vector<CShotFigures::SShot> list(shots.shots.cbegin(), shots.shots.cend());
    const CShotFigures::SResult figures = CShotFigures::Compute(list, target);
    const bool bDecimal = IsDecimal(target);
    STotals totals;
    totals.nSchusszahl = figures.all.nCount;
    totals.nErgebnis = Counted(figures.all, bDecimal);
    if (figures.series.size() <= size_t(CSheetSeries::kMaxSerien)) {
        for (const CShotFigures::SSeries& s : figures.series)
            totals.serien << Counted(s.tally, bDecimal);
    }
    return totals;
}

QStringList CSheetScore::Findings(const SShots& shots, const STarget* target, long nErgebnis,
                                  long nSchusszahl)
{
    QStringList findings;
    int nCounted = 0;
    for (const CSheetShots::SShot& shot : shots.shots)
        nCounted += shot.IsCounted() ? 1 : 0;
    // A series needs at least one shot of its own: beyond the sheet's shots it cannot have been shot.
    const qint64 nMostSeries = std::max<qint64>(nSchusszahl, nCounted);
    for (int i = 0; i < shots.shots.size(); ++i) {
        const CSheetShots::SShot& shot = shots.shots[i];
        const QString which = QStringLiteral("Schuss %1").arg(i + 1);
        if (const auto& stored = shot.invalid) {
            QStringList why;
            if (stored->x && (std::abs(*stored->x) > CSheetShots::kMaxOffset ||
                              std::abs(*stored->y) > CSheetShots::kMaxOffset))
                why << QStringLiteral("er liegt mehr als einen Meter neben der Mitte (x %1 mm, y %2 mm)")
                           .arg(Millimetres(*stored->x), Millimetres(*stored->y));
            if (stored->nSeries < 1 || stored->nSeries > CSheetShots::kMaxSeries)
                why << QStringLiteral("seine Serie %1 liegt außerhalb von 1 bis %2")
                           .arg(stored->nSeries)
                           .arg(CSheetShots::kMaxSeries);
            if (stored->nTenths < 0 || stored->nTenths > CSheetShots::kMaxTenths)
                why << QStringLiteral("sein Wert %1 Zehntel ist kein möglicher").arg(stored->nTenths);
            findings << QStringLiteral("%1 ist ungültig: %2; er zählt nicht.")
                            .arg(which, why.join(QStringLiteral(", ")));
            continue;
        }
        if (!shot.bSighter && shot.nSeries > nMostSeries)
            findings << QStringLiteral("%1 gehört zur Serie %2, das Blatt hat nur %3 Schüsse.")
                            .arg(which)
                            .arg(shot.nSeries)
                            .arg(nMostSeries);
        if (target && shot.position) {
            const long nPlaced = CShotScoring::Score(*target, shot.position->x(), shot.position->y()).nTenths;
            if (nPlaced != shot.nTenths)
                findings << QStringLiteral("%1 hat den Wert %2, seine Lage auf der Scheibe ergibt %3.")
                                .arg(which, Tenths(shot.nTenths), Tenths(nPlaced));
        }
    }
    if (nCounted == 0)
        return findings;
    const STotals totals = Totals(shots, target);
    if (totals.nErgebnis != nErgebnis)
        findings << QStringLiteral("Das Ergebnis ist %1, die gezählten Schüsse ergeben %2.")
                        .arg(Tenths(nErgebnis), Tenths(totals.nErgebnis));
    if (totals.nSchusszahl != nSchusszahl)
        findings << QStringLiteral("Die Schusszahl ist %1, gezählt sind %2 Schüsse.")
                        .arg(nSchusszahl)
                        .arg(totals.nSchusszahl);
    return findings;
}
