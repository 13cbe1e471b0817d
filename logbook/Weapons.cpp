#include "logbook/Weapons.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "logbook/ItemNames.h"
#include "logbook/LogbookSchema.h"
#include "logbook/OwnItemTable.h"
#include "logbook/RawLogbook.h"
#include "logbook/WeaponCatalog.h"

#include <sqlite3.h>

namespace {

// Every statement below is finalized before its transaction ends: the end of the last transaction with
// no record set open closes the connection, which a statement still prepared would keep busy.
const QByteArray kColumns = "Nummer, Name, Art, Erlaubnispflichtig, Kaliber, Eintrag, Ausgemustert";

// The workspace opens the log book of the working folder for a transaction begun with nothing open, as
// it does for the record classes.
void UseLogbook()
{
    CLogbookSchema::UseForWorkspace();
}

QList<CWeapons::SWeapon> ReadAll(sqlite3* db)
{
    QList<CWeapons::SWeapon> weapons;
    if (!CLogbookSchema::HasTable(db, "Waffen"))
        return weapons;
    CSqlStatement read(db, "SELECT " + kColumns + " FROM Waffen ORDER BY Nummer");
    while (read.Step() == SQLITE_ROW) {
        CWeapons::SWeapon weapon;
        weapon.nNummer = long(read.Number(0));
        weapon.strName = read.Text(1);
        weapon.eArt = read.Number(2) == CWeapons::Kurzwaffe ? CWeapons::Kurzwaffe : CWeapons::Langwaffe;
        weapon.bErlaubnispflichtig = read.Number(3) != 0;
        weapon.strKaliber = read.Text(4);
        weapon.strEintrag = read.Text(5);
        weapon.bAusgemustert = read.Number(6) != 0;
        weapons << weapon;
    }
    return weapons;
}

const COwnItemTable::SKind kKind{"Waffen", "Waffe", CItemNames::Waffe, CWeapons::kFirstOwnNumber,
                                 "Waffe",  "Waffen"};

void BindValues(CSqlStatement& write, const CWeapons::SWeapon& weapon, const QString& name)
{
    write.BindText(1, name);
    write.BindNumber(2, weapon.eArt == CWeapons::Kurzwaffe ? 1 : 0);
    write.BindNumber(3, weapon.bErlaubnispflichtig ? 1 : 0);
    write.BindText(4, weapon.strKaliber);
    write.BindText(5, weapon.strEintrag);
    write.BindNumber(6, weapon.bAusgemustert ? 1 : 0);
}

// How an item of this kind is written, for COwnItemTable's Add and Change.
COwnItemTable::SWrite Write(const CWeapons::SWeapon& weapon, const QString& name)
{
    return {CLogbookSchema::CreateWeaponsStatement(),
            "INSERT INTO Waffen (Name, Art, Erlaubnispflichtig, Kaliber, Eintrag, Ausgemustert) VALUES (?1, "
            "?2, ?3, ?4, ?5, ?6)",
            "UPDATE Waffen SET Name = ?1, Art = ?2, Erlaubnispflichtig = ?3, Kaliber = ?4, Eintrag = ?5, "
            "Ausgemustert = ?6 WHERE Nummer = ?7",
            7,
            [&weapon, &name](CSqlStatement& write) { BindValues(write, weapon, name); },
            {}};
}

} // namespace

QList<CWeapons::SWeapon> CWeapons::List()
{
    UseLogbook();
    // The transaction only holds the connection for the read; it writes nothing.
    CDaoTransaction trans;
    QList<SWeapon> weapons = ReadAll(CDaoWorkspace::Handle());
    trans.Commit();
    return weapons;
}

QList<CWeapons::SWeapon> CWeapons::ListIn(sqlite3* db)
{
    return ReadAll(db);
}

QString CWeapons::KindName(EKind eKind)
{
    return eKind == Kurzwaffe ? QStringLiteral("Kurzwaffe") : QStringLiteral("Langwaffe");
}

QList<CWeapons::SWeapon> CWeapons::List(const QString& path)
{
    CRawLogbook logbook;
    COwnItemTable::OpenFile(logbook, path);
    return ReadAll(logbook.Handle());
}

long CWeapons::Add(const SWeapon& weapon)
{
    const QString name = weapon.strName.trimmed();
    return COwnItemTable::Add(kKind, name, Write(weapon, name));
}

void CWeapons::Change(const SWeapon& weapon)
{
    const QString name = weapon.strName.trimmed();
    COwnItemTable::Change(kKind, weapon.nNummer, name, Write(weapon, name));
}

void CWeapons::SetRetired(long nNummer, bool bRetired)
{
    COwnItemTable::SetRetired(kKind, nNummer, bRetired);
}

void CWeapons::Remove(long nNummer)
{
    COwnItemTable::Remove(kKind, nNummer);
}

qint64 CWeapons::UsageCount(long nNummer)
{
    return COwnItemTable::UsageCount(kKind, nNummer);
}

std::optional<CWeapons::EKind> CWeapons::KindOf(long nNummer)
{
    if (nNummer < kFirstOwnNumber)
        return CWeaponCatalog::FixedKind(nNummer);
    return CWeaponCatalog::Read().KindOf(nNummer);
}
