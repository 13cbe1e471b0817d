/*
 * Covers what surrounds the index dialog: the splash at its start, its icon, the info box and the
 * F1 help. The fixture swaps the help handler for one that records requests, so most F1 checks
 * need no real help window. Modal dialogs block the call that opens them, so a test hands its
 * checks to AnswerNextModal first and then opens the dialog. The lambda runs inside the modal
 * loop, must close the dialog, and leaves a variable behind that proves it ran.
 */
#include "desktop/HelpWindow.h"
#include "desktop/InfoDlg.h"
#include "desktop/SplashWnd.h"
#include "index/MainDlg.h"
#include "platform/Help.h"
#include "res/InfoTemplate.h"
#include "res/MainTemplate.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"

#include <QPointer>
#include <QTest>
#include <QWindow>
#include <vector>

namespace {

// Records every help request instead of showing help, and puts the program's own handler back after.
class MainDlgInfoTest : public CLogbookTest
{
protected:
    MainDlgInfoTest()
        : m_previous(SetHelpHandler([this](int nTemplateId, QWidget* pFrom) {
              m_requests.push_back({nTemplateId, pFrom});
          }))
    {
    }
    ~MainDlgInfoTest() override
    {
        // The recording lambda captures this, so it must be out of use before the fixture's
        // members are gone.
        SetHelpHandler(m_previous);
        // A null pointer does no harm here, as delete ignores it.
        delete CHelpWindow::Current();
    }

    struct Request
    {
        int nTemplateId;
        QWidget* pFrom;
    };
    // Stands before m_previous because members are built in this order: setting m_previous
    // installs the handler, which writes into this vector.
    std::vector<Request> m_requests;
    HelpHandler m_previous;
};

} // namespace

TEST_F(MainDlgInfoTest, OpensWithTheSplashAboveItAndStaysUsableUnderIt)
{
    CMainDlg dlg;
    bool bChecked = false;
    // Must come before DoModal, which does not return until the dialog ends. A failing ASSERT
    // leaves just the lambda, so bChecked is set near its end and tested after the loop.
    AnswerNextModal([&](QWidget*) {
        CSplashWnd* splash = CSplashWnd::Current();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->parentWidget(), &dlg) << "the index dialog owns the splash";
        EXPECT_TRUE(splash->isVisible());
        EXPECT_EQ(splash->size(), QSize(445, 235));
        // The keyboard stays with the index dialog, and it takes typing and clicks.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_TRUE(dlg.GetDlgItem(IDC_SUCH_DATUM)->hasFocus());
        QTest::keyClicks(dlg.Edit(IDC_SUCH_ANLAGE), QStringLiteral("Hof*"));
        QTest::mouseClick(dlg.Button(IDC_STARTE_SUCHE), Qt::LeftButton);
        EXPECT_EQ(dlg.m_Set.m_strFilter, QStringLiteral("[Anlage] Like 'Hof*'"));
        EXPECT_EQ(CSplashWnd::Current(), splash) << "a click on the dialog leaves the splash";
        // The splash's timer runs in the index dialog's own loop.
        QTRY_VERIFY_WITH_TIMEOUT(CSplashWnd::Current() == nullptr, 4000);
        EXPECT_TRUE(dlg.isVisible());
        bChecked = true;
        // Ends DoModal, so it comes after the last check on the open dialog.
        QTest::mouseClick(dlg.Button(IDC_SCHLIESSEN), Qt::LeftButton);
    });
    dlg.DoModal();
    EXPECT_TRUE(bChecked);
}

