#include "controls/TargetView.h"
#include "report/TargetPicture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using SShot = CSheetShots::SShot;

SShot At(int x, int y, bool bSighter = false)
{
    SShot shot;
    shot.position = QPoint(x, y);
    shot.bSighter = bSighter;
    return shot;
}

// The air-rifle target in a view of 400 × 400 pixels. Ring 1 measures 0.5 + 18 × 2.5 = 45.5 mm; at
// zoom 1 it fills the view with a margin of 12 % of its diameter, 50.96 mm on 400 pixels: one pixel is
// 12.74 hundredths of a millimetre, and the centre lies at pixel (200, 200), up on the screen being up
// on the target. The pellet's hole, 4.5 mm wide, is 450 / 12.74 = 35.3 pixels across.
class TargetViewTest : public ::testing::Test
{
protected:
    TargetViewTest()
    {
        m_view.SetTarget(CTargetGeometry::Target(CTargetGeometry::Luftgewehr10m));
        m_view.resize(400, 400);
        m_view.show();
        m_view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    }

    void Wheel(QPoint at, int nNotches)
    {
        QWheelEvent wheel(at, m_view.mapToGlobal(at), QPoint(), QPoint(0, 120 * nNotches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&m_view, &wheel);
    }

    CTargetView m_view;
};

} // namespace

TEST_F(TargetViewTest, AClickOnTheTargetPlacesAShotThereAndSelectsIt)
{
    QSignalSpy placed(&m_view, &CTargetView::ShotPlaced);
    struct Case
    {
        QPoint pixel;
        QPoint position; // pixel offset from (200, 200) × 12.74, y upwards, rounded
    };
    const Case cases[] = {
        {{200, 200}, {0, 0}},       {{240, 200}, {510, 0}}, // 40 × 12.74 = 509.6
        {{200, 130}, {0, 892}},                             // 70 × 12.74 = 891.8
        {{170, 250}, {-382, -637}},                         // -30 × 12.74 = -382.2, -50 × 12.74 = -637.0
        {{399, 0}, {2535, 2548}}, // 199 × 12.74 = 2535.26, 200 × 12.74: outside ring 1, still a shot
    };
    int n = 0;
    for (const Case& c : cases) {
        QTest::mouseClick(&m_view, Qt::LeftButton, {}, c.pixel);
        ASSERT_EQ(placed.size(), n + 1) << c.pixel.x() << "," << c.pixel.y();
        EXPECT_EQ(placed[n][0].toInt(), n);
        EXPECT_EQ(placed[n][1].toPoint(), c.position) << c.pixel.x() << "," << c.pixel.y();
        EXPECT_EQ(m_view.Shots()[n].position, c.position);
        EXPECT_EQ(m_view.Selected(), n);
        ++n;
    }
}

TEST_F(TargetViewTest, AClickOnAShotSelectsItAndDraggingMovesIt)
{
    m_view.SetShots({At(0, 0), At(1274, 0), At(1274, 0, true)});
    QSignalSpy placed(&m_view, &CTargetView::ShotPlaced);
    QSignalSpy selected(&m_view, &CTargetView::SelectionChanged);
    QSignalSpy moved(&m_view, &CTargetView::ShotMoved);

    // 8 pixels from the first shot's centre lies on its hole (radius 17.7 pixels): it is taken, none placed.
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(208, 200));
    EXPECT_EQ(placed.size(), 0);
    EXPECT_EQ(m_view.Selected(), 0);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0][0].toInt(), 0);

    // Two shots in one place (300, 200): the one drawn last, on top, is taken.
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_EQ(m_view.Selected(), 2);

    // Grabbed 8 pixels right of its centre and moved 20 pixels left and 10 up: its centre goes to
    // (80, 10) pixels from the target's centre, (1019.2, 127.4) -> (1019, 127).
    QTest::mousePress(&m_view, Qt::LeftButton, {}, QPoint(308, 200));
    QTest::mouseMove(&m_view, QPoint(298, 195));
    QTest::mouseMove(&m_view, QPoint(288, 190));
    QTest::mouseRelease(&m_view, Qt::LeftButton, {}, QPoint(288, 190));
    ASSERT_GE(moved.size(), 2) << "the value follows every step";
    EXPECT_EQ(moved.back()[0].toInt(), 2);
    EXPECT_EQ(moved.back()[1].toPoint(), QPoint(1019, 127));
    EXPECT_EQ(m_view.Shots()[2].position, QPoint(1019, 127));
    EXPECT_EQ(m_view.Shots()[1].position, QPoint(1274, 0)) << "the shot beneath stays";
    EXPECT_EQ(placed.size(), 0);

    // A move without the button pressed drags nothing.
    QTest::mouseMove(&m_view, QPoint(100, 100));
    EXPECT_EQ(m_view.Shots()[2].position, QPoint(1019, 127));
}

