#include "analysis/ShotScoring.h"
#include "analysis/TargetGeometry.h"
#include "entry/DisziplinDlgFixture.h"

#include <QLineEdit>
#include <QTest>

using namespace Disziplin;

namespace {

using SShot = CSheetShots::SShot;

constexpr long kLuftgewehr = 1;
constexpr long kZimmerstutzen = 3;
constexpr long kLuftpistole = 4;
constexpr long kKleinkaliber12m = 5; // no known dimensions

// Four shots on the sheet: three placed (one of them a sighter), one typed 8.7.
const QPoint kPlaces[] = {QPoint(0, 0), QPoint(300, -400), QPoint(-900, 0)};

long On(long nScheibe, QPoint p)
{
    return CShotScoring::Score(*CTargetGeometry::ForScheibe(nScheibe), p.x(), p.y()).nTenths;
}

// A sheet shot on target nScheibe, its shots valued there; the caller gives the result.
void SheetOn(CRSDisziplin& sheet, long nScheibe)
{
    sheet.m_Scheibe = nScheibe;
    sheet.m_Schuesse.shots = {SShot{1, false, On(nScheibe, kPlaces[0]), kPlaces[0]},
                              SShot{1, true, On(nScheibe, kPlaces[2]), kPlaces[2]},
                              SShot{1, false, On(nScheibe, kPlaces[1]), kPlaces[1]},
                              SShot{1, false, 87, std::nullopt}};
    sheet.m_Schusszahl = 3;
}

// On the air-rifle target: 10.9 + 9.0 + 8.7.
void RifleSheet(CRSDisziplin& sheet)
{
    SheetOn(sheet, kLuftgewehr);
    sheet.m_Ergebnis = 286;
    sheet.m_Serien = {286};
}

class DisziplinDlgShotRuleTest : public CDisziplinDlgFixture
{
protected:
    // Chooses the target nScheibe as a user does: the list has the focus and the arrow keys move it.
    static void ChooseWithKeys(CDisziplinDlg& dlg, long nScheibe)
    {
        Focus(&dlg.m_cbScheibe);
        const int nWanted = dlg.m_cbScheibe.findData(qlonglong(nScheibe));
        ASSERT_GE(nWanted, 0);
        while (dlg.m_cbScheibe.currentIndex() != nWanted)
            QTest::keyClick(&dlg.m_cbScheibe,
                            dlg.m_cbScheibe.currentIndex() < nWanted ? Qt::Key_Down : Qt::Key_Up);
    }
};

} // namespace

TEST_F(DisziplinDlgShotRuleTest, ChangingTheTargetRevaluesThePlacedShotsAndSaysSo)
{
    // Shot on the Zimmerstutzen target (D = 4.575 mm, w = 4.5 mm): 10.9, 5 mm out 9.9, the sighter 9 mm
    // out 9.0; whole rings 10 + 9 + 8.
    CRSDisziplin sheet;
    SheetOn(sheet, kZimmerstutzen);
    sheet.m_Ergebnis = 270;
    QString strOpened, strPistol, strUnknown, strBack;
    bool bReadOnly = false;
    ASSERT_EQ(RunSheet(sheet,
                       [&](CDisziplinDlg* dlg) {
                           strOpened = dlg->GetDlgItemText(IDC_STATUS);
                           bReadOnly = dlg->Edit(IDC_ERGEBNIS)->isReadOnly() &&
                                       dlg->Edit(IDC_SCHUSSZAHL)->isReadOnly() &&
                                       !dlg->GetDlgItem(IDC_SERIENRECHNER)->isEnabled();
                           // The list's next lines: Luftpistole 10m, then Kleinkaliber 12m, whose
                           // dimensions are not known.
                           ChooseWithKeys(*dlg, kLuftpistole);
                           strPistol = dlg->GetDlgItemText(IDC_STATUS);
                           ChooseWithKeys(*dlg, kKleinkaliber12m);
                           strUnknown = dlg->GetDlgItemText(IDC_STATUS);
                           ChooseWithKeys(*dlg, kLuftpistole);
                           strBack = dlg->GetDlgItemText(IDC_STATUS);
                           QTest::mouseClick(dlg->Button(IDOK), Qt::LeftButton);
                       }),
              IDOK);
    EXPECT_EQ(strOpened, QString()) << "a sheet that follows the rule opens without a word";
    EXPECT_TRUE(bReadOnly) << "the result and the shot count follow the shots";
    // On the air-pistol target (D = 8 mm, w = 8 mm): 10.9, 5 mm out 10.3, the sighter 9.8; whole rings
    // 10 + 10 + 8. The sighter and the shot 5 mm out changed.
    EXPECT_EQ(strPistol, QStringLiteral("Scheibe gewechselt: 2 Schüsse neu bewertet, Ergebnis jetzt 28.0."));
    // Without dimensions the values stay and count in tenths: 10.9 + 10.3 + 8.7.
    EXPECT_EQ(strUnknown, QStringLiteral("Ergebnis jetzt 29.9."));
    EXPECT_EQ(strBack, QStringLiteral("Ergebnis jetzt 28.0."));

    EXPECT_EQ(sheet.m_Scheibe, kLuftpistole);
    ASSERT_EQ(sheet.m_Schuesse.shots.size(), 4);
    EXPECT_EQ(sheet.m_Schuesse.shots[0].nTenths, On(kLuftpistole, kPlaces[0]));
    EXPECT_EQ(sheet.m_Schuesse.shots[1].nTenths, On(kLuftpistole, kPlaces[2]));
    EXPECT_EQ(sheet.m_Schuesse.shots[2].nTenths, On(kLuftpistole, kPlaces[1]));
    EXPECT_EQ(sheet.m_Schuesse.shots[3].nTenths, 87) << "a typed value has no place to follow";
    EXPECT_EQ(sheet.m_Ergebnis, 280);
    EXPECT_EQ(sheet.m_Schusszahl, 3);
    EXPECT_EQ(sheet.m_Serien, (QList<long>{280}));
}

