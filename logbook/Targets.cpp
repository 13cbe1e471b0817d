#include "logbook/Targets.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "logbook/ItemNames.h"
#include "logbook/LogbookSchema.h"
#include "logbook/OwnItemTable.h"
#include "logbook/RawLogbook.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

// Every statement below is finalized before its transaction ends, as in CWeapons.
const QByteArray kColumns =
    "Nummer, Name, Ringbreite, Zehnerring, Ring1, Innenzehn, Geschoss, Zehntelwertung, Ausgemustert";

void UseLogbook()
{
    CLogbookSchema::UseForWorkspace();
}

QList<CTargets::STarget> ReadAll(sqlite3* db)
{
    QList<CTargets::STarget> targets;
    if (!CLogbookSchema::HasTable(db, "Scheiben"))
        return targets;
    CSqlStatement read(db, "SELECT " + kColumns + " FROM Scheiben ORDER BY Nummer");
    while (read.Step() == SQLITE_ROW) {
        CTargets::STarget target;
        target.nNummer = long(read.Number(0));
        target.strName = read.Text(1);
        target.nRingbreite = read.Number(2);
        target.nZehnerring = read.Number(3);
        target.nRingEins = read.Number(4);
        target.nInnenzehn = read.Number(5);
        target.nGeschoss = read.Number(6);
        target.bZehntelwertung = read.Number(7) != 0;
        target.bAusgemustert = read.Number(8) != 0;
        targets << target;
    }
    return targets;
}

const COwnItemTable::SKind kKind{"Scheiben", "Scheibe", CItemNames::Scheibe, CTargets::kFirstOwnNumber,
                                 "Scheibe",  "Scheiben"};

void RequireGeometry(const CTargets::STarget& target)
{
    if (const QString fault = CTargets::GeometryFault(target); !fault.isEmpty())
        throw CDaoException(CDaoException::InvalidOperation, fault);
}

void BindValues(CSqlStatement& write, const CTargets::STarget& target, const QString& name)
{
    write.BindText(1, name);
    write.BindNumber(2, target.nRingbreite);
    write.BindNumber(3, target.nZehnerring);
    write.BindNumber(4, target.nRingEins);
    write.BindNumber(5, target.nInnenzehn);
    write.BindNumber(6, target.nGeschoss);
    write.BindNumber(7, target.bZehntelwertung ? 1 : 0);
    write.BindNumber(8, target.bAusgemustert ? 1 : 0);
}

// How an item of this kind is written, for COwnItemTable's Add and Change.
COwnItemTable::SWrite Write(const CTargets::STarget& target, const QString& name)
{
    return {CLogbookSchema::CreateTargetsStatement(),
            "INSERT INTO Scheiben (Name, Ringbreite, Zehnerring, Ring1, Innenzehn, Geschoss, Zehntelwertung, "
            "Ausgemustert) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)",
            "UPDATE Scheiben SET Name = ?1, Ringbreite = ?2, Zehnerring = ?3, Ring1 = ?4, Innenzehn = ?5, "
            "Geschoss = ?6, Zehntelwertung = ?7, Ausgemustert = ?8 WHERE Nummer = ?9",
            9,
            [&target, &name](CSqlStatement& write) { BindValues(write, target, name); },
            [&target] { RequireGeometry(target); }};
}

} // namespace

QList<CTargets::STarget> CTargets::List()
{
    UseLogbook();
    CDaoTransaction trans;
    QList<STarget> targets = ReadAll(CDaoWorkspace::Handle());
    trans.Commit();
    return targets;
}

QList<CTargets::STarget> CTargets::ListIn(sqlite3* db)
{
    return ReadAll(db);
}

QList<CTargets::STarget> CTargets::List(const QString& path)
{
    CRawLogbook logbook;
    COwnItemTable::OpenFile(logbook, path);
    return ReadAll(logbook.Handle());
}

long CTargets::Add(const STarget& target)
{
    const QString name = target.strName.trimmed();
    return COwnItemTable::Add(kKind, name, Write(target, name));
}