TEST_F(TargetViewTest, DeleteRemovesTheSelectedShotAndSelectsTheNext)
{
    m_view.SetShots({At(0, 0), At(500, 0), At(1000, 0)});
    QSignalSpy removed(&m_view, &CTargetView::ShotRemoved);
    m_view.setFocus();
    QTest::keyClick(&m_view, Qt::Key_Delete);
    EXPECT_EQ(removed.size(), 0) << "nothing selected, nothing removed";

    m_view.SetSelected(1);
    QTest::keyClick(&m_view, Qt::Key_Delete);
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][0].toInt(), 1);
    EXPECT_EQ(m_view.Shots(), (QList<SShot>{At(0, 0), At(1000, 0)}));
    EXPECT_EQ(m_view.Selected(), 1);
    QTest::keyClick(&m_view, Qt::Key_Delete);
    EXPECT_EQ(m_view.Shots(), QList<SShot>{At(0, 0)});
    EXPECT_EQ(m_view.Selected(), 0) << "at the end the one before is next";
    QTest::keyClick(&m_view, Qt::Key_Delete);
    EXPECT_TRUE(m_view.Shots().isEmpty());
    EXPECT_EQ(m_view.Selected(), -1);
}

// One notch of the wheel magnifies by 1.25 around the cursor: the point under it stays under it.
TEST_F(TargetViewTest, TheWheelAndTheKeysZoomAroundTheCursorAndZeroShowsTheWholeTarget)
{
    // Around the centre: a pixel is 12.74 / 1.25 = 10.192 hundredths; 40 pixels right are 407.68 -> 408.
    Wheel(QPoint(200, 200), 1);
    EXPECT_DOUBLE_EQ(m_view.Zoom(), 1.25);
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(240, 200));
    EXPECT_EQ(m_view.Shots().back().position, QPoint(408, 0));

    // Back to 1 and then at (300, 200), 100 pixels right: the point (1274, 0) stays at that pixel, so the
    // centre moves to 1274 - 100 × 10.192 = 254.8; a click 60 pixels below the view's middle hits
    // (254.8, -611.52) -> (255, -612), well away from the shot placed before (at pixel (215, 200)).
    QTest::keyClick(&m_view, Qt::Key_0);
    EXPECT_DOUBLE_EQ(m_view.Zoom(), 1.0);
    EXPECT_EQ(m_view.Centre(), QPointF(0, 0));
    Wheel(QPoint(300, 200), 1);
    EXPECT_NEAR(m_view.Centre().x(), 254.8, 1e-9);
    EXPECT_NEAR(m_view.Centre().y(), 0.0, 1e-9);
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(200, 260));
    ASSERT_EQ(m_view.Shots().size(), 2);
    EXPECT_EQ(m_view.Shots().back().position, QPoint(255, -612));

    // The keys: + twice more, − once; Home shows the whole target again.
    QTest::keyClick(&m_view, Qt::Key_Plus);
    QTest::keyClick(&m_view, Qt::Key_Plus);
    EXPECT_NEAR(m_view.Zoom(), 1.25 * 1.25 * 1.25, 1e-12);
    QTest::keyClick(&m_view, Qt::Key_Minus);
    EXPECT_NEAR(m_view.Zoom(), 1.25 * 1.25, 1e-12);
    QTest::keyClick(&m_view, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(m_view.Zoom(), 1.0);
    EXPECT_EQ(m_view.Centre(), QPointF(0, 0));

    // Never smaller than the whole target, never beyond 32.
    Wheel(QPoint(100, 100), -3);
    EXPECT_DOUBLE_EQ(m_view.Zoom(), 1.0);
    Wheel(QPoint(200, 200), 40);
    EXPECT_DOUBLE_EQ(m_view.Zoom(), CTargetView::kMaxZoom);
}

