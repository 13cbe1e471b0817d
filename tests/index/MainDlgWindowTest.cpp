/*
 * Opens the index dialog as a real window and holds it against kMainTemplate: places, texts, tab
 * order, default button, growth and closing. The tests call Create to inspect a modeless dialog,
 * or DoModal with a callback from AnswerNextModal that acts while the call blocks. Position and
 * size travel between two dialogs through the profile section "MainDlg". So the tests close one
 * dialog, read the stored numbers with Saved, and open another to see them applied.
 */
#include "index/MainDlg.h"
#include "platform/Profile.h"
#include "platform/SystemMetrics.h"
#include "res/MainTemplate.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// The base fixture supplies the logbook that log fills; this class adds only the look into the
// profile.
class MainDlgWindowTest : public CLogbookTest
{
protected:
    static int Saved(const char* value)
    {
        // A missing value reads as -1, so a comparison with a position of 0 or more fails when
        // nothing was stored.
        return CProfile::GetProfileInt(QStringLiteral("MainDlg"), QString::fromLatin1(value), -1);
    }
};

} // namespace

TEST_F(MainDlgWindowTest, EveryControlOfTheTemplateStandsInItsPlace)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Index"));
    const CDialogUnits& units = dlg.Units();
    EXPECT_EQ(dlg.size(), QSize(units.ToPixelsX(387), units.ToPixelsY(252)));
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowMaximizeButtonHint) << "the list grows with the window";
    EXPECT_EQ(dlg.minimumSize(), dlg.size()) << "the designed size is the smallest";
    EXPECT_TRUE(dlg.windowFlags() & Qt::WindowMinimizeButtonHint);

    const std::vector<QWidget*>& widgets = dlg.TemplateWidgets();
    ASSERT_EQ(widgets.size(), kMainTemplate.controls.size());
    // Widget i belongs to template control i. The ASSERT on the sizes has to come first, or a
    // short list would be read past its end.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const ControlTemplate& control = kMainTemplate.controls[i];
        EXPECT_EQ(widgets[i]->geometry(), units.ToPixels(control.place))
            << "control " << i << " " << control.id;
        // Controls with IDC_STATIC share that id, so a lookup by id could not tell them apart.
        if (control.id != IDC_STATIC) {
            EXPECT_EQ(dlg.GetDlgItem(control.id), widgets[i]);
        }
        // A text that begins with a colon in the template is exempt from both the text and the
        // alignment check.
        if (auto* label = qobject_cast<QLabel*>(widgets[i]); label && !control.text.startsWith(u':')) {
            EXPECT_EQ(label->text(), control.text);
            EXPECT_TRUE(label->alignment() & Qt::AlignRight) << control.text.toStdString();
        }
    }
    struct Button
    {
        int id;
        const char* text;
    };
    const Button buttons[] = {{IDC_AUSWERTUNG, "Auswertung"},
                              {IDC_SCHLIESSEN, "Schließen"},
                              {IDC_EINTRAG_BEARBEITEN, "Eintrag bearbeiten"},
                              {IDC_NEUER_EINTRAG, "Neuer Eintrag"},
                              {IDC_EINTRAEGE_LOESCHEN, "Einträge löschen"},
                              {IDC_STARTE_SUCHE, "Starte Suche"},
                              {IDC_SUCHMASKE_LOESCHEN, "Suchmaske löschen"},
                              {IDC_FORMBLATT_DRUCKEN, "Formblatt drucken"},
                              {IDC_INFO, "Info"}};
    for (const Button& b : buttons) {
        ASSERT_NE(dlg.Button(b.id), nullptr) << b.id;
        EXPECT_EQ(dlg.Button(b.id)->text(), QString::fromUtf8(b.text));
        // This checks both directions: Neuer Eintrag is the default button and the other eight are
        // not.
        EXPECT_EQ(dlg.Button(b.id)->isDefault(), b.id == IDC_NEUER_EINTRAG) << b.text;
    }
}

