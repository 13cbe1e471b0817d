#include "entry/DisziplinDlgFixture.h"
#include "logbook/SheetDefaults.h"
#include "logbook/Targets.h"
#include "logbook/Weapons.h"

#include <QStringList>

using namespace Disziplin;

namespace {

// The weapon and the target list of the position sheet beside the shooter's own weapons (three in use,
// one retired) and own targets (two in use, one retired). Both lists behave alike, so each test runs
// over both.
class DisziplinDlgOwnItemsTest : public CDisziplinDlgFixture
{
protected:
    DisziplinDlgOwnItemsTest()
    {
        nGsp = AddWeapon("Walther GSP", CWeapons::Kurzwaffe);
        nAnschuetz = AddWeapon("Anschütz 1907", CWeapons::Langwaffe);
        const long nFlinte = AddWeapon("Alte Flinte", CWeapons::Langwaffe);
        CWeapons::SetRetired(nFlinte, true);
        nZora = AddWeapon("zora", CWeapons::Kurzwaffe);
        nPraezision = AddTarget("Präzision 25m");
        const long nAlt = AddTarget("Alte Übungsscheibe");
        CTargets::SetRetired(nAlt, true);
        nDuell = AddTarget("duell 25m");
    }

    static long AddWeapon(const char* name, CWeapons::EKind eArt)
    {
        CWeapons::SWeapon weapon;
        weapon.strName = QString::fromUtf8(name);
        weapon.eArt = eArt;
        return CWeapons::Add(weapon);
    }

    static long AddTarget(const char* name)
    {
        CTargets::STarget target;
        target.strName = QString::fromUtf8(name);
        return CTargets::Add(target);
    }

    // One of the two lists: where the sheet keeps its number, and what the shooter types to pick an
    // own one by its first letters.
    struct SList
    {
        const char* what;
        QComboBox CDisziplinDlg::*pList;
        long CRSDisziplin::*pField;
    };
    static constexpr SList kWaffe = {"Waffe", &CDisziplinDlg::m_cbWaffe, &CRSDisziplin::m_Waffe};
    static constexpr SList kScheibe = {"Scheibe", &CDisziplinDlg::m_cbScheibe, &CRSDisziplin::m_Scheibe};

    long nGsp = 0, nAnschuetz = 0, nZora = 0;
    long nPraezision = 0, nDuell = 0;
};

} // namespace

