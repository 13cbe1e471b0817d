/*
 * Drives the targets' tab of a real dialog with clicks and keys, then checks both what the dialog
 * shows and what the log book holds. The fixture's constructor fills the log book before a test
 * body runs, so a test creates its dialog on data already there and calls ShowTargets before
 * touching the target list. Edits run inside InEditDialog, whose answer plays the shooter while
 * the click that opened the edit dialog is still being handled. Afterwards the tests read
 * CTargets::List() again, because the list on screen alone would not prove that anything was
 * written, or left unwritten. The message texts come from the shared recorder, which is cleared
 * wherever a later count must start from zero.
 */
#include "analysis/TargetGeometry.h"
#include "entry/ScheibeDlg.h"
#include "entry/WaffenDlgFixture.h"
#include "logbook/TargetCatalog.h"
#include "res/ScheibeTemplate.h"
#include "res/WaffenTemplate.h"
#include "support/ErrorOf.h"
#include "support/ListClicks.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QTabBar>
#include <QTest>
#include <functional>

using namespace Waffen;

namespace {

// The targets' tab of the dialog over a log book with one own weapon and three own targets, one of
// them with its rings and one retired.
class WaffenDlgTargetsTest : public CWaffenDlgFixture
{
protected:
    // Runs before each test, so each starts with the same four records. The order of adding
    // matters: nAlt comes last, and the tests expect the next new target to get nAlt + 1.
    WaffenDlgTargetsTest()
    {
        // The one weapon lets tests show that work on the targets' tab leaves the weapons alone.
        CWeapons::SWeapon weapon;
        weapon.strName = QStringLiteral("Walther GSP");
        CWeapons::Add(weapon);
        // Lengths are whole hundredths of a millimetre, in the order ring width, ten, ring one,
        // inner ten, bullet: 2500 shows as "25 mm" and 560 as "5,6 mm". Ring one fits the others:
        // nine more rings, each a ring width wider on both sides, give 5000 + 18 * 2500 = 50000. A
        // refusal message below quotes this target as number 8, so a target added ahead of it
        // would break that text.
        nPraezision =
            CTargets::Add({0, QStringLiteral("Präzision 25m"), 2500, 5000, 50000, 2500, 560, true, false});
        // A target with a name only: its zero lengths show as empty cells, not as "0 mm".
        nVerein = CTargets::Add({0, QStringLiteral("Vereinsscheibe"), 0, 0, 0, 0, 0, false, false});
        nAlt = CTargets::Add({0, QStringLiteral("Alte Übungsscheibe"), 0, 0, 0, 0, 0, false, false});
        CTargets::SetRetired(nAlt, true);
    }

    // Reads the log book afresh on each call and returns a copy, so a change made through the
    // dialog is seen. An unknown number gives a default target, not a failure; a check against a
    // default value would then pass for a target that is gone.
    static CTargets::STarget Target(long nNummer)
    {
        for (const CTargets::STarget& target : CTargets::List())
            if (target.nNummer == nNummer)
                return target;
        return {};
    }

    // Takes the whole dialog, so a test cannot ask the weapons' list by mistake.
    static QString SelectedName(const CWaffenDlg& dlg)
    {
        // The class name is needed: this overload hides the inherited one of the same name.
        return CWaffenDlgFixture::SelectedName(dlg.m_TargetList);
    }

    // Opens the dialog on the targets' tab, as the shooter does: a click on the tab.
    static void ShowTargets(CWaffenDlg& dlg)
    {
        QTest::mouseClick(dlg.Tabs(), Qt::LeftButton, {},
                          dlg.Tabs()->tabRect(CWaffenDlg::ScheibenTab).center());
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // and its own checks fail after it.
        ASSERT_EQ(dlg.Tabs()->currentIndex(), CWaffenDlg::ScheibenTab);
    }

    // Fixes the kind of dialog to CScheibeDlg, so tests can pass plain lambdas. Were another kind
    // of window to open, it would be closed without running answer, and the test would fail.
    static void InEditDialog(const std::function<void(CScheibeDlg&)>& answer,
                             const std::function<void()>& click)
    {
        CWaffenDlgFixture::InEditDialog<CScheibeDlg>(answer, click);
    }