TEST_F(MainDlgWindowTest, ControlsKeepTheirRelativePlacesAndSizes)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The search fields are one column of equal fields, 16 units apart; the buttons on the right one
    // column of equal buttons; the list spans nearly the whole width below the mask.
    const QRect datum = dlg.GetDlgItem(IDC_SUCH_DATUM)->geometry();
    const QRect veranstaltung = dlg.GetDlgItem(IDC_SUCH_VERANSTALTUNG)->geometry();
    const QRect bemerkung = dlg.GetDlgItem(IDC_SUCH_BEMERKUNG)->geometry();
    EXPECT_EQ(datum.size(), veranstaltung.size());
    EXPECT_EQ(datum.x(), bemerkung.x());
    // A vertical dialog unit is an eighth of the base height, so 16 units make 2 * BaseY pixels.
    // Each position is rounded by itself, hence the tolerance of one pixel.
    EXPECT_NEAR(veranstaltung.y() - datum.y(), 2 * dlg.Units().BaseY(), 1);

    const QRect schliessen = dlg.GetDlgItem(IDC_SCHLIESSEN)->geometry();
    const QRect neu = dlg.GetDlgItem(IDC_NEUER_EINTRAG)->geometry();
    const QRect suche = dlg.GetDlgItem(IDC_STARTE_SUCHE)->geometry();
    EXPECT_EQ(schliessen.x(), neu.x());
    EXPECT_EQ(schliessen.width(), suche.width());
    EXPECT_GT(suche.height(), neu.height());
    EXPECT_GT(schliessen.left(), datum.right()) << "the buttons stand right of the search fields";

    const QRect list = dlg.GetDlgItem(IDC_LISTE)->geometry();
    EXPECT_GT(list.top(), bemerkung.bottom());
    EXPECT_LT(list.left(), datum.left());
    EXPECT_EQ(list.right(), schliessen.right());
    EXPECT_LE(list.bottom(), dlg.height());
}

TEST_F(MainDlgWindowTest, TabOrderIsTheTemplateOrderStartingInTheDateField)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.activateWindow();
    // Keyboard focus belongs to the active window only; without the wait, hasFocus and focusWidget
    // could answer too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    EXPECT_TRUE(dlg.GetDlgItem(IDC_SUCH_DATUM)->hasFocus());
    const int order[] = {IDC_SUCH_DATUM,     IDC_SUCH_VERANSTALTUNG, IDC_SUCH_ANLAGE,  IDC_SUCH_DISZIPLIN,
                         IDC_SUCH_BEMERKUNG, IDC_AUSWERTUNG,         IDC_SCHLIESSEN,   IDC_EINTRAG_BEARBEITEN,
                         IDC_NEUER_EINTRAG,  IDC_EINTRAEGE_LOESCHEN, IDC_STARTE_SUCHE, IDC_SUCHMASKE_LOESCHEN,
                         IDC_LISTE,          IDC_FORMBLATT_DRUCKEN,  IDC_INFO};
    QWidget* focus = dlg.GetDlgItem(order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus, dlg.GetDlgItem(order[i]))
            << "step " << i << " reached " << focus->objectName().toStdString();
        // Goes on from the expected control, not from the one reached, so a single wrong step is
        // reported once and does not spoil the steps after it.
        focus = dlg.GetDlgItem(order[i]);
    }
}