// Magnified, the arrows move the view by an eighth of its side, 50 pixels; at zoom 1.25 a pixel is
// 10.192 hundredths, so a step is 509.6. The middle of the view stays within ring 1 (22.75 mm).
TEST_F(TargetViewTest, TheArrowsMoveAMagnifiedViewAndStayOnTheTarget)
{
    m_view.setFocus();
    QTest::keyClick(&m_view, Qt::Key_Right);
    EXPECT_EQ(m_view.Centre(), QPointF(0, 0)) << "the whole target does not move";
    Wheel(QPoint(200, 200), 1);
    QTest::keyClick(&m_view, Qt::Key_Right);
    QTest::keyClick(&m_view, Qt::Key_Up);
    EXPECT_NEAR(m_view.Centre().x(), 509.6, 1e-9);
    EXPECT_NEAR(m_view.Centre().y(), 509.6, 1e-9);
    QTest::keyClick(&m_view, Qt::Key_Down);
    QTest::keyClick(&m_view, Qt::Key_Down);
    EXPECT_NEAR(m_view.Centre().y(), -509.6, 1e-9);
    // A click at the view's middle lands where the view looks.
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(m_view.Shots().back().position, QPoint(510, -510));
    for (int n = 0; n < 10; ++n)
        QTest::keyClick(&m_view, Qt::Key_Left);
    EXPECT_DOUBLE_EQ(m_view.Centre().x(), -2275.0);
}

// A wider view keeps the target round: the shorter side sets the scale, the centre stays in the middle.
TEST_F(TargetViewTest, AResizedViewKeepsTheTargetsProportions)
{
    // 600 × 400: still 12.74 hundredths to the pixel, centre at (300, 200).
    m_view.resize(600, 400);
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(340, 160));
    EXPECT_EQ(m_view.Shots().back().position, QPoint(510, 510));
    // 400 × 200: 25.48 to the pixel, centre at (200, 100); 20 pixels are 509.6.
    m_view.resize(400, 200);
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(180, 120));
    EXPECT_EQ(m_view.Shots().back().position, QPoint(-510, -510));
}

// Two hundred shots, a full day on the range: the view paints them and still takes the right one.
TEST_F(TargetViewTest, TwoHundredShotsArePaintedAndTheClickedOneIsTaken)
{
    QList<SShot> shots;
    for (int n = 0; n < 200; ++n)
        shots << At((n % 20 - 10) * 100, (n / 20 - 5) * 100, n % 7 == 0);
    shots[137] = At(1911, -1274); // alone at pixel (350, 300)
    m_view.SetShots(shots);
    m_view.SetSelected(5);
    const QImage picture = m_view.grab().toImage();
    EXPECT_EQ(picture.size(), QSize(400, 400) * m_view.devicePixelRatio());
    QSignalSpy placed(&m_view, &CTargetView::ShotPlaced);
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(350, 300));
    EXPECT_EQ(m_view.Selected(), 137);
    EXPECT_EQ(placed.size(), 0);
    // Far from the group, a click places the 201st shot.
    QTest::mouseClick(&m_view, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(m_view.Shots().size(), 201);
    EXPECT_EQ(m_view.Selected(), 200);
}