    // Numbers the log book gave out, kept so that tests can find a target again whatever its row.
    long nPraezision = 0, nVerein = 0, nAlt = 0;
};

// The lengths' fields of the edit dialog, in their order.
const int s_lengthFields[] = {Scheibe::IDC_RINGBREITE, Scheibe::IDC_ZEHNERRING, Scheibe::IDC_RING_EINS,
                              Scheibe::IDC_INNENZEHN, Scheibe::IDC_GESCHOSS};

} // namespace

// Uses one dialog throughout, since the last step depends on the row chosen before the tabs were
// changed.
TEST_F(WaffenDlgTargetsTest, TheTabsShowOneListAtATimeByMouseAndByKeyboard)
{
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Waffen und Scheiben verwalten"));
    ASSERT_EQ(dlg.Tabs()->count(), 2);
    // The ampersand marks the letter for the keyboard: Alt+W and Alt+S, pressed further down, rest
    // on these two captions.
    EXPECT_EQ(dlg.Tabs()->tabText(0), QStringLiteral("&Waffen"));
    EXPECT_EQ(dlg.Tabs()->tabText(1), QStringLiteral("&Scheiben"));
    EXPECT_TRUE(dlg.m_List.isVisible());
    EXPECT_FALSE(dlg.m_TargetList.isVisible());
    EXPECT_FALSE(dlg.Tabs()->geometry().intersects(dlg.m_List.geometry())) << "the tabs cover the list";

    ShowTargets(dlg);
    EXPECT_FALSE(dlg.m_List.isVisible());
    EXPECT_TRUE(dlg.m_TargetList.isVisible());
    // One entry per column, read from top to bottom. Rows stand in order of name, not of adding:
    // "Alte Übungsscheibe" was added last and comes first. The other tests rely on this order for
    // their row numbers 0, 1 and 2.
    const QStringList columns[] = {
        {"Alte Übungsscheibe", "Präzision 25m", "Vereinsscheibe"},
        {"", "25 mm", ""},
        {"", "50 mm", ""},
        {"", "500 mm", ""},
        {"", "25 mm", ""},
        {"", "5,6 mm", ""},
        {"nein", "ja", "nein"},
        {"ja", "", ""},
    };
    for (int nCol = 0; nCol < int(std::size(columns)); ++nCol)
        EXPECT_EQ(ColumnTexts(dlg.m_TargetList, nCol), columns[nCol]) << "column " << nCol;

    // The buttons serve the list shown: a target chosen here, no weapon chosen there.
    for (int id : {IDC_AENDERN, IDC_AUSMUSTERN, IDC_LOESCHEN})
        EXPECT_FALSE(dlg.Button(id)->isEnabled()) << id;
    // Row 0 is the retired target, so the button must offer the way back.
    ClickRow(dlg.m_TargetList, 0);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_AUSMUSTERN), QStringLiteral("Reaktivieren"));
    for (int id : {IDC_AENDERN, IDC_AUSMUSTERN, IDC_LOESCHEN})
        EXPECT_TRUE(dlg.Button(id)->isEnabled()) << id;

    Focus(&dlg.m_TargetList);
    // The key goes to the list, not to the tab bar: the shortcut has to work while the shooter is
    // in the rows.
    QTest::keyClick(&dlg.m_TargetList, Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), CWaffenDlg::WaffenTab);
    EXPECT_TRUE(dlg.m_List.isVisible());
    EXPECT_FALSE(dlg.m_TargetList.isVisible());
    // No weapon was ever chosen, so the buttons go dead again although a target is still selected
    // on the hidden tab.
    for (int id : {IDC_AENDERN, IDC_AUSMUSTERN, IDC_LOESCHEN})
        EXPECT_FALSE(dlg.Button(id)->isEnabled()) << id;
    // The caption must follow the tab too, or it would keep the word meant for the retired target.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_AUSMUSTERN), QStringLiteral("Ausmustern"));

    QTest::keyClick(&dlg.m_List, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), CWaffenDlg::ScheibenTab);
    EXPECT_EQ(SelectedName(dlg), QStringLiteral("Alte Übungsscheibe")) << "the choice stays with its list";
    EXPECT_TRUE(messages.Messages().empty());
}