TEST_F(DisziplinDlgShotRuleTest, AnOlderSheetShowsWhatOkWillKeepAndCancelKeepsItAsItWas)
{
    // An older log book changed the target after the shots were placed and kept their rifle values.
    CRSDisziplin older;
    RifleSheet(older);
    older.m_Scheibe = kLuftpistole;
    older.m_Ergebnis = 269; // typed by hand
    older.m_Schusszahl = 40;

    for (const int nButton : {IDCANCEL, IDOK}) {
        CRSDisziplin sheet;
        sheet.CopyValues(older);
        QString strStatus, strResult, strCount;
        ASSERT_EQ(RunSheet(sheet,
                           [&](CDisziplinDlg* dlg) {
                               strStatus = dlg->GetDlgItemText(IDC_STATUS);
                               strResult = dlg->GetDlgItemText(IDC_ERGEBNIS);
                               strCount = dlg->GetDlgItemText(IDC_SCHUSSZAHL);
                               QTest::mouseClick(dlg->Button(nButton), Qt::LeftButton);
                           }),
                  nButton);
        EXPECT_EQ(strStatus,
                  QStringLiteral("Nach ihrer Lage bewertet: Ergebnis 28.0 statt 26.9. OK übernimmt es."));
        EXPECT_EQ(strResult, QStringLiteral("28.0"));
        EXPECT_EQ(strCount, QStringLiteral("3"));
        if (nButton == IDCANCEL) {
            EXPECT_EQ(sheet.m_Schuesse, older.m_Schuesse);
            EXPECT_EQ(sheet.m_Ergebnis, 269);
        } else {
            EXPECT_EQ(sheet.m_Schuesse.shots[2].nTenths, On(kLuftpistole, kPlaces[1]));
            EXPECT_EQ(sheet.m_Ergebnis, 280);
            EXPECT_EQ(sheet.m_Schusszahl, 3);
        }
    }
}

TEST_F(DisziplinDlgShotRuleTest, ASheetWithoutCountedShotsKeepsWhatWasTyped)
{
    // Sighters alone: the result and the shot count stay the shooter's, and can be typed.
    CRSDisziplin sheet;
    sheet.m_Scheibe = kLuftgewehr;
    sheet.m_Schuesse.shots = {SShot{1, true, 95, QPoint(500, 0)}};
    sheet.m_Ergebnis = 1023;
    sheet.m_Schusszahl = 60;
    bool bWritable = false;
    ASSERT_EQ(RunSheet(sheet,
                       [&](CDisziplinDlg* dlg) {
                           bWritable = !dlg->Edit(IDC_ERGEBNIS)->isReadOnly() &&
                                       dlg->GetDlgItem(IDC_SERIENRECHNER)->isEnabled();
                           ChooseWithKeys(*dlg, kLuftpistole);
                           QTest::mouseClick(dlg->Button(IDOK), Qt::LeftButton);
                       }),
              IDOK);
    EXPECT_TRUE(bWritable);
    EXPECT_EQ(sheet.m_Ergebnis, 1023);
    EXPECT_EQ(sheet.m_Schusszahl, 60);
    EXPECT_EQ(sheet.m_Schuesse.shots[0].nTenths, On(kLuftpistole, QPoint(500, 0)))
        << "the sighter follows too";
}

TEST_F(DisziplinDlgShotRuleTest, RevaluedShotsThatKeepTheResultAreStillNamed)
{
    // Placed on the Zimmerstutzen target and kept on the air-pistol target with its whole rings: 10.9
    // stays, 9.9 becomes 10.3 and the sighter 9.0 becomes 9.8; the result stays 28 rings.
    CRSDisziplin sheet;
    SheetOn(sheet, kZimmerstutzen);
    sheet.m_Scheibe = kLuftpistole;
    sheet.m_Ergebnis = 280;
    QString strStatus;
    ASSERT_EQ(RunSheet(sheet,
                       [&](CDisziplinDlg* dlg) {
                           strStatus = dlg->GetDlgItemText(IDC_STATUS);
                           QTest::mouseClick(dlg->Button(IDOK), Qt::LeftButton);
                       }),
              IDOK);
    EXPECT_EQ(strStatus, QStringLiteral("2 Schüsse nach ihrer Lage neu bewertet. OK übernimmt sie."));
    EXPECT_EQ(sheet.m_Ergebnis, 280);
    EXPECT_EQ(sheet.m_Schuesse.shots[2].nTenths, On(kLuftpistole, kPlaces[1]));
}