TEST_F(MainDlgWindowTest, EnterInASearchFieldRunsNewEntry)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QSignalSpy newEntry(dlg.Button(IDC_NEUER_EINTRAG), &QPushButton::clicked);
    QSignalSpy search(dlg.Button(IDC_STARTE_SUCHE), &QPushButton::clicked);
    QTest::keyClicks(dlg.Edit(IDC_SUCH_VERANSTALTUNG), QStringLiteral("Kreis*"));
    // The new entry dialog opens; Escape closes it again.
    QString opened;
    // Has to be set before the Return key is sent, because that key press does not come back until
    // the modal dialog has closed.
    AnswerNextModal([&opened](QWidget* modal) {
        opened = modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(dlg.Edit(IDC_SUCH_VERANSTALTUNG), Qt::Key_Return);
    EXPECT_EQ(opened, QStringLiteral(" Kimmwerk Zielheft - Neuer Eintrag"));
    EXPECT_EQ(newEntry.count(), 1);
    EXPECT_EQ(search.count(), 0);
}

TEST_F(MainDlgWindowTest, EveryWayOfClosingSavesThePositionAndTheNextStartOpensThere)
{
    struct Case
    {
        const char* way;
        std::function<void(CDialog*)> close;
        QPoint moveTo;
    };
    // Each case moves to a different place, so a value left over from the case before cannot pass.
    // The last one uses 0,0 to show that zero counts as a stored position and not as a missing
    // one.
    const Case cases[] = {
        {"Schließen",
         [](CDialog* d) { QTest::mouseClick(d->Button(IDC_SCHLIESSEN), Qt::LeftButton); },
         {10, 20}},
        {"Escape",
         [](CDialog* d) { QTest::keyClick(d->GetDlgItem(IDC_SUCH_ANLAGE), Qt::Key_Escape); },
         {300, 250}},
        {"close box", [](CDialog* d) { d->close(); }, {0, 0}},
    };
    for (const Case& c : cases) {
        {
            // The inner block destroys this dialog before the profile is read and before the next
            // one opens.
            CMainDlg dlg;
            AnswerNextModal([&c](QWidget* w) {
                w->move(c.moveTo);
                QTest::qWait(10); // let the window system take the move before the click
                c.close(static_cast<CDialog*>(w));
            });
            dlg.DoModal();
            EXPECT_FALSE(dlg.isVisible()) << c.way;
        }
        EXPECT_EQ(Saved("x"), c.moveTo.x()) << c.way;
        EXPECT_EQ(Saved("y"), c.moveTo.y()) << c.way;

        CMainDlg next;
        ASSERT_TRUE(next.Create());
        EXPECT_EQ(next.frameGeometry().topLeft(), c.moveTo) << c.way;
    }
}

TEST_F(MainDlgWindowTest, OpensCentredWithoutAUsablePosition)
{
    // Places that must be rejected on the 1024 x 768 test screen: -1 as for a missing value, x =
    // 1005 with only 19 pixels left to the right edge, y = 749 with 19 left to the bottom, and one
    // far outside.
    const QPoint saved[] = {{-1, -1}, {1005, 100}, {100, 749}, {-32000, -32000}};
    for (const QPoint& p : saved) {
        CProfile::WriteProfileInt(QStringLiteral("MainDlg"), QStringLiteral("x"), p.x());
        CProfile::WriteProfileInt(QStringLiteral("MainDlg"), QStringLiteral("y"), p.y());
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        const QRect frame = dlg.frameGeometry();
        EXPECT_EQ(frame.topLeft(), QPoint((1024 - frame.width()) / 2, (768 - frame.height()) / 2))
            << p.x() << "," << p.y();
    }
}

namespace {

// The rectangle each template control stands in now.
std::vector<QRect> Places(const CMainDlg& dlg)
{
    // Keeps the order of TemplateWidgets(), so the results of two calls can be compared index by
    // index.
    std::vector<QRect> places;
    for (const QWidget* widget : dlg.TemplateWidgets())
        places.push_back(widget->geometry());
    return places;
}

} // namespace

// Larger in any direction: the list takes every pixel, right and down; nothing else moves or grows,
// no control comes to overlap one it did not overlap before, and the designed size is the smallest.
TEST_F(MainDlgWindowTest, TheListGrowsWithTheWindowAndNothingElseMoves)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QSize design = dlg.size();
    const std::vector<QRect> before = Places(dlg);
    const QRect list = dlg.m_List.geometry();
    const int nLast = dlg.m_List.GetColumnCount() - 1;
    const int nLastWidth = dlg.m_List.GetColumnWidth(nLast);

    // Each growth is added to the designed size, not to the previous step. The step from 700 x 500
    // to 1 x 1 therefore also checks that the list shrinks back correctly.
    const QSize grows[] = {{300, 0}, {0, 400}, {700, 500}, {1, 1}};
    for (const QSize& grow : grows) {
        dlg.resize(design + grow);
        EXPECT_EQ(dlg.size(), design + grow);
        EXPECT_EQ(dlg.m_List.geometry(), QRect(list.topLeft(), list.size() + grow))
            << grow.width() << "x" << grow.height();
        const std::vector<QRect> after = Places(dlg);
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (dlg.TemplateWidgets()[i] != &dlg.m_List) {
                EXPECT_EQ(after[i], before[i]) << "control " << i;
            }
            EXPECT_TRUE(dlg.rect().contains(after[i])) << "control " << i << " inside the window";
            // Compares with the overlaps at the designed size instead of demanding none, since
            // controls may overlap by design. Starting at i + 1 visits each pair once.
            for (std::size_t j = i + 1; j < after.size(); ++j)
                EXPECT_EQ(after[i].intersects(after[j]), before[i].intersects(before[j])) << i << " / " << j;
        }
        // The last column takes the width the list gained.
        EXPECT_EQ(dlg.m_List.GetColumnWidth(nLast), nLastWidth + grow.width()) << grow.width();
    }
    // QWidget::resize limits the request to minimumSize, which Create set to the designed size.
    dlg.resize(design - QSize(50, 50));
    EXPECT_EQ(dlg.size(), design) << "never smaller than designed";
}

