/*
 * Clicks the evaluation button of the index dialog and checks the window that comes up. The
 * fixture puts three entries into the log book; a test types search texts, clicks, and compares
 * the window's fields and figures with them. The dialog owns the window and keeps one instance,
 * which later clicks refill and show again, so one pointer serves a whole test.
 */
#include "evaluation/EvaluationWnd.h"
#include "evaluation/FiguresTable.h"
#include "index/MainDlg.h"
#include "platform/Profile.h"
#include "res/MainTemplate.h"
#include "support/LogbookTest.h"

#include <QTest>

namespace {

class MainDlgEvaluationTest : public CLogbookTest
{
protected:
    MainDlgEvaluationTest()
    {
        // 45300 is 09.01.2024, 44900 is 05.12.2022.
        log.AddEntry(QStringLiteral("Kreisliga"), QStringLiteral("Halle"), QStringLiteral("LG"), 45300, 2850);
        log.AddEntry(QStringLiteral("Kreisliga"), QStringLiteral("Halle"), QStringLiteral("LG"), 44900, 2800);
        log.AddEntry(QStringLiteral("Training"), QStringLiteral("Heim"), QStringLiteral("KK"), 45310, 1900);
    }

    // keyClicks inserts into what a field already holds, so without clear() a second call would
    // turn "Kreis*" into "Kreis*Training".
    static void Type(CMainDlg& dlg, int id, const char* text)
    {
        dlg.Edit(id)->clear();
        QTest::keyClicks(dlg.Edit(id), QString::fromUtf8(text));
    }

    // Returns null before the first click, since value(0) of an empty list is a null pointer. A
    // second window is reported as a failure here.
    static CEvaluationWnd* Evaluation(CMainDlg& dlg)
    {
        const QList<CEvaluationWnd*> windows = dlg.findChildren<CEvaluationWnd*>();
        EXPECT_LE(windows.size(), 1);
        return windows.value(0);
    }
};

} // namespace

TEST_F(MainDlgEvaluationTest, AuswertungOpensOneWindowWithTheSearchAsItStands)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    Type(dlg, IDC_SUCH_VERANSTALTUNG, "Kreis*");
    Type(dlg, IDC_SUCH_DATUM, "2024");
    Type(dlg, IDC_SUCH_BEMERKUNG, "gut");
    QTest::mouseClick(dlg.Button(IDC_AUSWERTUNG), Qt::LeftButton);

    CEvaluationWnd* wnd = Evaluation(dlg);
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->isVisible());
    EXPECT_FALSE(wnd->isModal());
    EXPECT_EQ(wnd->Veranstaltung().text(), "Kreis*");
    EXPECT_EQ(wnd->Datum().text(), "2024");
    // "Kreis*" fits both Kreisliga entries and "2024" leaves the one of day 45300. Its result 2850
    // counts tenths and shows as 285.0.
    EXPECT_EQ(wnd->Figures().Text(0, CFiguresText::Anzahl), "1");
    EXPECT_EQ(wnd->Figures().Text(0, CFiguresText::Bestes), "285.0 (09.01.24)");

    // The same window again, now with the changed search.
    Type(dlg, IDC_SUCH_VERANSTALTUNG, "Training");
    Type(dlg, IDC_SUCH_ANLAGE, "H*");
    QTest::mouseClick(dlg.Button(IDC_AUSWERTUNG), Qt::LeftButton);
    EXPECT_EQ(Evaluation(dlg), wnd);
    EXPECT_EQ(wnd->Veranstaltung().text(), "Training");
    EXPECT_EQ(wnd->Anlage().text(), "H*");
    // The date field still says "2024": day 45310 is 19.01.2024, and "H*" fits Heim.
    EXPECT_EQ(wnd->Figures().Text(0, CFiguresText::Bestes), "190.0 (19.01.24)");
    EXPECT_TRUE(messages.Messages().empty());

    // Closed, it comes back on the next click.
    QTest::mouseClick(&wnd->CloseButton(), Qt::LeftButton);
    // Closing must hide the window and not delete it, because wnd is used again below.
    EXPECT_FALSE(wnd->isVisible());
    Type(dlg, IDC_SUCH_VERANSTALTUNG, "");
    Type(dlg, IDC_SUCH_ANLAGE, "");
    Type(dlg, IDC_SUCH_DATUM, "");
    QTest::mouseClick(dlg.Button(IDC_AUSWERTUNG), Qt::LeftButton);
    EXPECT_TRUE(wnd->isVisible());
    // The whole log book, on its largest Disziplin: LG with two of the three entries.
    EXPECT_EQ(wnd->Auswerten().currentText(), "LG (2)");
    EXPECT_EQ(wnd->Figures().Text(0, CFiguresText::Anzahl), "2");
    EXPECT_EQ(wnd->Auswerten().itemText(wnd->Auswerten().count() - 1), "Alle Disziplinen (3)");
}

TEST_F(MainDlgEvaluationTest, ClosingTheIndexClosesTheEvaluationAndKeepsItsPlace)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QTest::mouseClick(dlg.Button(IDC_AUSWERTUNG), Qt::LeftButton);
    CEvaluationWnd* wnd = Evaluation(dlg);
    ASSERT_NE(wnd, nullptr);
    wnd->move(210, 120);
    dlg.EndDialog(IDOK);
    EXPECT_FALSE(wnd->isVisible());
    // The default of -1 differs from the position set above, so a value that was not saved shows
    // up.
    EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("AuswertungWnd"), QStringLiteral("x"), -1), 210);
    EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("AuswertungWnd"), QStringLiteral("y"), -1), 120);
}
