/*
 * Checks that a window's saved corner and size come back from the settings only when they are
 * usable. A test writes values under a section, directly or through the save functions, puts the
 * window somewhere else, asks for a restore and compares the returned flag, and mostly the
 * window's geometry, with what it expects. The corner lives in the keys x and y, the size in cx
 * and cy, and restoring one leaves the other alone. A refused restore returns false and leaves the
 * window as it was.
 */
#include "controls/WindowPlacement.h"
#include "platform/Profile.h"
#include "platform/SystemMetrics.h"
#include "support/LogbookTest.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QWidget>
#include <unistd.h>

namespace {

class WindowPlacementTest : public CLogbookTest
{
protected:
    // The corner (37, 41) appears in no table of saved corners below, so a window still standing
    // there was not moved by a restore.
    WindowPlacementTest()
    {
        m_window.resize(300, 200);
        m_window.move(37, 41);
    }

    // Writes the keys without going through SavePlacement, so that a test can store corners off
    // the screen, text or invalid values. The local QSettings object writes its pending changes
    // when it is destroyed at the end of the function, before the restore reads them.
    void Store(const QString& section, const QVariant& x, const QVariant& y)
    {
        QSettings settings(QStringLiteral("Kimmwerk"), QCoreApplication::applicationName());
        settings.setValue(section + QStringLiteral("/x"), x);
        settings.setValue(section + QStringLiteral("/y"), y);
    }

    QWidget m_window;
};

} // namespace

// With a primary screen of 1024 × 768 the last accepted corner is (1024 - 20, 768 - 20) = (1004,
// 748); one pixel more in either direction is refused, as is any negative coordinate.
TEST_F(WindowPlacementTest, CornerMustLieTwentyPixelsInsideThePrimaryScreen)
{
    struct Case
    {
        int x, y;
        bool restored;
    };
    const Case cases[] =
        {
            {1004, 748, true},  {0, 0, true},     {500, 300, true}, {1005, 100, false},
            {100, 749, false},  {-1, 100, false}, {100, -1, false}, {-32000, -32000, false},
            {2000, 100, false}, // a second screen beside the first does not count
        };
    for (const Case& c : cases) {
        Store(QStringLiteral("MainDlg"), c.x, c.y);
        // An accepted case leaves the window at its corner, so it goes back to the start before
        // the next one.
        m_window.move(37, 41);
        EXPECT_EQ(CWindowPlacement::RestorePlacement(m_window, QStringLiteral("MainDlg")), c.restored)
            << c.x << "," << c.y;
        EXPECT_EQ(m_window.pos(), c.restored ? QPoint(c.x, c.y) : QPoint(37, 41)) << c.x << "," << c.y;
        EXPECT_EQ(m_window.size(), QSize(300, 200)) << "the size never changes";
    }
}

TEST_F(WindowPlacementTest, CornerIsTestedAgainstThePrimaryScreensOwnPlace)
{
    // Two screens side by side on X11: the primary one is the right one, at 1280,0 of 1024 × 768, and
    // the left one starts at 0,0.
    SetScreenGeometryOverride(QRect(1280, 0, 1024, 768));
    struct Case
    {
        int x, y;
        bool restored;
    };
    // The limits move with the screen: x runs from 1280 to 1280 + 1024 - 20 = 2284, y from 0 to
    // 748. (100, 100) would pass on a screen starting at 0,0 but lies on the left one here.
    const Case cases[] = {
        {1280, 0, true},   {1500, 300, true},  {2284, 748, true},  {1279, 100, false}, // just left of it
        {100, 100, false}, {2285, 100, false}, {1500, 749, false}, {-1, -1, false},
    };
    for (const Case& c : cases) {
        Store(QStringLiteral("MainDlg"), c.x, c.y);
        m_window.move(37, 41);
        EXPECT_EQ(CWindowPlacement::RestorePlacement(m_window, QStringLiteral("MainDlg")), c.restored)
            << c.x << "," << c.y;
        EXPECT_EQ(m_window.pos(), c.restored ? QPoint(c.x, c.y) : QPoint(37, 41)) << c.x << "," << c.y;
    }

    // A screen below another one: its top edge is the limit.
    SetScreenGeometryOverride(QRect(0, 900, 1024, 768));
    Store(QStringLiteral("EditDlg"), 100, 899);
    EXPECT_FALSE(CWindowPlacement::RestorePlacement(m_window, QStringLiteral("EditDlg")));
    Store(QStringLiteral("EditDlg"), 100, 900);
    EXPECT_TRUE(CWindowPlacement::RestorePlacement(m_window, QStringLiteral("EditDlg")));
    EXPECT_EQ(m_window.pos(), QPoint(100, 900));
}

TEST_F(WindowPlacementTest, MissingOrUnreadableValuesLeaveTheWindowAlone)
{
    struct Case
    {
        const char* what;
        QVariant x, y;
    };
    // One bad value is enough to refuse both: 40 is a good y, but "12px" is not read as 12.
    const Case cases[] = {
        {"nothing saved", QVariant(), QVariant()},
        {"only x", 100, QVariant()},
        {"not numbers", QStringLiteral("links"), QStringLiteral("oben")},
        {"number with rest", QStringLiteral("12px"), 40},
        {"empty", QString(), QString()},
    };
    for (const Case& c : cases) {
        QSettings(QStringLiteral("Kimmwerk"), QCoreApplication::applicationName()).clear();
        // The first case stores nothing at all, so its keys are absent; "only x" still writes y,
        // as an invalid value.
        if (c.x.isValid() || c.y.isValid())
            Store(QStringLiteral("EditDlg"), c.x, c.y);
        EXPECT_FALSE(CWindowPlacement::RestorePlacement(m_window, QStringLiteral("EditDlg"))) << c.what;
        EXPECT_EQ(m_window.pos(), QPoint(37, 41)) << c.what;
    }
}