TEST_F(MainDlgWindowTest, TheSizeComesBackWithThePositionAndAnOldPlaceOpensAtTheDesignedSize)
{
    QSize design;
    {
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        design = dlg.size();
        dlg.resize(design + QSize(120, 90));
        QTest::mouseClick(dlg.Button(IDC_SCHLIESSEN), Qt::LeftButton);
    }
    EXPECT_EQ(Saved("cx"), design.width() + 120);
    EXPECT_EQ(Saved("cy"), design.height() + 90);
    {
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.size(), design + QSize(120, 90));
        // The stored height must reach the list too, not just the frame: its template height plus
        // the 90 pixels added before closing.
        EXPECT_EQ(dlg.m_List.height(),
                  dlg.Units().ToPixels(kMainTemplate.Find(IDC_LISTE)->place).height() + 90);
    }

    // A place kept before the window could grow: x and y alone.
    CProfile::WriteProfileInt(QStringLiteral("MainDlg"), QStringLiteral("cx"), -1);
    // Only cx and cy are reset; x and y stay as the first dialog left them.
    CProfile::WriteProfileInt(QStringLiteral("MainDlg"), QStringLiteral("cy"), -1);
    CMainDlg old;
    ASSERT_TRUE(old.Create());
    EXPECT_EQ(old.size(), design);
}

// A screen smaller than the designed window: the window fits the work area, and the list scrolls.
TEST_F(MainDlgWindowTest, OnASmallScreenTheWindowFitsIt)
{
    for (int i = 0; i < 40; ++i)
        log.AddEntry(QStringLiteral("Training %1").arg(i));
    SetScreenSizeOverride(QSize(640, 400));
    {
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        // Here the limit of the screen has to win over the designed size, which is otherwise the
        // minimum.
        EXPECT_LE(dlg.width(), 640);
        EXPECT_LE(dlg.height(), 400);
        EXPECT_TRUE(dlg.rect().contains(dlg.m_List.geometry())) << "the list ends inside the window";
        // Either sign will do: a visible scroll bar, or a maximum above 0, which means that some
        // of the 40 rows lie outside the view.
        EXPECT_TRUE(dlg.m_List.verticalScrollBar()->isVisible() ||
                    dlg.m_List.verticalScrollBar()->maximum() > 0);
    }
    SetScreenSizeOverride({});
}