TEST_F(DisziplinDlgOwnItemsTest, TheListsOfferNothingTheFixedOnesAndTheOwnOnesInUseByName)
{
    ASSERT_EQ((QList<long>{nGsp, nAnschuetz, nZora}), (QList<long>{7, 8, 10}));
    ASSERT_EQ((QList<long>{nPraezision, nDuell}), (QList<long>{8, 10}));
    const struct
    {
        SList list;
        QStringList lines;
        QList<long> numbers;
    } cases[] = {
        {kWaffe,
         {"", "Luftgewehr", "Kleinkaliber frei", "Kleinkaliber standard", "Zimmerstutzen", "Luftpistole",
          "Armbrust", "Anschütz 1907", "Walther GSP", "zora"},
         {0, 1, 2, 3, 4, 5, 6, 8, 7, 10}},
        {kScheibe,
         {"", "Luftgewehr 10m", "Kleinkaliber 50m", "Zimmerstutzen 15m", "Luftpistole 10m",
          "Kleinkaliber 12m", "Armbrust 10m", "Kleinkaliber 100m", "duell 25m", "Präzision 25m"},
         {0, 1, 2, 3, 4, 5, 6, 7, 10, 8}},
    };
    CRSDisziplin sheet;
    sheet.m_Waffe = sheet.m_Scheibe = 0;
    CDisziplinDlg dlg;
    dlg.LoadSheet(sheet);
    ASSERT_TRUE(dlg.Create());
    for (const auto& c : cases) {
        const QComboBox& list = dlg.*c.list.pList;
        QStringList lines;
        QList<long> numbers;
        for (int i = 0; i < list.count(); ++i) {
            lines << list.itemText(i);
            numbers << long(list.itemData(i).toLongLong());
        }
        EXPECT_EQ(lines, c.lines) << c.list.what;
        EXPECT_EQ(numbers, c.numbers) << c.list.what;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// What a stored number shows, and what the sheet holds after OK: untouched, after typing the first
// letters of an own one, and after going to the empty top line with Home.
TEST_F(DisziplinDlgOwnItemsTest, AStoredNumberShowsItsNameAndStaysUntilTheShooterPicksAnother)
{
    struct SCase
    {
        long nStored;
        const char* shown; // nullptr: no line chosen
        long nKept;        // what OK stores when the shooter picks nothing
    };
    // Numbers above the own ones may be another copy's; below 0 only another program writes them.
    const std::vector<SCase> weapons = {
        {0, "", 0},
        {1, "Luftgewehr", 1},
        {3, "Kleinkaliber standard", 3},
        {6, "Armbrust", 6},
        {7, "Walther GSP", 7},
        {8, "Anschütz 1907", 8},
        {9, "Alte Flinte (ausgemustert)", 9},
        {12, nullptr, 12},
        {99, nullptr, 99},
        {-1, nullptr, -1},
        {-3, nullptr, -1},
    };
    const std::vector<SCase> targets = {
        {0, "", 0},
        {1, "Luftgewehr 10m", 1},
        {7, "Kleinkaliber 100m", 7},
        {8, "Präzision 25m", 8},
        {9, "Alte Übungsscheibe (ausgemustert)", 9},
        {10, "duell 25m", 10},
        {11, nullptr, 11},
        {99, nullptr, 99},
        {-1, nullptr, -1},
        {-3, nullptr, -1},
    };
    const struct
    {
        SList list;
        const std::vector<SCase>& cases;
        const char* typed;
        long nTyped;
    } lists[] = {{kWaffe, weapons, "zo", nZora}, {kScheibe, targets, "du", nDuell}};
    enum Pick { Untouched, Type, Home };
    for (const auto& l : lists) {
        for (const SCase& c : l.cases) {
            for (Pick pick : {Untouched, Type, Home}) {
                CRSDisziplin sheet;
                sheet.*l.list.pField = c.nStored;
                QString shown;
                int nShownItem = -2;
                EXPECT_EQ(RunSheet(sheet,
                                   [&](CDisziplinDlg* dlg) {
                                       QComboBox* list = &(dlg->*l.list.pList);
                                       nShownItem = list->currentIndex();
                                       shown = list->currentText();
                                       Focus(list);
                                       if (pick == Type)
                                           QTest::keyClicks(list, l.typed);
                                       else if (pick == Home)
                                           QTest::keyClick(list, Qt::Key_Home);
                                       dlg->Button(IDOK)->click();
                                   }),
                          IDOK);
                if (c.shown)
                    EXPECT_EQ(shown, QString::fromUtf8(c.shown)) << l.list.what << " stored " << c.nStored;
                else
                    EXPECT_EQ(nShownItem, -1)
                        << l.list.what << " stored " << c.nStored << " shows " << shown.toStdString();
                const long nExpected = pick == Type ? l.nTyped : pick == Home ? 0 : c.nKept;
                EXPECT_EQ(sheet.*l.list.pField, nExpected)
                    << l.list.what << " stored " << c.nStored << ", pick " << pick;
            }
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DisziplinDlgOwnItemsTest, TheDefaultKeepsAnOwnOneByItsNumber)
{
    const struct
    {
        SList list;
        const char* typed;
        QString name;
        long nNummer;
    } cases[] = {{kWaffe, "Wal", QStringLiteral("Walther GSP"), nGsp},
                 {kScheibe, "Pr", QStringLiteral("Präzision 25m"), nPraezision}};
    for (const auto& c : cases) {
        CRSDisziplin first;
        RunSheet(first, [&](CDisziplinDlg* dlg) {
            QComboBox* list = &(dlg->*c.list.pList);
            Focus(list);
            QTest::keyClicks(list, c.typed);
            ASSERT_EQ(list->currentText(), c.name);
            dlg->Button(IDC_ALS_STANDARD)->click();
            dlg->Button(IDCANCEL)->click();
        });
        CRSDisziplin kept;
        ASSERT_TRUE(CSheetDefaults::Load(0, kept));
        EXPECT_EQ(kept.*c.list.pField, c.nNummer) << c.list.what;

        CRSDisziplin sheet;
        sheet.*c.list.pField = 2;
        EXPECT_EQ(RunSheet(sheet,
                           [&](CDisziplinDlg* dlg) {
                               dlg->Button(IDC_VON_STANDARD)->click();
                               EXPECT_EQ((dlg->*c.list.pList).currentText(), c.name) << c.list.what;
                               dlg->Button(IDOK)->click();
                           }),
                  IDOK);
        EXPECT_EQ(sheet.*c.list.pField, c.nNummer) << c.list.what;
    }
}
