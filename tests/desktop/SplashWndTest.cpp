#include "desktop/SplashWnd.h"
#include "platform/SystemMetrics.h"
#include "support/LogbookTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

namespace {

class SplashWndTest : public CLogbookTest
{
protected:
    ~SplashWndTest() override
    {
        CSplashWnd::SetPicturePath(QString());
        if (CSplashWnd* splash = CSplashWnd::Current())
            delete splash;
    }

    static int SplashWindows()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<CSplashWnd*>(w) && w->isVisible();
        return n;
    }
};

// Counts the paint events a window receives.
class CPaintCounter : public QObject
{
public:
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_nPaints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST_F(SplashWndTest, IsABorderlessWindowOfThePicturesSizeCentredInTheWorkArea)
{
    CSplashWnd::ShowSplash(nullptr);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->isWindow());
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash->size(), QSize(445, 235));
    // The fixture's screen is 1024 × 768 from 0,0.
    EXPECT_EQ(splash->geometry().topLeft(), QPoint((1024 - 445) / 2, (768 - 235) / 2));
    EXPECT_EQ(SplashWindows(), 1);
}

TEST_F(SplashWndTest, IsCentredOnAPrimaryScreenBesideAnother)
{
    SetScreenGeometryOverride(QRect(1280, 0, 1024, 768));
    CSplashWnd::ShowSplash(nullptr);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->geometry().topLeft(), QPoint(1280 + (1024 - 445) / 2, (768 - 235) / 2));
}

TEST_F(SplashWndTest, StaysTwoSecondsAndThenGoesByItself)
{
    QElapsedTimer clock;
    clock.start();
    CSplashWnd::ShowSplash(nullptr);
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    QTest::qWait(1500);
    EXPECT_NE(CSplashWnd::Current(), nullptr) << "gone too early, after " << clock.elapsed() << " ms";
    EXPECT_EQ(SplashWindows(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(CSplashWnd::Current() == nullptr, 3000);
    const qint64 elapsed = clock.elapsed();
    EXPECT_GE(elapsed, 2000);
    EXPECT_LT(elapsed, 3500);
    EXPECT_EQ(SplashWindows(), 0);
}

TEST_F(SplashWndTest, ClosingRepaintsTheOwnerAtOnce)
{
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    CSplashWnd::ShowSplash(&owner);
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->parentWidget(), &owner) << "the owner keeps the splash above itself";
    EXPECT_TRUE(splash->isWindow());

    CPaintCounter paints;
    owner.installEventFilter(&paints);
    splash->CloseSplash();
    EXPECT_GE(paints.m_nPaints, 1) << "the owner is painted before CloseSplash returns";
    EXPECT_FALSE(splash->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(SplashWndTest, GoesWithItsOwner)
{
    {
        QWidget owner;
        CSplashWnd::ShowSplash(&owner);
        ASSERT_NE(CSplashWnd::Current(), nullptr);
    }
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(SplashWindows(), 0);
}

TEST_F(SplashWndTest, AMissingPictureShowsNoSplashAndNoMessage)
{
    const QString missing[] = {log.Dir() + QStringLiteral("/fehlt.png"), QStringLiteral(":/res/fehlt.png")};
    for (const QString& path : missing) {
        CSplashWnd::SetPicturePath(path);
        CSplashWnd::ShowSplash(nullptr);
        EXPECT_EQ(CSplashWnd::Current(), nullptr) << path.toStdString();
        EXPECT_EQ(SplashWindows(), 0) << path.toStdString();
    }
    EXPECT_TRUE(messages.Messages().empty());
}
