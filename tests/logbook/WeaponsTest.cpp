#include "logbook/Weapons.h"
#include "dao/DaoWorkspace.h"
#include "logbook/WeaponCatalog.h"
#include "support/YoungerTableTest.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// Names a weapon in a failed comparison.
static void PrintTo(const CWeapons::SWeapon& w, std::ostream* os)
{
    *os << "{" << w.nNummer << ", \"" << w.strName.toStdString() << "\", Art " << int(w.eArt)
        << ", Erlaubnis " << w.bErlaubnispflichtig << ", \"" << w.strKaliber.toStdString() << "\", \""
        << w.strEintrag.toStdString() << "\", ausgemustert " << w.bAusgemustert << "}";
}

namespace {

using EKind = CWeapons::EKind;

CWeapons::SWeapon Weapon(const QString& name, EKind eArt = CWeapons::Kurzwaffe, const QString& kaliber = {},
                         bool bErlaubnispflichtig = true, const QString& eintrag = {})
{
    CWeapons::SWeapon weapon;
    weapon.strName = name;
    weapon.eArt = eArt;
    weapon.bErlaubnispflichtig = bErlaubnispflichtig;
    weapon.strKaliber = kaliber;
    weapon.strEintrag = eintrag;
    return weapon;
}

class WeaponsTest : public CYoungerTableTest
{
protected:
    WeaponsTest() : CYoungerTableTest("Waffen") {}
};

} // namespace

TEST_F(WeaponsTest, WhatIsAddedAndChangedIsListedWithEveryValue)
{
    CWeapons::SWeapon pistol =
        Weapon(QStringLiteral("Walther GSP"), CWeapons::Kurzwaffe, QStringLiteral(".22 lfB"), true,
               QStringLiteral("WBK 12/2019, lfd. Nr. 3"));
    CWeapons::SWeapon rifle =
        Weapon(QStringLiteral("Anschütz 1907 Größe M"), CWeapons::Langwaffe, QStringLiteral(".22 lfB"), false,
               QStringLiteral("Vereinswaffe, Schrank Ü2"));
    pistol.nNummer = CWeapons::Add(pistol);
    rifle.nNummer = CWeapons::Add(rifle);
    EXPECT_EQ(CWeapons::List(), (QList<CWeapons::SWeapon>{pistol, rifle}));
    EXPECT_EQ(
        log.Value(QStringLiteral("SELECT Name FROM Waffen WHERE Nummer = ?1"), {qlonglong(rifle.nNummer)})
            .toString(),
        QStringLiteral("Anschütz 1907 Größe M"));

    CWeapons::SWeapon changed = rifle;
    changed.strName = QStringLiteral("  Feinwerkbau 800 Ölgrün  ");
    changed.eArt = CWeapons::Kurzwaffe;
    changed.bErlaubnispflichtig = true;
    changed.strKaliber = QStringLiteral("9 mm Luger");
    changed.strEintrag = QStringLiteral("Grüne WBK, Blatt 2");
    changed.bAusgemustert = true;
    CWeapons::Change(changed);
    changed.strName = QStringLiteral("Feinwerkbau 800 Ölgrün"); // kept without the blanks around it
    EXPECT_EQ(CWeapons::List(), (QList<CWeapons::SWeapon>{pistol, changed}));
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Waffen WHERE Art = 1 AND Erlaubnispflichtig = 1 "
                                       "AND Ausgemustert = 1 AND Kaliber = '9 mm Luger'")),
              1);
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    EXPECT_FALSE(CDaoWorkspace::IsOpen()) << "no record object is left holding the file";
}

// Readers with a connection of their own (the evaluation, the proof) read the same weapons from the
// file they are given, with their calibres.
TEST_F(WeaponsTest, ACatalogReadFromAFileKnowsItsWeaponsAndTheirCalibres)
{
    CWeapons::SWeapon pistol = Weapon(QStringLiteral("Walther GSP"));
    pistol.strKaliber = QStringLiteral(".22 lfB");
    const long nPistol = CWeapons::Add(pistol);
    const CWeaponCatalog catalog = CWeaponCatalog::ReadFile(log.Path());
    EXPECT_EQ(catalog.Name(nPistol), QStringLiteral("Walther GSP"));
    EXPECT_EQ(catalog.Kaliber(nPistol), QStringLiteral(".22 lfB"));
    for (long nOther : {0L, 2L, 5L, 12L, -1L})
        EXPECT_EQ(catalog.Kaliber(nOther), QString()) << nOther;
    EXPECT_EQ(CWeapons::KindName(CWeapons::Kurzwaffe), QStringLiteral("Kurzwaffe"));
    EXPECT_EQ(CWeapons::KindName(CWeapons::Langwaffe), QStringLiteral("Langwaffe"));
}

TEST_F(WeaponsTest, EveryWeaponHasItsKind)
{
    const long nLong = CWeapons::Add(Weapon(QStringLiteral("Eigene Langwaffe"), CWeapons::Langwaffe));
    const long nShort = CWeapons::Add(Weapon(QStringLiteral("Eigene Kurzwaffe"), CWeapons::Kurzwaffe));
    const long nRetired =
        CWeapons::Add(Weapon(QStringLiteral("Ausgemusterte Kurzwaffe"), CWeapons::Kurzwaffe));
    CWeapons::SetRetired(nRetired, true);
    const std::optional<EKind> none;
    const struct
    {
        long nNummer;
        std::optional<EKind> kind;
    } cases[] = {
        {-1, none},
        {0, none},
        {1, CWeapons::Langwaffe},
        {2, CWeapons::Langwaffe},
        {3, CWeapons::Langwaffe},
        {4, CWeapons::Langwaffe},
        {5, CWeapons::Kurzwaffe},
        {6, CWeapons::Langwaffe},
        {nLong, CWeapons::Langwaffe},
        {nShort, CWeapons::Kurzwaffe},
        {nRetired, CWeapons::Kurzwaffe},
        {10, none},
        {-5, none},
    };
    const CWeaponCatalog catalog = CWeaponCatalog::Read();
    for (const auto& c : cases) {
        EXPECT_EQ(CWeapons::KindOf(c.nNummer), c.kind) << c.nNummer;
        EXPECT_EQ(catalog.KindOf(c.nNummer), c.kind) << c.nNummer;
    }
}