TEST_F(WindowPlacementTest, SavedCornerComesBackAndSectionsStayApart)
{
    m_window.move(120, 80);
    CWindowPlacement::SavePlacement(m_window, QStringLiteral("DisziplinDlg"));
    EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("DisziplinDlg"), QStringLiteral("x"), -1), 120);
    EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("DisziplinDlg"), QStringLiteral("y"), -1), 80);
    EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("BedingungDlg"), QStringLiteral("x"), -1), -1);

    // A second window shows that the corner comes from the settings and not from the window that
    // saved it.
    QWidget other;
    other.move(5, 6);
    EXPECT_TRUE(CWindowPlacement::RestorePlacement(other, QStringLiteral("DisziplinDlg")));
    EXPECT_EQ(other.pos(), QPoint(120, 80));
    EXPECT_FALSE(CWindowPlacement::RestorePlacement(other, QStringLiteral("BedingungDlg")));
}

TEST_F(WindowPlacementTest, DamagedSettingsFileCountsAsNothingSaved)
{
    CWindowPlacement::SavePlacement(m_window, QStringLiteral("MainDlg"));
    QFile file(SettingsFile());
    // Truncating drops the good content saved just before. The bytes written next contain a zero,
    // so their length is passed along.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Not the size of the good file: settings are cached by size and time stamp.
    file.write("\xff\xfe[MainDlg\x00\x01x==\n=y\n[[[[[[[[", 26);
    // Closing flushes QFile's buffer, so the restore meets the damaged bytes on disk.
    file.close();

    m_window.move(37, 41);
    EXPECT_FALSE(CWindowPlacement::RestorePlacement(m_window, QStringLiteral("MainDlg")));
    EXPECT_EQ(m_window.pos(), QPoint(37, 41));
    m_window.move(200, 100);
    CWindowPlacement::SavePlacement(m_window, QStringLiteral("MainDlg")); // must not crash
}

TEST_F(WindowPlacementTest, UnreadableSettingsFileCountsAsNothingSaved)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind root";
    m_window.move(300, 200);
    CWindowPlacement::SavePlacement(m_window, QStringLiteral("MainDlg"));
    // An empty permission set takes away reading and writing even for the owner.
    QFile::setPermissions(SettingsFile(), QFileDevice::Permissions());
    m_window.move(37, 41);
    EXPECT_FALSE(CWindowPlacement::RestorePlacement(m_window, QStringLiteral("MainDlg")));
    QFile::setPermissions(SettingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A resizable window gets its size back when it still fits: no smaller than its minimum, no larger than
// the primary screen of 1024 × 768.
TEST_F(WindowPlacementTest, SavedSizeComesBackWhenTheWindowCanTakeItAndTheScreenHoldsIt)
{
    struct Case
    {
        QVariant cx, cy;
        QSize size; // afterwards; 300 × 200 when not restored
    };
    // Both limits are inclusive: 250 × 150 and 1024 × 768 pass. Width and height stand or fall
    // together: 249 × 400 is refused for its width alone, and the height stays 200 too.
    const Case cases[] = {
        {500, 400, {500, 400}}, {250, 150, {250, 150}}, {1024, 768, {1024, 768}},
        {249, 400, {300, 200}}, {500, 149, {300, 200}}, {1025, 400, {300, 200}},
        {500, 769, {300, 200}}, {{}, {}, {300, 200}},   {QStringLiteral("breit"), 400, {300, 200}},
    };
    m_window.setMinimumSize(250, 150);
    for (const Case& c : cases) {
        QSettings settings(QStringLiteral("Kimmwerk"), QCoreApplication::applicationName());
        settings.remove(QStringLiteral("TrefferbildDlg"));
        if (c.cx.isValid()) {
            settings.setValue(QStringLiteral("TrefferbildDlg/cx"), c.cx);
            settings.setValue(QStringLiteral("TrefferbildDlg/cy"), c.cy);
        }
        // This settings object is still alive during the restore, so its changes are written out
        // explicitly.
        settings.sync();
        m_window.resize(300, 200);
        // The expected flag is derived from the size, so no case that should succeed may use 300 ×
        // 200.
        EXPECT_EQ(CWindowPlacement::RestoreSize(m_window, QStringLiteral("TrefferbildDlg")),
                  c.size != QSize(300, 200))
            << c.cx.toString().toStdString() << "," << c.cy.toString().toStdString();
        EXPECT_EQ(m_window.size(), c.size)
            << c.cx.toString().toStdString() << "," << c.cy.toString().toStdString();
        EXPECT_EQ(m_window.pos(), QPoint(37, 41)) << "the place never changes";
    }

    m_window.resize(640, 480);
    CWindowPlacement::SaveSize(m_window, QStringLiteral("TrefferbildDlg"));
    m_window.resize(300, 200);
    EXPECT_TRUE(CWindowPlacement::RestoreSize(m_window, QStringLiteral("TrefferbildDlg")));
    EXPECT_EQ(m_window.size(), QSize(640, 480));
}
