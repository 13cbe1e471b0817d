#include "logbook/SheetShots.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookSchema.h"
#include "logbook/SheetRows.h"

#include <cstdlib>
#include <sqlite3.h>

namespace {

void Refuse(const QString& why)
{
    throw CDaoException(CDaoException::InvalidOperation, why);
}

void RequireShots(long nSheetId, const CSheetShots::SShots& shots)
{
    if (shots.shots.size() > CSheetShots::kMaxShots)
        Refuse(QStringLiteral("Das Blatt %1 kann höchstens %2 Schüsse tragen, nicht %3.")
                   .arg(nSheetId)
                   .arg(CSheetShots::kMaxShots)
                   .arg(shots.shots.size()));
    if (shots.nSeriesLength != 5 && shots.nSeriesLength != 10)
        Refuse(QStringLiteral("Eine Serie des Blatts %1 hat 5 oder 10 Schüsse, nicht %2.")
                   .arg(nSheetId)
                   .arg(shots.nSeriesLength));
    for (int i = 0; i < shots.shots.size(); ++i) {
        const CSheetShots::SShot& shot = shots.shots[i];
        if (!shot.IsValid())
            continue;
        const QString which = QStringLiteral("Der Schuss %1 des Blatts %2").arg(i + 1).arg(nSheetId);
        if (shot.nSeries < 1 || shot.nSeries > CSheetShots::kMaxSeries)
            Refuse(QStringLiteral("%1 gehört zu keiner Serie (%2).").arg(which).arg(shot.nSeries));
        if (shot.nTenths < 0 || shot.nTenths > CSheetShots::kMaxTenths)
            Refuse(QStringLiteral("%1 hat keinen möglichen Wert (%2 Zehntel).").arg(which).arg(shot.nTenths));
        if (shot.position && (std::abs(shot.position->x()) > CSheetShots::kMaxOffset ||
                              std::abs(shot.position->y()) > CSheetShots::kMaxOffset))
            Refuse(QStringLiteral("%1 liegt mehr als einen Meter neben der Mitte.").arg(which));
    }
}

bool Within(qint64 nValue, qint64 nLow, qint64 nHigh)
{
    return nValue >= nLow && nValue <= nHigh;
}

} // namespace

CSheetShots::SShot CSheetShots::FromRow(qint64 nSeries, qint64 nProbe, qint64 nTenths,
                                        std::optional<qint64> x, std::optional<qint64> y)
{
    SShot shot;
    shot.bSighter = nProbe != 0;
    if (!x || !y) {
        x.reset();
        y.reset();
    }
    const bool bPlace = !x || (Within(*x, -kMaxOffset, kMaxOffset) && Within(*y, -kMaxOffset, kMaxOffset));
    if (!bPlace || !Within(nSeries, 1, kMaxSeries) || !Within(nTenths, 0, kMaxTenths)) {
        shot.nSeries = 0;
        shot.invalid = SShot::SStored{nSeries, nTenths, x, y};
        return shot;
    }
    shot.nSeries = int(nSeries);
    shot.nTenths = long(nTenths);
    if (x)
        shot.position = QPoint(int(*x), int(*y));
    return shot;
}

CSheetShots::SShots CSheetShots::Read(long nSheetId)
{
    CLogbookSchema::UseForWorkspace();
    // The transaction only holds the connection for the read; it writes nothing.
    CDaoTransaction trans;
    sqlite3* db = CDaoWorkspace::Handle();
    SShots shots;
    if (CLogbookSchema::HasTable(db, "Schuesse")) {
        CSqlStatement read(
            db,
            "SELECT Serie, Probe, Wert, X, Y, Serienlaenge FROM Schuesse WHERE Blatt = ?1 ORDER BY Nummer");
        read.BindNumber(1, nSheetId);
        while (read.Step() == SQLITE_ROW) {
            shots.shots << FromRow(read.Number(0), read.Number(1), read.Number(2), read.Optional(3),
                                   read.Optional(4));
            // A length other programs may have written is read as the usual one rather than refused at
            // the next save.
            const qint64 nLength = read.Number(5);
            shots.nSeriesLength = nLength == 5 ? 5 : kDefaultSeriesLength;
        }
    }
    trans.Commit();
    return shots;
}

void CSheetShots::Write(long nSheetId, const SShots& shots)
{
    RequireShots(nSheetId, shots);
    CLogbookSchema::UseForWorkspace();
    // The table and its rows land together or not at all; a refused write leaves the file as it was.
    CDaoTransaction trans;
    sqlite3* db = CDaoWorkspace::Handle();
    if (!CLogbookSchema::HasTable(db, "Schuesse")) {
        // Nothing to keep and nothing kept before: an older log book stays as it is.
        if (shots.IsEmpty()) {
            trans.Commit();
            return;
        }
        CDaoWorkspace::SettleQueries();
        CSqlStatement::Exec(db, CLogbookSchema::CreateShotsStatement());
    }
    {
        // A sheet without shots, the most common kind, is only looked at: settling the running walks
        // before a write would read the caller's whole entry list to its end.
        CSqlStatement look(db, "SELECT EXISTS (SELECT 1 FROM Schuesse WHERE Blatt = ?1)");
        look.BindNumber(1, nSheetId);
        look.Step();
        if (look.Number(0) == 0 && shots.IsEmpty()) {
            trans.Commit();
            return;
        }
    }
    CDaoWorkspace::SettleQueries();
    {
        CSqlStatement erase(db, "DELETE FROM Schuesse WHERE Blatt = ?1");
        erase.BindNumber(1, nSheetId);
        erase.Step();
    }
    for (int i = 0; i < shots.shots.size(); ++i) {
        const SShot& shot = shots.shots[i];
        CSqlStatement write(db, "INSERT INTO Schuesse (Blatt, Nummer, Serie, Probe, Wert, X, Y, "
                                "Serienlaenge) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        write.BindNumber(1, nSheetId);
        write.BindNumber(2, i + 1);
        write.BindNumber(4, shot.bSighter ? 1 : 0);
        if (shot.invalid) {
            write.BindNumber(3, shot.invalid->nSeries);
            write.BindNumber(5, shot.invalid->nTenths);
            if (shot.invalid->x) {
                write.BindNumber(6, *shot.invalid->x);
                write.BindNumber(7, *shot.invalid->y);
            } else {
                write.BindNull(6);
                write.BindNull(7);
            }
            write.BindNumber(8, shots.nSeriesLength);
            write.Step();
            continue;
        }
        write.BindNumber(3, shot.nSeries);
        write.BindNumber(5, shot.nTenths);
        if (shot.position) {
            write.BindNumber(6, shot.position->x());
            write.BindNumber(7, shot.position->y());
        } else {
            write.BindNull(6);
            write.BindNull(7);
        }
        write.BindNumber(8, shots.nSeriesLength);
        write.Step();
    }
    trans.Commit();
}

void CSheetShots::DeleteEntry(long nEntryId)
{
    CSheetRows::DeleteEntry("Schuesse", nEntryId);
}
