/*
 * Checks that the target list of the position sheet takes in what happens in the management dialog
 * opened from it. The constructor stores three own targets through CTargets, and their numbers tie
 * the store, the sheet and the list together. The test nests three dialogs: the sheet opens the
 * lists, and the lists open the editor for a new target. The answer to a dialog is set up before
 * the click that opens it.
 */
#include "entry/DisziplinDlgFixture.h"
#include "entry/ScheibeDlg.h"
#include "entry/WaffenDlg.h"
#include "res/ScheibeTemplate.h"
#include "res/WaffenTemplate.h"
#include "support/Typing.h"

#include <QStringList>
#include <QTabBar>

using namespace Disziplin;

namespace {

// The target list of the position sheet beside the shooter's own targets: two in use, one retired.
class DisziplinDlgTargetsTest : public CDisziplinDlgFixture
{
protected:
    DisziplinDlgTargetsTest()
    {
        nPraezision = Add("Präzision 25m");
        nAlt = Add("Alte Übungsscheibe");
        // The sheet under test does not hold this target, so its line must be missing below, while
        // the chosen target keeps its line after it retired.
        CTargets::SetRetired(nAlt, true);
        nDuell = Add("duell 25m");
    }

    static long Add(const char* name)
    {
        CTargets::STarget target;
        target.strName = QString::fromUtf8(name);
        return CTargets::Add(target);
    }

    static QStringList Lines(const QComboBox& list)
    {
        QStringList lines;
        for (int i = 0; i < list.count(); ++i)
            lines << list.itemText(i);
        return lines;
    }

    long nPraezision = 0, nAlt = 0, nDuell = 0;
};

} // namespace

// The "…" beside the weapons opens the targets too; a target made there is offered when it closes,
// and the target chosen stays chosen, also after it retired.
TEST_F(DisziplinDlgTargetsTest, TheTargetsOpenedFromTheSheetRefillItsListAndKeepTheChoice)
{
    CRSDisziplin sheet;
    sheet.m_Scheibe = nDuell;
    EXPECT_EQ(
        RunSheet(sheet,
                 [&](CDisziplinDlg* dlg) {
                     // Set up first, because the click on IDC_WAFFEN comes back only after the
                     // opened dialog has closed.
                     AnswerNextModal([&](QWidget* w) {
                         auto* lists = qobject_cast<CWaffenDlg*>(w);
                         ASSERT_NE(lists, nullptr);
                         lists->Tabs()->setCurrentIndex(CWaffenDlg::ScheibenTab);
                         AnswerNextModal([](QWidget* edit) {
                             auto* one = static_cast<CScheibeDlg*>(edit);
                             TypeText(one->Edit(Scheibe::IDC_NAME), QStringLiteral("Biathlon 50m"));
                             QTest::keyClick(one->Edit(Scheibe::IDC_NAME), Qt::Key_Return);
                         });
                         lists->Button(Waffen::IDC_NEU)->click();
                         // Retiring acts on the selected row, so the name is checked before row 2
                         // is selected.
                         ASSERT_EQ(lists->m_TargetList.GetItemText(2, 0), QStringLiteral("duell 25m"));
                         lists->m_TargetList.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED,
                                                          LVIS_SELECTED | LVIS_FOCUSED);
                         lists->Button(Waffen::IDC_AUSMUSTERN)->click();
                         lists->Button(Waffen::IDC_SCHLIESSEN)->click();
                     });
                     dlg->Button(IDC_WAFFEN)->click();
                     // mid(8) skips the empty line and the seven fixed targets. Upper case sorts
                     // before lower case, which puts duell last.
                     EXPECT_EQ(Lines(dlg->m_cbScheibe).mid(8),
                               (QStringList{"Biathlon 50m", "Präzision 25m", "duell 25m (ausgemustert)"}));
                     EXPECT_EQ(dlg->m_cbScheibe.currentText(), QStringLiteral("duell 25m (ausgemustert)"));
                     dlg->Button(IDOK)->click();
                 }),
        IDOK);
    EXPECT_EQ(sheet.m_Scheibe, nDuell);
    EXPECT_TRUE(messages.Messages().empty());
}
