/*
 * Drives the weapon list and its edit dialog through their widgets and checks the outcome twice,
 * in the list and in what CWeapons reads back. The fixture writes three weapons before each test.
 * A test then creates the list, clicks a row, presses a button and, where that opens the edit
 * dialog, fills it in through InEditDialog. Rows follow the names, so without additions or
 * deletions row 0 is "Alte Flinte", row 1 "Anschütz 1907" and row 2 "Walther GSP", and the tests
 * use these row numbers directly. Questions and messages land in the shared messages object, where
 * answers have to be set before the click that asks.
 */
#include "entry/WaffeDlg.h"
#include "entry/WaffenDlgFixture.h"
#include "res/WaffeTemplate.h"
#include "res/WaffenTemplate.h"
#include "support/ErrorOf.h"
#include "support/ListClicks.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"
#include "support/ReadOnlyLogbook.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QTest>
#include <functional>

using namespace Waffen;

namespace {

// The list of own weapons over a log book with three of them, one retired.
class WaffenDlgTest : public CWaffenDlgFixture
{
protected:
    // The weapons go in in a different order than their names sort, so the list test would notice
    // rows shown in the order of entry. The shotgun has to stay last, because the test of a new
    // weapon expects nFlinte + 1 as the next number.
    WaffenDlgTest()
    {
        nGsp = Add({0, QStringLiteral("Walther GSP"), CWeapons::Kurzwaffe, true, QStringLiteral(".22 lfB"),
                    QStringLiteral("WBK 1, Zeile 2"), false});
        nAnschuetz = Add({0,
                          QStringLiteral("Anschütz 1907"),
                          CWeapons::Langwaffe,
                          false,
                          QStringLiteral("4,5 mm"),
                          {},
                          false});
        nFlinte = Add({0,
                       QStringLiteral("Alte Flinte"),
                       CWeapons::Langwaffe,
                       true,
                       QStringLiteral("12/70"),
                       {},
                       false});
        // The deletion test relies on this one being retired: its refusal must come without an
        // offer to retire.
        CWeapons::SetRetired(nFlinte, true);
    }

    static long Add(const CWeapons::SWeapon& weapon) { return CWeapons::Add(weapon); }

    // Reads the log book afresh on each call, so it shows what was written and not what a dialog
    // holds. A number that is not found gives an empty weapon and no failure; a test that must
    // know the weapon still exists has to check its name too.
    static CWeapons::SWeapon Weapon(long nNummer)
    {
        for (const CWeapons::SWeapon& weapon : CWeapons::List())
            if (weapon.nNummer == nNummer)
                return weapon;
        return {};
    }

    // The qualified call is needed because this function hides the fixture's one of the same name,
    // which takes the list itself.
    static QString SelectedName(const CWaffenDlg& dlg) { return CWaffenDlgFixture::SelectedName(dlg.m_List); }

    static void InEditDialog(const std::function<void(CWaffeDlg&)>& answer,
                             const std::function<void()>& click)
    {
        CWaffenDlgFixture::InEditDialog<CWaffeDlg>(answer, click);
    }

    // The numbers under which CWeapons keeps the weapons. They stay the same when rows move, so
    // use them for the log book and row indexes only for the list.
    long nGsp = 0, nAnschuetz = 0, nFlinte = 0;
};

} // namespace

