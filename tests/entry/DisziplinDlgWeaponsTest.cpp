/*
 * Checks how the position sheet offers the shooter's own weapons and how its list follows changes
 * made in the management dialog. The constructor stores four weapons through CWeapons, and a sheet
 * refers to one of them by the number that Add returned. Retired weapons, an unreadable weapon
 * table and the nested dialogs for managing and editing are each played through. Where the sheet
 * is confirmed, the weapon number must come out as it went in.
 */
#include "entry/DisziplinDlgFixture.h"
#include "entry/WaffeDlg.h"
#include "entry/WaffenDlg.h"
#include "res/WaffeTemplate.h"
#include "res/WaffenTemplate.h"
#include "support/Typing.h"

#include <QStringList>

using namespace Disziplin;

namespace {

// The weapon list of the position sheet beside the shooter's own weapons: three in use, one retired.
class DisziplinDlgWeaponsTest : public CDisziplinDlgFixture
{
protected:
    DisziplinDlgWeaponsTest()
    {
        // The weapons are added in another order than the list shows them: Walther GSP comes first
        // here but behind Anschütz 1907 in the list, so the order checked below is not simply that
        // of storing.
        nGsp = Add("Walther GSP", CWeapons::Kurzwaffe);
        nAnschuetz = Add("Anschütz 1907", CWeapons::Langwaffe);
        nFlinte = Add("Alte Flinte", CWeapons::Langwaffe);
        CWeapons::SetRetired(nFlinte, true);
        nZora = Add("zora", CWeapons::Kurzwaffe);
    }

    static long Add(const char* name, CWeapons::EKind eArt)
    {
        CWeapons::SWeapon weapon;
        weapon.strName = QString::fromUtf8(name);
        weapon.eArt = eArt;
        return CWeapons::Add(weapon);
    }

    static QStringList Lines(const QComboBox& list)
    {
        QStringList lines;
        for (int i = 0; i < list.count(); ++i)
            lines << list.itemText(i);
        return lines;
    }

    long nGsp = 0, nAnschuetz = 0, nFlinte = 0, nZora = 0;
};

} // namespace

// The button sits in the weapons' row and covers nothing, nor is it covered, so a click reaches it.
TEST_F(DisziplinDlgWeaponsTest, TheWeaponsButtonStandsBesideTheListAndCoversNothing)
{
    CDisziplinDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QWidget* button = dlg.GetDlgItem(IDC_WAFFEN);
    EXPECT_EQ(button->geometry().top(), dlg.m_cbWaffe.geometry().top());
    // The list keeps the width of 87 dialog units; the button has to find room beside it and may
    // not narrow it.
    EXPECT_EQ(dlg.m_cbWaffe.geometry().width(), dlg.Units().ToPixels(QRect(61, 34, 87, 13)).width());
    for (QWidget* w : dlg.TemplateWidgets()) {
        if (w != button) {
            EXPECT_FALSE(w->geometry().intersects(button->geometry())) << w->objectName().toStdString();
        }
    }
    // childAt returns the topmost child at a point, so a widget lying over the button would be
    // returned in its place.
    EXPECT_EQ(dlg.childAt(button->geometry().center()), button);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Waffen und Scheiben verwalten"));
}

TEST_F(DisziplinDlgWeaponsTest, ARetiredWeaponIsOfferedOnlyOnTheSheetThatHasIt)
{
    // One sheet holds the retired weapon and one holds a weapon in use; the retired line may
    // appear only for the first.
    for (long nStored : {nFlinte, nGsp}) {
        CRSDisziplin sheet;
        sheet.m_Waffe = nStored;
        CDisziplinDlg dlg;
        dlg.LoadSheet(sheet);
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.m_cbWaffe.findText(QStringLiteral("Alte Flinte (ausgemustert)")) >= 0,
                  nStored == nFlinte)
            << "stored " << nStored;
        // findText compares whole texts by default, so the line with the suffix does not count as
        // a match. The retired weapon must not appear under its bare name on either sheet.
        EXPECT_EQ(dlg.m_cbWaffe.findText(QStringLiteral("Alte Flinte")), -1);
    }
}