void CTargets::Change(const STarget& target)
{
    const QString name = target.strName.trimmed();
    COwnItemTable::Change(kKind, target.nNummer, name, Write(target, name));
}

void CTargets::SetRetired(long nNummer, bool bRetired)
{
    COwnItemTable::SetRetired(kKind, nNummer, bRetired);
}

void CTargets::Remove(long nNummer)
{
    COwnItemTable::Remove(kKind, nNummer);
}

qint64 CTargets::UsageCount(long nNummer)
{
    return COwnItemTable::UsageCount(kKind, nNummer);
}

QString CTargets::GeometryFault(const STarget& t, Length* pLength)
{
    const auto fault = [pLength](Length length, const QString& text) {
        if (pLength)
            *pLength = length;
        return text;
    };
    const Length lengths[] = {&STarget::nRingbreite, &STarget::nZehnerring, &STarget::nRingEins,
                              &STarget::nInnenzehn, &STarget::nGeschoss};
    bool bAny = false;
    for (Length length : lengths) {
        if (t.*length < 0)
            return fault(length, QStringLiteral("Die Maße einer Scheibe können nicht negativ sein."));
        if (t.*length > kMaxLength)
            return fault(length,
                         QStringLiteral("Die Maße einer Scheibe reichen bis höchstens %1 mm, nicht %2 mm.")
                             .arg(FormatMillimetres(kMaxLength), FormatMillimetres(t.*length)));
        bAny = bAny || t.*length != 0;
    }
    if (!bAny)
        return {};
    if (t.nRingbreite == 0)
        return fault(&STarget::nRingbreite, QStringLiteral("Die Ringbreite muss größer als 0 mm sein."));
    if (t.nZehnerring == 0)
        return fault(&STarget::nZehnerring,
                     QStringLiteral("Der Zehnerring braucht einen Durchmesser größer als 0 mm."));
    if (t.nRingEins <= t.nZehnerring)
        return fault(&STarget::nRingEins, QStringLiteral("Ring 1 muss größer sein als der Zehnerring."));
    if (t.nInnenzehn >= t.nZehnerring)
        return fault(&STarget::nInnenzehn,
                     QStringLiteral("Die Innenzehn muss kleiner sein als der Zehnerring."));
    if (t.nGeschoss == 0)
        return fault(&STarget::nGeschoss,
                     QStringLiteral("Das Geschoss braucht einen Durchmesser größer als 0 mm."));
    return {};
}

bool CTargets::LengthsWithinBound(const STarget& target)
{
    return LengthWithinBound(target.nRingbreite) && LengthWithinBound(target.nZehnerring) &&
           LengthWithinBound(target.nRingEins) && LengthWithinBound(target.nInnenzehn) &&
           LengthWithinBound(target.nGeschoss);
}

QString CTargets::FormatMillimetres(qint64 nHundredths)
{
    if (nHundredths == 0)
        return {};
    // Unsigned, as the file may hold the most negative 64-bit number, whose magnitude no qint64 holds.
    const quint64 nAbs = nHundredths < 0 ? 0 - quint64(nHundredths) : quint64(nHundredths);
    QString text = QString::number(nAbs / 100);
    if (const int nRest = int(nAbs % 100); nRest != 0) {
        text += QLatin1Char(',') + QStringLiteral("%1").arg(nRest, 2, 10, QLatin1Char('0'));
        if (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return nHundredths < 0 ? QLatin1Char('-') + text : text;
}

bool CTargets::ParseMillimetres(const QString& text, qint64& nHundredths)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        nHundredths = 0;
        return true;
    }
    // Thirteen digits stay far inside 64 bits once they are hundredths.
    static const QRegularExpression s_number(QStringLiteral("^(-?)(\\d{1,13})(?:[.,](\\d{1,2}))?$"));
    const QRegularExpressionMatch match = s_number.match(trimmed);
    if (!match.hasMatch())
        return false;
    const QString decimals = match.captured(3).leftJustified(2, QLatin1Char('0'));
    const qint64 nValue = match.captured(2).toLongLong() * 100 + decimals.toInt();
    nHundredths = match.captured(1).isEmpty() ? nValue : -nValue;
    return true;
}