TEST_F(WaffenDlgTest, TheListShowsEveryOwnWeaponByNameWithItsValues)
{
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Waffen und Scheiben verwalten"));
    // One line for each column, read from the top row down: row 0 is "Alte Flinte", "Langwaffe",
    // "12/70", "ja", "ja". The fourth column writes out "nein", while the last one stays empty for
    // a weapon still in use.
    const QStringList columns[] = {
        {"Alte Flinte", "Anschütz 1907", "Walther GSP"},
        {"Langwaffe", "Langwaffe", "Kurzwaffe"},
        {"12/70", "4,5 mm", ".22 lfB"},
        {"ja", "nein", "ja"},
        {"ja", "", ""},
    };
    for (int nCol = 0; nCol < int(std::size(columns)); ++nCol)
        EXPECT_EQ(ColumnTexts(dlg.m_List, nCol), columns[nCol]) << "column " << nCol;
    // Without a weapon chosen there is nothing to change, retire or delete.
    for (int id : {IDC_AENDERN, IDC_AUSMUSTERN, IDC_LOESCHEN})
        EXPECT_FALSE(dlg.Button(id)->isEnabled()) << id;
    EXPECT_TRUE(dlg.Button(IDC_NEU)->isEnabled());
    ClickRow(dlg.m_List, 1);
    for (int id : {IDC_AENDERN, IDC_AUSMUSTERN, IDC_LOESCHEN})
        EXPECT_TRUE(dlg.Button(id)->isEnabled()) << id;
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(WaffenDlgTest, ANewWeaponIsWrittenWithEveryValueAndSelected)
{
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    InEditDialog(
        [](CWaffeDlg& edit) {
            EXPECT_EQ(edit.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Neue Waffe"));
            EXPECT_EQ(edit.Combo(Waffe::IDC_ART)->currentText(), QStringLiteral("Langwaffe"));
            EXPECT_FALSE(edit.CheckBox()->isChecked());
            // The blanks around the name are typed on purpose: the weapon read back below must
            // have the name without them.
            TypeText(edit.Edit(Waffe::IDC_NAME), QStringLiteral("  Glock 17 Ü "));
            QTest::keyClick(edit.Edit(Waffe::IDC_NAME), Qt::Key_Tab);
            // End moves to the last kind, expected below as Kurzwaffe. As the dialog opens with
            // Langwaffe and an empty check box, both values read back must come from the input
            // here.
            QTest::keyClick(edit.Combo(Waffe::IDC_ART), Qt::Key_End);
            TypeText(edit.Edit(Waffe::IDC_KALIBER), QStringLiteral("9 mm Luger"));
            TypeText(edit.Edit(Waffe::IDC_EINTRAG), QStringLiteral("WBK 1, Zeile 3, Nr. AB123"));
            QTest::keyClick(edit.CheckBox(), Qt::Key_Space);
            edit.Button(IDOK)->click();
            EXPECT_FALSE(edit.isVisible());
        },
        [&] { dlg.Button(IDC_NEU)->click(); });
    const QList<CWeapons::SWeapon> weapons = CWeapons::List();
    ASSERT_EQ(weapons.size(), 4);
    EXPECT_EQ(weapons.back(), (CWeapons::SWeapon{nFlinte + 1, QStringLiteral("Glock 17 Ü"),
                                                 CWeapons::Kurzwaffe, true, QStringLiteral("9 mm Luger"),
                                                 QStringLiteral("WBK 1, Zeile 3, Nr. AB123"), false}));
    // The new weapon sorts into row 2 and pushes "Walther GSP" to row 3, so the selection has to
    // follow the weapon and not a row number.
    EXPECT_EQ(ColumnTexts(dlg.m_List, 0),
              (QStringList{"Alte Flinte", "Anschütz 1907", "Glock 17 Ü", "Walther GSP"}));
    EXPECT_EQ(SelectedName(dlg), QStringLiteral("Glock 17 Ü"));
    EXPECT_TRUE(messages.Messages().empty());
}

// The edit dialog stays open with what was typed and says what the log book refuses; nothing is written.
TEST_F(WaffenDlgTest, ARefusedNameKeepsTheEditDialogOpenWithItsMessage)
{
    struct Case
    {
        int nRow; // -1: a new weapon; otherwise the row changed
        const char* name;
    };
    // "walther GSP" and "ALTE FLINTE" differ from names in the log book only in upper and lower
    // case. The changes are made to row 1, so "ALTE FLINTE" clashes with another weapon and not
    // with the one being changed.
    const Case cases[] = {{-1, ""},           {-1, "   "}, {-1, "walther GSP"},
                          {-1, "Luftgewehr"}, {1, ""},     {1, "ALTE FLINTE"}};
    // Taken once for all cases; a weapon written by one of them would also fail the comparison in
    // those after it.
    const QList<CWeapons::SWeapon> before = CWeapons::List();
    for (const Case& c : cases) {
        CWaffenDlg dlg;
        ASSERT_TRUE(dlg.Create());
        // The count of exactly one message below is meant for this case alone.
        messages.Clear();
        // A change starts from the stored weapon, so that it carries a valid number and only the
        // name can be refused.
        CWeapons::SWeapon typed = c.nRow < 0 ? CWeapons::SWeapon{} : Weapon(nAnschuetz);
        typed.strName = QString::fromUtf8(c.name);
        typed.strKaliber = QStringLiteral("getippt");
        // The expected text comes from making the same refused call on the log book directly. The
        // test thus checks that the dialog passes the reason on, and needs no edit when the
        // wording changes.
        const QString expected = ErrorOf([&] {
                                     if (c.nRow < 0)
                                         CWeapons::Add(typed);
                                     else
                                         CWeapons::Change(typed);
                                 }).m_strDescription;
        if (c.nRow >= 0)
            ClickRow(dlg.m_List, c.nRow);
        InEditDialog(
            [&](CWaffeDlg& edit) {
                // A change opens with the weapon's present values; without clearing, the fields
                // might not hold exactly the typed text compared below.
                edit.Edit(Waffe::IDC_NAME)->clear();
                edit.Edit(Waffe::IDC_KALIBER)->clear();
                TypeText(edit.Edit(Waffe::IDC_NAME), typed.strName);
                TypeText(edit.Edit(Waffe::IDC_KALIBER), typed.strKaliber);
                edit.Button(IDOK)->click();
                EXPECT_TRUE(edit.isVisible()) << c.name;
                // For the case of three blanks the field must still hold all three: a refusal does
                // not tidy the input.
                EXPECT_EQ(edit.GetDlgItemText(Waffe::IDC_NAME), typed.strName);
                EXPECT_EQ(edit.GetDlgItemText(Waffe::IDC_KALIBER), QStringLiteral("getippt"));
            },
            [&] { dlg.Button(c.nRow < 0 ? IDC_NEU : IDC_AENDERN)->click(); });
        ASSERT_EQ(messages.Messages().size(), 1u) << c.name;
        EXPECT_EQ(messages.Messages()[0].text, expected) << c.name;
        EXPECT_EQ(CWeapons::List(), before) << c.name;
    }
}

// The button, a double click on the row and Enter on it all change the weapon; it stays selected.
TEST_F(WaffenDlgTest, AChangeByButtonDoubleClickOrEnterKeepsTheWeaponSelected)
{
    enum Way { Button, DoubleClick, Enter };
    int n = 0;
    for (Way way : {Button, DoubleClick, Enter}) {
        CWaffenDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ClickRow(dlg.m_List, 1);
        // Each way writes its own text, from "4,5 mm Nr. 1" to "4,5 mm Nr. 3", so a way that does
        // nothing cannot pass on the value left by the one before.
        const QString kaliber = QStringLiteral("4,5 mm Nr. %1").arg(++n);
        InEditDialog(
            [&](CWaffeDlg& edit) {
                EXPECT_EQ(edit.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Waffe ändern"));
                EXPECT_EQ(edit.GetDlgItemText(Waffe::IDC_NAME), QStringLiteral("Anschütz 1907"));
                EXPECT_EQ(edit.Combo(Waffe::IDC_ART)->currentText(), QStringLiteral("Langwaffe"));
                edit.Edit(Waffe::IDC_KALIBER)->clear();
                TypeText(edit.Edit(Waffe::IDC_KALIBER), kaliber);
                // Return in the field accepts the dialog here in place of a click on OK.
                QTest::keyClick(edit.Edit(Waffe::IDC_KALIBER), Qt::Key_Return);
            },
            [&] {
                if (way == Button)
                    dlg.Button(IDC_AENDERN)->click();
                else if (way == DoubleClick)
                    DoubleClickRow(dlg.m_List, 1);
                else {
                    Focus(&dlg.m_List);
                    QTest::keyClick(&dlg.m_List, Qt::Key_Return);
                }
            });
        EXPECT_EQ(Weapon(nAnschuetz).strKaliber, kaliber) << "way " << way;
        EXPECT_EQ(SelectedName(dlg), QStringLiteral("Anschütz 1907")) << "way " << way;
        // Only the calibre changes, so the weapon keeps its place in row 1; column 2 is the
        // calibre.
        EXPECT_EQ(dlg.m_List.GetItemText(1, 2), kaliber) << "way " << way;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(WaffenDlgTest, RetiringAndReactivatingTurnTheButtonAndKeepTheWeaponSelected)
{
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ClickRow(dlg.m_List, 2);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_AUSMUSTERN), QStringLiteral("Ausmustern"));
    // The first click retires and the second brings back. The caption names what the next click
    // would do, so it is the opposite of the state just written.
    for (bool bRetired : {true, false}) {
        dlg.Button(IDC_AUSMUSTERN)->click();
        EXPECT_EQ(Weapon(nGsp).bAusgemustert, bRetired);
        EXPECT_EQ(SelectedName(dlg), QStringLiteral("Walther GSP"));
        EXPECT_EQ(dlg.m_List.GetItemText(2, 4), bRetired ? QStringLiteral("ja") : QString());
        EXPECT_EQ(dlg.GetDlgItemText(IDC_AUSMUSTERN),
                  bRetired ? QStringLiteral("Reaktivieren") : QStringLiteral("Ausmustern"));
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(WaffenDlgTest, DeletingAsksFirstAndSelectsTheNextWeapon)
{
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ClickRow(dlg.m_List, 1);
    // The refusal has to come first, since a yes removes the weapon: three weapons remain after
    // the first round and two after the second.
    for (bool bYes : {false, true}) {
        messages.AnswerQuestions({bYes});
        dlg.Button(IDC_LOESCHEN)->click();
        ASSERT_EQ(messages.Questions().size(), 1u);
        EXPECT_EQ(messages.Questions()[0].text, QStringLiteral("Die Waffe „Anschütz 1907“ löschen?"));
        EXPECT_EQ(messages.Questions()[0].strDo, QStringLiteral("Löschen"));
        EXPECT_EQ(messages.Questions()[0].strKeep, QStringLiteral("Abbrechen"));
        EXPECT_EQ(CWeapons::List().size(), bYes ? 2 : 3);
        // After the deletion the following weapon moves up into row 1 and takes over the
        // selection.
        EXPECT_EQ(SelectedName(dlg), bYes ? QStringLiteral("Walther GSP") : QStringLiteral("Anschütz 1907"));
        messages.Clear();
    }
    EXPECT_EQ(ColumnTexts(dlg.m_List, 0), (QStringList{"Alte Flinte", "Walther GSP"}));
}

// A weapon on sheets is not deleted: the refusal says on how many, and an active one may retire instead.
TEST_F(WaffenDlgTest, AWeaponOnSheetsIsRetiredInsteadWhenTheShooterAgrees)
{
    // The first weapon is bound to sheets 10 and 20 and the second to sheet 30, which gives the "2
    // Blättern" and "1 Blatt" expected below.
    log.Exec(QStringLiteral("INSERT INTO Disziplin (ID, Waffe) VALUES (10, ?1), (20, ?1), (30, ?2)"),
             {qlonglong(nGsp), qlonglong(nFlinte)});
    // Declining comes first, because once retired the weapon would no longer get the second
    // question.
    for (bool bRetire : {false, true}) {
        CWaffenDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ClickRow(dlg.m_List, 2);
        // The first answer confirms the deletion, the second takes or declines the offer to retire
        // that follows the refusal.
        messages.AnswerQuestions({true, bRetire});
        dlg.Button(IDC_LOESCHEN)->click();
        const auto questions = messages.Questions();
        ASSERT_EQ(questions.size(), 2u);
        EXPECT_TRUE(questions[1].text.contains(QStringLiteral("auf 2 Blättern")))
            << questions[1].text.toStdString();
        EXPECT_TRUE(questions[1].text.endsWith(QStringLiteral("Die Waffe jetzt ausmustern?")));
        EXPECT_EQ(questions[1].strDo, QStringLiteral("Ausmustern"));
        EXPECT_EQ(questions[1].strKeep, QStringLiteral("Abbrechen"));
        EXPECT_EQ(Weapon(nGsp).bAusgemustert, bRetire);
        // In the declining round the retired flag alone proves little, as a missing weapon would
        // also read as not retired.
        EXPECT_EQ(Weapon(nGsp).strName, QStringLiteral("Walther GSP")) << "still there";
        EXPECT_EQ(SelectedName(dlg), QStringLiteral("Walther GSP"));
        EXPECT_EQ(dlg.m_List.GetItemText(2, 4), bRetire ? QStringLiteral("ja") : QString());
        messages.Clear();
    }

    // A retired weapon has no way out left to offer: the refusal alone.
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ClickRow(dlg.m_List, 0);
    messages.AnswerQuestions({true});
    dlg.Button(IDC_LOESCHEN)->click();
    // Messages holds the questions as well: entry 0 is the confirmation, entry 1 the refusal. Its
    // empty strDo shows that no action is offered.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_TRUE(messages.Messages()[1].strDo.isEmpty());
    EXPECT_TRUE(messages.Messages()[1].text.contains(QStringLiteral("auf 1 Blatt")));
    EXPECT_EQ(CWeapons::List().size(), 3);
}

TEST_F(WaffenDlgTest, AReadOnlyLogBookShowsTheDatabaseErrorAndChangesNothing)
{
    const QList<CWeapons::SWeapon> before = CWeapons::List();
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Comes after Create, so the list is already filled and the errors arise from the actions
    // alone.
    CReadOnlyLogbook readOnly(log);
    struct Action
    {
        const char* what;
        std::function<void()> act;
    };
    const Action actions[] = {
        {"retire", [&] { dlg.Button(IDC_AUSMUSTERN)->click(); }},
        {"delete",
         [&] {
             // Without a yes the deletion would stop at its question and never reach the database.
             // The weapon in row 1 is on no sheet, so that refusal cannot get in the way either.
             messages.AnswerQuestions({true});
             dlg.Button(IDC_LOESCHEN)->click();
         }},
        {"change",
         [&] {
             InEditDialog(
                 [](CWaffeDlg& edit) {
                     TypeText(edit.Edit(Waffe::IDC_KALIBER), QStringLiteral(" neu"));
                     edit.Button(IDOK)->click();
                     EXPECT_TRUE(edit.isVisible()) << "the typed values stay";
                 },
                 [&] { dlg.Button(IDC_AENDERN)->click(); });
         }},
        {"new",
         [&] {
             InEditDialog(
                 [](CWaffeDlg& edit) {
                     TypeText(edit.Edit(Waffe::IDC_NAME), QStringLiteral("Neue"));
                     edit.Button(IDOK)->click();
                     EXPECT_TRUE(edit.isVisible()) << "the typed values stay";
                 },
                 [&] { dlg.Button(IDC_NEU)->click(); });
         }},
    };
    for (const Action& action : actions) {
        ClickRow(dlg.m_List, 1);
        messages.Clear();
        action.act();
        const auto& shown = messages.Messages();
        ASSERT_FALSE(shown.empty()) << action.what;
        // The last message counts, because a deletion has its question recorded ahead of the
        // error.
        EXPECT_TRUE(shown.back().text.startsWith(QStringLiteral("JET Database Engine Error:")))
            << action.what;
        EXPECT_EQ(SelectedName(dlg), QStringLiteral("Anschütz 1907")) << action.what;
        EXPECT_EQ(CWeapons::List(), before) << action.what;
    }
}

TEST_F(WaffenDlgTest, TheDialogReopensWhereItWasLeft)
{
    {
        CWaffenDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.move(123, 88);
        // Closed through its button and gone before the second dialog is built, so the position
        // must have been kept outside the dialog object.
        dlg.Button(IDC_SCHLIESSEN)->click();
        EXPECT_TRUE(dlg.IsWindowDestroyed());
    }
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // For a window, move places the outer frame, so the frame's corner is compared and not that of
    // the area inside it.
    EXPECT_EQ(dlg.frameGeometry().topLeft(), QPoint(123, 88));
}