TEST_F(DisziplinDlgWeaponsTest, AWeaponListThatCannotBeReadShowsTheErrorOnceAndTheFixedList)
{
    // A table of that name without the columns of own weapons, as a damaged or foreign file has it.
    log.Exec(QStringLiteral("DROP TABLE Waffen"));
    // The table exists, so opening it is no problem, but reading a weapon's name from it fails.
    log.Exec(QStringLiteral("CREATE TABLE Waffen (Nummer INTEGER PRIMARY KEY)"));
    CRSDisziplin sheet;
    // A fixed weapon, which needs no table: it must still be shown by name and be stored again as
    // 4.
    sheet.m_Waffe = 4;
    EXPECT_EQ(RunSheet(sheet,
                       [&](CDisziplinDlg* dlg) {
                           // The empty line and the six fixed weapons.
                           EXPECT_EQ(dlg->m_cbWaffe.count(), 7);
                           EXPECT_EQ(dlg->m_cbWaffe.currentText(), QStringLiteral("Zimmerstutzen"));
                           dlg->Button(IDOK)->click();
                       }),
              IDOK);
    EXPECT_EQ(sheet.m_Waffe, 4);
    // One message for the whole run, from opening the sheet to OK.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.startsWith(QStringLiteral("JET Database Engine Error:")));
}

// The "…" beside the list opens the weapons; what was changed there is offered when it closes, and the
// weapon chosen stays chosen, also after it retired.
TEST_F(DisziplinDlgWeaponsTest, TheWeaponsOpenedFromTheSheetRefillItsListAndKeepTheChoice)
{
    CRSDisziplin sheet;
    sheet.m_Waffe = nZora;
    EXPECT_EQ(RunSheet(sheet,
                       [&](CDisziplinDlg* dlg) {
                           // Each answer is set up before the click that opens its dialog, because
                           // that click comes back only after the dialog has closed.
                           AnswerNextModal([&](QWidget* w) {
                               auto* weapons = qobject_cast<CWaffenDlg*>(w);
                               ASSERT_NE(weapons, nullptr);
                               EXPECT_EQ(
                                   weapons->windowTitle(),
                                   QStringLiteral(" Kimmwerk Zielheft - Waffen und Scheiben verwalten"));
                               // A new one, and the sheet's own weapon retired.
                               AnswerNextModal([](QWidget* edit) {
                                   auto* one = static_cast<CWaffeDlg*>(edit);
                                   TypeText(one->Edit(Waffe::IDC_NAME), QStringLiteral("Benelli MP 95"));
                                   QTest::keyClick(one->Edit(Waffe::IDC_NAME), Qt::Key_Return);
                               });
                               weapons->Button(Waffen::IDC_NEU)->click();
                               // Counted after the new weapon was added. Lower case sorts behind
                               // upper case, so zora is in the last row; the name is checked
                               // before the row is selected for retiring.
                               const int nZoraRow = int(weapons->m_List.GetItemCount()) - 1;
                               ASSERT_EQ(weapons->m_List.GetItemText(nZoraRow, 0), QStringLiteral("zora"));
                               weapons->m_List.SetItemState(nZoraRow, LVIS_SELECTED | LVIS_FOCUSED,
                                                            LVIS_SELECTED | LVIS_FOCUSED);
                               weapons->Button(Waffen::IDC_AUSMUSTERN)->click();
                               weapons->Button(Waffen::IDC_SCHLIESSEN)->click();
                           });
                           dlg->Button(IDC_WAFFEN)->click();
                           // mid(7) skips the empty line and the fixed weapons. Alte Flinte is
                           // missing because this sheet does not hold it, while zora, retired a
                           // moment ago, stays as the sheet's own choice.
                           EXPECT_EQ(Lines(dlg->m_cbWaffe).mid(7),
                                     (QStringList{"Anschütz 1907", "Benelli MP 95", "Walther GSP",
                                                  "zora (ausgemustert)"}));
                           EXPECT_EQ(dlg->m_cbWaffe.currentText(), QStringLiteral("zora (ausgemustert)"));
                           dlg->Button(IDOK)->click();
                       }),
              IDOK);
    EXPECT_EQ(sheet.m_Waffe, nZora);
    EXPECT_TRUE(messages.Messages().empty());
}