// Fills in the edit dialog by keyboard alone, then compares the complete record, so a value
// landing in the wrong field is noticed.
TEST_F(WaffenDlgTargetsTest, ANewTargetIsWrittenWithItsGeometryAndSelected)
{
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ShowTargets(dlg);
    InEditDialog(
        [](CScheibeDlg& edit) {
            EXPECT_EQ(edit.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Neue Scheibe"));
            EXPECT_FALSE(edit.CheckBox()->isChecked());
            Focus(edit.Edit(Scheibe::IDC_NAME));
            // The blanks at both ends are typed on purpose; the name is expected back without
            // them.
            TypeText(edit.Edit(Scheibe::IDC_NAME), QStringLiteral("  Zimmerstutzen Übung "));
            // From field to field with Tab, as the shooter types them.
            for (const char* typed : {"2,5", "0.5", "45,5", "", "4,65"}) {
                // Keys go to whichever widget has the focus, so this also checks the Tab order:
                // ring width, ten, ring one, inner ten, bullet. A changed order would put the
                // values into the wrong fields.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                TypeText(QApplication::focusWidget(), QString::fromUtf8(typed));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // On failure this leaves only the lambda; InEditDialog then cancels the dialog, so the
            // test does not hang in it.
            ASSERT_EQ(QApplication::focusWidget(), edit.CheckBox());
            QTest::keyClick(edit.CheckBox(), Qt::Key_Space);
            edit.Button(IDOK)->click();
            EXPECT_FALSE(edit.isVisible());
        },
        [&] { dlg.Button(IDC_NEU)->click(); });
    const QList<CTargets::STarget> targets = CTargets::List();
    ASSERT_EQ(targets.size(), 4);
    // "2,5" becomes 250, and "0.5" with a point becomes 50 just as a comma would give. The field
    // left empty becomes 0, and "4,65" keeps its second decimal as 465.
    EXPECT_EQ(targets.back(), (CTargets::STarget{nAlt + 1, QStringLiteral("Zimmerstutzen Übung"), 250, 50,
                                                 4550, 0, 465, true, false}));
    EXPECT_EQ(ColumnTexts(dlg.m_TargetList, 0),
              (QStringList{"Alte Übungsscheibe", "Präzision 25m", "Vereinsscheibe", "Zimmerstutzen Übung"}));
    EXPECT_EQ(SelectedName(dlg), QStringLiteral("Zimmerstutzen Übung"));
    // Row 3 is the last by name, column 5 the bullet.
    EXPECT_EQ(dlg.m_TargetList.GetItemText(3, 5), QStringLiteral("4,65 mm"));
    EXPECT_EQ(CWeapons::List().size(), 1) << "no weapon was added";
    EXPECT_TRUE(messages.Messages().empty());
}

// The edit dialog stays open with what was typed and says what is wrong; nothing is written.
TEST_F(WaffenDlgTargetsTest, RefusedInputKeepsTheEditDialogOpenWithItsMessage)
{
    // One refused input, with the single message and the focus it must lead to.
    struct Case
    {
        bool bChange; // the selected "Vereinsscheibe" instead of a new target
        const char* name;
        // In the order of s_lengthFields. Cases with {} leave null pointers here, which the loop
        // types as empty text.
        const char* lengths[5];
        const char* message;
        int nFocus; // the field the cursor goes to
    };
    // Several cases sit right on a limit: ring one equal to the ten (5 and 5) and an inner ten
    // equal to the ten are refused, as is 1000,01 mm, one hundredth too long. "45,555" fails
    // because a third decimal has no place in hundredths. An empty ring width counts as 0 and is
    // refused once other lengths are given, though a target without any lengths may exist. "-2,5"
    // is understood as a number and gets the message about negative lengths, not the one about
    // unreadable input.
    const Case cases[] = {
        {false, "", {}, "Eine Scheibe braucht einen Namen.", Scheibe::IDC_NAME},
        {false,
         "präzision 25M",
         {},
         "Eine Scheibe mit dem Namen \"Präzision 25m\" gibt es schon (Nr. 8); bitte einen "
         "anderen Namen wählen.",
         Scheibe::IDC_NAME},
        {true,
         "Luftpistole 10m",
         {},
         "\"Luftpistole 10m\" ist schon der Name einer Scheibe der festen Liste; bitte "
         "einen anderen Namen wählen.",
         Scheibe::IDC_NAME},
        {false,
         "Neu",
         {"2,5", "5", "5", "", "4,5"},
         "Ring 1 muss größer sein als der Zehnerring.",
         Scheibe::IDC_RING_EINS},
        {true,
         "Vereinsscheibe",
         {"", "5", "45", "", "4,5"},
         "Die Ringbreite muss größer als 0 mm sein.",
         Scheibe::IDC_RINGBREITE},
        {false,
         "Neu",
         {"-2,5", "5", "45", "", "4,5"},
         "Die Maße einer Scheibe können nicht negativ sein.",
         Scheibe::IDC_RINGBREITE},
        {false,
         "Neu",
         {"2,5", "5", "45", "5", "4,5"},
         "Die Innenzehn muss kleiner sein als der Zehnerring.",
         Scheibe::IDC_INNENZEHN},
        {false,
         "Neu",
         {"2,5", "5", "45", "", ""},
         "Das Geschoss braucht einen Durchmesser größer als 0 mm.",
         Scheibe::IDC_GESCHOSS},
        {false,
         "Neu",
         {"zwei", "5", "45", "", "4,5"},
         "Bitte die Ringbreite in Millimetern angeben, zum Beispiel 2,5.",
         Scheibe::IDC_RINGBREITE},
        {false,
         "Neu",
         {"2,5", "5", "45,555", "", "4,5"},
         "Bitte den Durchmesser von Ring 1 in Millimetern angeben, zum Beispiel 2,5.",
         Scheibe::IDC_RING_EINS},
        {false,
         "Neu",
         {"2,5", "5", "45", "", "4 mm"},
         "Bitte den Durchmesser des Geschosses in Millimetern angeben, zum Beispiel 2,5.",
         Scheibe::IDC_GESCHOSS},
        // Beyond a metre: named as too long, not as no number.
        {false,
         "Neu",
         {"2,5", "20000000", "45", "", "4,5"},
         "Die Maße einer Scheibe reichen bis höchstens 1000 mm, nicht 20000000 mm.",
         Scheibe::IDC_ZEHNERRING},
        {true,
         "Vereinsscheibe",
         {"2,5", "5", "1000,01", "", "4,5"},
         "Die Maße einer Scheibe reichen bis höchstens 1000 mm, nicht 1000,01 mm.",
         Scheibe::IDC_RING_EINS},
    };
    // Taken once for all cases: since none may write, the same list must still hold after the
    // last.
    const QList<CTargets::STarget> before = CTargets::List();
    for (const Case& c : cases) {
        CWaffenDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ShowTargets(dlg);
        // The count of messages below is per case.
        messages.Clear();
        // "Vereinsscheibe" is third by name. Without a selected row the button for changing is
        // disabled and would open nothing.
        if (c.bChange)
            ClickRow(dlg.m_TargetList, 2);
        InEditDialog(
            [&](CScheibeDlg& edit) {
                Focus(edit.Edit(Scheibe::IDC_NAME));
                // When changing, the field already holds the old name, and typing would add to it.
                edit.Edit(Scheibe::IDC_NAME)->clear();
                TypeText(edit.Edit(Scheibe::IDC_NAME), QString::fromUtf8(c.name));
                for (int i = 0; i < 5; ++i) {
                    edit.Edit(s_lengthFields[i])->clear();
                    TypeText(edit.Edit(s_lengthFields[i]),
                             QString::fromUtf8(c.lengths[i] ? c.lengths[i] : ""));
                }
                // Enter in a text field must act like OK; the refusal is therefore tested on that
                // way too.
                QTest::keyClick(edit.Edit(Scheibe::IDC_NAME), Qt::Key_Return);
                EXPECT_TRUE(edit.isVisible()) << c.message;
                EXPECT_EQ(edit.GetDlgItemText(Scheibe::IDC_NAME), QString::fromUtf8(c.name));
                EXPECT_EQ(edit.GetDlgItemText(Scheibe::IDC_RINGBREITE),
                          QString::fromUtf8(c.lengths[0] ? c.lengths[0] : ""));
                // The cursor must move from the name, where Enter was pressed, to the field at
                // fault.
                EXPECT_EQ(QApplication::focusWidget(), edit.GetDlgItem(c.nFocus)) << c.message;
            },
            [&] { dlg.Button(c.bChange ? IDC_AENDERN : IDC_NEU)->click(); });
        // Counted after the edit dialog was cancelled, so cancelling may not bring up a message of
        // its own.
        ASSERT_EQ(messages.Messages().size(), 1u) << c.message;
        EXPECT_EQ(messages.Messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(CTargets::List(), before) << c.message;
    }
}

// The edit dialog shows the lengths as they were kept; a double click or Enter on the row opens it.
TEST_F(WaffenDlgTargetsTest, AChangeByDoubleClickOrEnterShowsTheKeptValuesAndKeepsTheTargetSelected)
{
    // Numbers the passes and makes the typed bullet differ: "5,1" for the double click, "5,2" for
    // Enter. Otherwise the second pass could succeed without writing anything.
    int n = 0;
    for (bool bEnter : {false, true}) {
        CWaffenDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ShowTargets(dlg);
        ClickRow(dlg.m_TargetList, 1);
        const QString bullet = QStringLiteral("5,%1").arg(++n);
        InEditDialog(
            [&](CScheibeDlg& edit) {
                EXPECT_EQ(edit.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Scheibe ändern"));
                EXPECT_EQ(edit.GetDlgItemText(Scheibe::IDC_NAME), QStringLiteral("Präzision 25m"));
                QStringList shown;
                for (int id : s_lengthFields)
                    shown << edit.GetDlgItemText(id);
                // The second pass finds 5,1 because the first one's bullet is deliberately left in
                // the log book.
                EXPECT_EQ(shown, (QStringList{"25", "50", "500", "25", bEnter ? "5,1" : "5,6"}));
                EXPECT_TRUE(edit.CheckBox()->isChecked());
                // Space turns the tick off, so the saved record must differ in this field as well.
                QTest::keyClick(edit.CheckBox(), Qt::Key_Space);
                edit.Edit(Scheibe::IDC_GESCHOSS)->clear();
                TypeText(edit.Edit(Scheibe::IDC_GESCHOSS), bullet);
                QTest::keyClick(edit.Edit(Scheibe::IDC_GESCHOSS), Qt::Key_Return);
            },
            [&] {
                if (bEnter) {
                    Focus(&dlg.m_TargetList);
                    QTest::keyClick(&dlg.m_TargetList, Qt::Key_Return);
                } else {
                    DoubleClickRow(dlg.m_TargetList, 1);
                }
            });
        // "5,1" is kept as 510, that is 500 + 10 * 1, and "5,2" as 520.
        EXPECT_EQ(Target(nPraezision).nGeschoss, 500 + 10 * n);
        EXPECT_EQ(Target(nPraezision).bZehntelwertung, false);
        EXPECT_EQ(SelectedName(dlg), QStringLiteral("Präzision 25m"));
        EXPECT_EQ(dlg.m_TargetList.GetItemText(1, 5), bullet + QStringLiteral(" mm"));
        // Put back for the next way.
        CTargets::STarget target = Target(nPraezision);
        // Only the tick is restored, since the next pass expects it set when the dialog opens. It
        // is written straight to the log book; the next pass creates a new dialog, which shows it.
        target.bZehntelwertung = true;
        CTargets::Change(target);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// The steps build on one another: the target retired in the middle must still be listed at the
// end, when another is deleted.
TEST_F(WaffenDlgTargetsTest, RetiringDeletingAndATargetOnSheetsWorkAsForWeapons)
{
    // ?1 stands in both rows and is bound once, so two sheets, 10 and 20, use the same target.
    // That gives the "2 Blättern" expected in the second question.
    log.Exec(QStringLiteral("INSERT INTO Disziplin (ID, Scheibe) VALUES (10, ?1), (20, ?1)"),
             {qlonglong(nPraezision)});
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ShowTargets(dlg);

    // Retiring and bringing back turn the button and keep the target selected.
    ClickRow(dlg.m_TargetList, 2);
    // The same button is pressed twice without choosing the row again, so the second press works
    // only if the selection survived the first.
    for (bool bRetired : {true, false}) {
        dlg.Button(IDC_AUSMUSTERN)->click();
        EXPECT_EQ(Target(nVerein).bAusgemustert, bRetired);
        EXPECT_EQ(SelectedName(dlg), QStringLiteral("Vereinsscheibe"));
        EXPECT_EQ(dlg.m_TargetList.GetItemText(2, 7), bRetired ? QStringLiteral("ja") : QString());
        EXPECT_EQ(dlg.GetDlgItemText(IDC_AUSMUSTERN),
                  bRetired ? QStringLiteral("Reaktivieren") : QStringLiteral("Ausmustern"));
    }

    // A target on sheets is refused with their number and may retire instead.
    ClickRow(dlg.m_TargetList, 1);
    // The first yes is for deleting, the second for retiring instead. Both are set beforehand
    // because the questions come up within the one click.
    messages.AnswerQuestions({true, true});
    dlg.Button(IDC_LOESCHEN)->click();
    ASSERT_EQ(messages.Questions().size(), 2u);
    EXPECT_EQ(messages.Questions()[0].text, QStringLiteral("Die Scheibe „Präzision 25m“ löschen?"));
    EXPECT_TRUE(messages.Questions()[1].text.contains(QStringLiteral("auf 2 Blättern")));
    EXPECT_TRUE(messages.Questions()[1].text.endsWith(QStringLiteral("Die Scheibe jetzt ausmustern?")));
    // Found by its number and retired: the yes to the first question did not delete it.
    EXPECT_TRUE(Target(nPraezision).bAusgemustert);
    EXPECT_EQ(SelectedName(dlg), QStringLiteral("Präzision 25m"));
    messages.Clear();

    // An unused one goes after the question; the row below takes the selection.
    ClickRow(dlg.m_TargetList, 0);
    // No comes first and must leave all three targets and the selection; the row is not clicked
    // again before the yes, which brings the list down to two.
    for (bool bYes : {false, true}) {
        messages.AnswerQuestions({bYes});
        dlg.Button(IDC_LOESCHEN)->click();
        ASSERT_EQ(messages.Questions().size(), 1u);
        EXPECT_EQ(messages.Questions()[0].text, QStringLiteral("Die Scheibe „Alte Übungsscheibe“ löschen?"));
        EXPECT_EQ(CTargets::List().size(), bYes ? 2 : 3);
        messages.Clear();
    }
    EXPECT_EQ(ColumnTexts(dlg.m_TargetList, 0), (QStringList{"Präzision 25m", "Vereinsscheibe"}));
    EXPECT_EQ(SelectedName(dlg), QStringLiteral("Präzision 25m"));
    EXPECT_EQ(ColumnTexts(dlg.m_List, 0), QStringList{"Walther GSP"}) << "the weapons were left alone";
}

// One press makes the 25 m precision and 50 m pistol target an own target with the rings of the real
// one, selected in the list; the button serves the targets' tab only.
TEST_F(WaffenDlgTargetsTest, OnePressMakesThePistolTargetWithItsRings)
{
    CWaffenDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.Button(IDC_PISTOLE)->isVisible()) << "no target is made on the weapons' tab";
    ShowTargets(dlg);
    ASSERT_TRUE(dlg.Button(IDC_PISTOLE)->isVisible());
    // The button shows only on this tab, so an overlap with its neighbours would go unnoticed on
    // the other one.
    EXPECT_FALSE(dlg.Button(IDC_PISTOLE)->geometry().intersects(dlg.Button(IDC_SCHLIESSEN)->geometry()));
    EXPECT_FALSE(dlg.Button(IDC_PISTOLE)->geometry().intersects(dlg.Button(IDC_LOESCHEN)->geometry()));
    QTest::mouseClick(dlg.Button(IDC_PISTOLE), Qt::LeftButton);

    const QList<CTargets::STarget> targets = CTargets::List();
    ASSERT_EQ(targets.size(), 4);
    // The same lengths as "Präzision 25m", but with whole rings: the flag before the last is false
    // here and true there.
    EXPECT_EQ(targets.back(), (CTargets::STarget{nAlt + 1, QStringLiteral("Pistole 25m/50m"), 2500, 5000,
                                                 50000, 2500, 560, false, false}));
    EXPECT_EQ(SelectedName(dlg), QStringLiteral("Pistole 25m/50m"));
    // The row is looked up, as the list is ordered by name and a new target need not be the last
    // row.
    const int nRow = dlg.m_TargetList.GetNextItem(-1, LVNI_SELECTED);
    QStringList shown;
    // Starts at 1 because the name in column 0 was checked just above.
    for (int nCol = 1; nCol < 8; ++nCol)
        shown << dlg.m_TargetList.GetItemText(nRow, nCol);
    EXPECT_EQ(shown, (QStringList{"25 mm", "50 mm", "500 mm", "25 mm", "5,6 mm", "nein", ""}));
    EXPECT_TRUE(messages.Messages().empty());

    // A sheet on it is scored as on the target of the fixed table: ten rings, inner ten, whole rings.
    const std::optional<CTargetGeometry::STarget> own =
        CTargetGeometry::ForSheet(targets.back().nNummer, CTargetCatalog::Read());
    // Must stop the test here: the lines below dereference the optional.
    ASSERT_TRUE(own);
    const CTargetGeometry::STarget& real = CTargetGeometry::Target(CTargetGeometry::Pistole25mPraezision);
    EXPECT_EQ(own->nTenDiameter, real.nTenDiameter);
    EXPECT_EQ(own->nRingWidth, real.nRingWidth);
    EXPECT_EQ(own->nBulletDiameter, real.nBulletDiameter);
    EXPECT_EQ(own->innerTen, real.innerTen);
    EXPECT_EQ(own->nInnerTenDiameter, real.nInnerTenDiameter);
    EXPECT_EQ(own->bDecimal, real.bDecimal);
    // Compares the outermost ring as worked out from each geometry, not just the single values it
    // rests on.
    EXPECT_EQ(CTargetGeometry::RingOneDiameter(*own), CTargetGeometry::RingOneDiameter(real));
}

// A target of that name, in any letter case, is not made twice: the shooter is told, and it is selected.
TEST_F(WaffenDlgTargetsTest, ThePistolTargetIsNotMadeTwice)
{
    // A target already there, and what the shooter is told on pressing the button.
    struct Case
    {
        const char* name; // of the target there before
        bool bRetired;
        const char* message;
    };
    // The message quotes the name as it is kept, not as the button would write it. Only the
    // retired target gets the second paragraph, which says how to bring it back.
    const Case cases[] = {
        {"Pistole 25m/50m", false,
         "Die Scheibe „Pistole 25m/50m“ gibt es schon; sie ist in der Liste ausgewählt."},
        {"PISTOLE 25M/50m", false,
         "Die Scheibe „PISTOLE 25M/50m“ gibt es schon; sie ist in der Liste ausgewählt."},
        {"pistole 25m/50m", true,
         "Die Scheibe „pistole 25m/50m“ gibt es schon; sie ist in der Liste ausgewählt.\n\nSie ist "
         "ausgemustert. Mit „Reaktivieren“ steht sie wieder zur Wahl."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inner ten is 0 here, while the button makes targets with 2500; a press that
        // overwrote the target there would show in the comparison of the lists.
        const long nThere =
            CTargets::Add({0, QString::fromUtf8(c.name), 2500, 5000, 50000, 0, 560, false, false});
        CTargets::SetRetired(nThere, c.bRetired);
        // Taken after adding and retiring, so that only the press itself could make a difference.
        const QList<CTargets::STarget> before = CTargets::List();
        messages.Clear();
        CWaffenDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ShowTargets(dlg);
        // Selects "Alte Übungsscheibe" first, so the selection found later must come from the
        // press.
        ClickRow(dlg.m_TargetList, 0);
        QTest::mouseClick(dlg.Button(IDC_PISTOLE), Qt::LeftButton);
        EXPECT_EQ(CTargets::List(), before) << "nothing was written";
        EXPECT_EQ(SelectedName(dlg), QString::fromUtf8(c.name));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.Messages()[0].icon, MB_ICONINFORMATION);
        // Without this the next name, differing only in letter case, would meet the one from this
        // pass.
        CTargets::Remove(nThere);
    }
}
