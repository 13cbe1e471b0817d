#include "desktop/VersionLine.h"
#include "desktop/InfoDlg.h"
#include "desktop/SplashWnd.h"
#include "res/InfoTemplate.h"
#include "support/LogbookTest.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <functional>

namespace {

// The pixels where a window differs from the bare picture 138: the version line written into it.
struct TextPixels
{
    QRect box; // the smallest rectangle holding them
    int nCount = 0;
    int nDark = 0; // of them darker than the middle grey
};

TextPixels DifferenceFromPicture(const QImage& shown)
{
    const QImage picture =
        QImage(QString::fromLatin1(IDR_BITMAP_SPLASH)).convertToFormat(QImage::Format_RGB32);
    const QImage image = shown.convertToFormat(QImage::Format_RGB32);
    TextPixels text;
    for (int y = 0; y < std::min(image.height(), picture.height()); ++y) {
        for (int x = 0; x < std::min(image.width(), picture.width()); ++x) {
            const QRgb was = picture.pixel(x, y);
            const QRgb is = image.pixel(x, y);
            if (was == is)
                continue;
            ++text.nCount;
            text.nDark += qGray(is) < 128;
            text.box |= QRect(x, y, 1, 1);
        }
    }
    return text;
}

} // namespace

TEST(VersionLineTest, NamesTheProgramFromItsStringAndTheVersion)
{
    EXPECT_EQ(VersionLine(), QStringLiteral("Zielheft Version 1.24b"));
}

TEST(VersionLineTest, IsBoldArialOrItsMetricTwinSixteenPixelsHigh)
{
    const QFont font = VersionFont();
    const QFontInfo info(font);
    EXPECT_TRUE(info.family() == QStringLiteral("Arial") ||
                info.family() == QStringLiteral("Liberation Sans"))
        << info.family().toStdString() << ": install the package fonts-liberation2";
    EXPECT_TRUE(info.bold());
    EXPECT_EQ(QFontMetrics(font).height(), 16);
}

class VersionLineDrawnTest : public CLogbookTest
{
};

TEST_F(VersionLineDrawnTest, EndsAtX430WithItsTopAtY110InTheSplashAndTheInfoBox)
{
    struct Case
    {
        const char* window;
        std::function<QImage()> grab;
    };
    CInfoDlg info;
    ASSERT_TRUE(info.Create());
    const Case cases[] = {
        {"splash",
         [] {
             CSplashWnd::ShowSplash(nullptr);
             CSplashWnd* splash = CSplashWnd::Current();
             const QImage image = splash ? splash->grab().toImage() : QImage();
             delete splash;
             return image;
         }},
        {"info box", [&info] { return info.GetDlgItem(Info::IDC_BILD)->grab().toImage(); }},
    };
    const int nWidth = QFontMetrics(VersionFont()).horizontalAdvance(VersionLine());
    for (const Case& c : cases) {
        const QImage image = c.grab();
        ASSERT_FALSE(image.isNull()) << c.window;
        const TextPixels text = DifferenceFromPicture(image);
        ASSERT_GT(text.nCount, 100) << c.window << ": no version line drawn";
        EXPECT_GT(text.nDark, text.nCount / 3) << c.window << ": the text is black";
        // Nothing right of x 430 or above y 110; the last letter ends just before 430 and the tallest
        // ones start a few pixels below 110, where the cell's room for accents ends.
        EXPECT_LE(text.box.right(), 429) << c.window;
        EXPECT_GE(text.box.right(), 425) << c.window;
        EXPECT_GE(text.box.top(), 110) << c.window;
        EXPECT_LE(text.box.top(), 115) << c.window;
        EXPECT_LE(text.box.bottom(), 110 + 16) << c.window;
        // Right-aligned: the line starts its own width left of 430, so a longer name grows to the left.
        EXPECT_NEAR(text.box.left(), 430 - nWidth, 3) << c.window;
    }
}

TEST(VersionLineTest, LeavesTheGroundBetweenItsLettersAlone)
{
    QImage image(500, 300, QImage::Format_RGB32);
    const QRgb ground = qRgb(255, 0, 255);
    image.fill(ground);
    {
        QPainter dc(&image);
        DrawVersionLine(dc);
    }
    int nGround = 0;
    int nInk = 0;
    for (int y = 110; y < 126; ++y) {
        for (int x = 0; x < 430; ++x)
            (image.pixel(x, y) == ground ? nGround : nInk) += 1;
    }
    const int nWidth = QFontMetrics(VersionFont()).horizontalAdvance(VersionLine());
    EXPECT_GT(nInk, 100);
    EXPECT_EQ(nGround + nInk, 430 * 16);
    EXPECT_LT(nInk, nWidth * 16 * 2 / 3) << "a box behind the letters covers the ground";
    for (int y = 0; y < 300; ++y) {
        for (int x = 430; x < 500; ++x)
            ASSERT_EQ(image.pixel(x, y), ground) << x << "," << y;
    }
}