TEST_F(MainDlgInfoTest, OpensWithoutSplashWhenThePictureIsMissing)
{
    CSplashWnd::SetPicturePath(log.Dir() + QStringLiteral("/fehlt.png"));
    CMainDlg dlg;
    const bool bCreated = dlg.Create();
    // Set before the ASSERT, because a failing ASSERT returns from the test and would leave the
    // path of the missing picture to the tests that follow.
    CSplashWnd::SetPicturePath(QString());
    ASSERT_TRUE(bCreated);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDlgInfoTest, CarriesTheProgramIconForTheTaskBarAndWhenMinimised)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The pixmap may come back in another pixel format than the file has, so both images are
    // converted to one format before they are compared.
    const auto format = QImage::Format_ARGB32_Premultiplied;
    const QImage program = QImage(QString::fromLatin1(IDR_ICON_PROGRAM)).convertToFormat(format);
    ASSERT_FALSE(program.isNull());
    EXPECT_EQ(dlg.windowIcon().pixmap(program.size()).toImage().convertToFormat(format), program);
    // The window system gets the icon with the window itself.
    ASSERT_NE(dlg.windowHandle(), nullptr);
    EXPECT_FALSE(dlg.windowHandle()->icon().isNull());

    dlg.showMinimized();
    // The window system may change the state with a delay, so this keeps handling events until it
    // has.
    QTRY_VERIFY(dlg.isMinimized());
    dlg.showNormal();
    QTRY_VERIFY(!dlg.isMinimized());
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(MainDlgInfoTest, InfoShowsTheInfoBoxAndLeavesTheIndexAsItWas)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QTest::keyClicks(dlg.Edit(IDC_SUCH_VERANSTALTUNG), QStringLiteral("Kreis*"));
    QTest::mouseClick(dlg.Button(IDC_STARTE_SUCHE), Qt::LeftButton);
    const QString filter = dlg.m_Set.m_strFilter;
    const QRect place = dlg.geometry();

    QString shownBox;
    AnswerNextModal([&](QWidget* w) {
        if (auto* info = qobject_cast<CInfoDlg*>(w)) {
            shownBox = QStringLiteral("info");
            EXPECT_EQ(info->Template().id, Info::IDD);
            // This click on the picture has to close the box: the branch does nothing else to end
            // it, and the click on IDC_INFO below waits for that.
            QTest::mouseClick(info->GetDlgItem(Info::IDC_BILD), Qt::LeftButton, {}, QPoint(30, 30));
        } else {
            // Another dialog is closed so that it does not block the test; shownBox then stays
            // empty and the comparison below fails.
            w->close();
        }
    });
    QTest::mouseClick(dlg.Button(IDC_INFO), Qt::LeftButton);
    EXPECT_EQ(shownBox, QStringLiteral("info"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.IsWindowDestroyed());
    EXPECT_EQ(dlg.m_Set.m_strFilter, filter);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SUCH_VERANSTALTUNG), QStringLiteral("Kreis*"));
    EXPECT_EQ(dlg.geometry(), place);
}

TEST_F(MainDlgInfoTest, F1AsksForTheHelpOfTheDialogThatHasTheFocus)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // In a search field, on a button and in the list: always the index dialog's help.
    const int focused[] = {IDC_SUCH_DATUM, IDC_SUCH_BEMERKUNG, IDC_NEUER_EINTRAG, IDC_LISTE};
    for (int id : focused) {
        // Emptied for each control, so a size of one means one request per key press.
        m_requests.clear();
        QTest::keyClick(dlg.GetDlgItem(id), Qt::Key_F1);
        ASSERT_EQ(m_requests.size(), 1u) << id;
        EXPECT_EQ(m_requests[0].nTemplateId, IDD_MAIN) << id;
        EXPECT_EQ(m_requests[0].pFrom, &dlg) << id;
    }

    // In the info box above it: the info box's help.
    m_requests.clear();
    AnswerNextModal([&](QWidget* w) {
        QTest::keyClick(static_cast<CDialog*>(w)->Button(Info::IDC_OK), Qt::Key_F1);
        EXPECT_TRUE(w->isVisible()) << "F1 leaves the info box open";
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::mouseClick(dlg.Button(IDC_INFO), Qt::LeftButton);
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].nTemplateId, Info::IDD);
}

TEST_F(MainDlgInfoTest, F1OpensTheHelpWindowAtThePageOfTheDialog)
{
    // The handler the program installs at its start.
    SetHelpHandler([](int nTemplateId, QWidget* pFrom) { CHelpWindow::ShowHelp(nTemplateId, pFrom); });
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QTest::keyClick(dlg.GetDlgItem(IDC_SUCH_ANLAGE), Qt::Key_F1);
    // A QPointer turns null when its window is deleted, so the check inside the info box can tell
    // a window that moved from one that was replaced.
    QPointer<CHelpWindow> help = CHelpWindow::Current();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Page(), CHelpWindow::PageFor(IDD_MAIN));

    // From the modal info box the help becomes a window of the box, so the box does not block it.
    AnswerNextModal([&](QWidget* w) {
        QTest::keyClick(w, Qt::Key_F1);
        EXPECT_EQ(CHelpWindow::Current(), help.data()) << "one help window";
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->Page(), CHelpWindow::PageFor(Info::IDD));
        EXPECT_EQ(help->parentWidget(), w);
        EXPECT_TRUE(help->isVisible());
        QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::mouseClick(dlg.Button(IDC_INFO), Qt::LeftButton);
    EXPECT_TRUE(messages.Messages().empty());
}
