#include "desktop/InfoDlg.h"
#include "res/InfoTemplate.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"

#include <QPainter>
#include <QTest>
#include <functional>

namespace {

class InfoDlgTest : public CLogbookTest
{
};

QImage Picture()
{
    return QImage(QString::fromLatin1(IDR_BITMAP_SPLASH)).convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST_F(InfoDlgTest, ThePictureButtonCoversTheBoxWithOkInItsTopRightCorner)
{
    CInfoDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint) << "no caption bar";
    QWidget* picture = dlg.GetDlgItem(Info::IDC_BILD);
    QPushButton* ok = dlg.Button(Info::IDC_OK);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
    const QRect box = dlg.rect();
    const QRect pictureRect = picture->geometry();
    EXPECT_LE(pictureRect.left(), dlg.Units().ToPixelsX(2));
    EXPECT_GE(pictureRect.width(), box.width() * 95 / 100);
    EXPECT_GE(pictureRect.height(), box.height() * 95 / 100);
    EXPECT_TRUE(pictureRect.contains(ok->geometry())) << "Ok lies on the picture";
    EXPECT_GT(ok->geometry().left(), box.width() * 85 / 100);
    EXPECT_LT(ok->geometry().top(), box.height() / 10);
    EXPECT_TRUE(picture->isVisible());
    // Ok lies above the picture, so a click on it reaches Ok.
    EXPECT_EQ(dlg.childAt(ok->geometry().center()), ok);
}

TEST_F(InfoDlgTest, ShowsThePictureUnscaledFromItsTopLeftCorner)
{
    CInfoDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QImage shown =
        dlg.GetDlgItem(Info::IDC_BILD)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = Picture();
    // Away from the version line the button shows the picture pixel for pixel.
    const QPoint samples[] = {{5, 5}, {113, 117}, {60, 200}, {300, 60}, {400, 220}};
    for (const QPoint& p : samples)
        EXPECT_EQ(shown.pixel(p), picture.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(InfoDlgTest, ARequestAboutTheFocusAloneDrawsNothing)
{
    CInfoDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QRgb marker = qRgb(255, 0, 255);
    struct Case
    {
        unsigned action;
        bool draws;
    };
    const Case cases[] = {{ODA_FOCUS, false}, {ODA_DRAWENTIRE, true}, {ODA_SELECT, true}};
    for (const Case& c : cases) {
        QImage image(445, 235, QImage::Format_RGB32);
        image.fill(marker);
        {
            QPainter dc(&image);
            DRAWITEMSTRUCT dis{Info::IDC_BILD, c.action, ODS_FOCUS, &dc, image.rect()};
            dlg.OnDrawItem(Info::IDC_BILD, &dis);
        }
        EXPECT_EQ(image.pixel(5, 5) != marker, c.draws) << "action " << c.action;
        if (c.draws) {
            EXPECT_EQ(image.pixel(113, 117), Picture().pixel(113, 117)) << "action " << c.action;
        }
    }
}

TEST_F(InfoDlgTest, MovingTheFocusLeavesThePictureAsItWasDrawn)
{
    CInfoDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QWidget* picture = dlg.GetDlgItem(Info::IDC_BILD);
    EXPECT_TRUE(picture->hasFocus()) << "the focus starts on the first control";
    const QImage before = picture->grab().toImage();
    QTest::keyClick(picture, Qt::Key_Tab);
    EXPECT_TRUE(dlg.Button(Info::IDC_OK)->hasFocus());
    EXPECT_EQ(picture->grab().toImage(), before);
    QTest::keyClick(dlg.Button(Info::IDC_OK), Qt::Key_Tab);
    EXPECT_TRUE(picture->hasFocus());
    EXPECT_EQ(picture->grab().toImage(), before);
}

TEST_F(InfoDlgTest, AClickAnywhereOkAndEscapeCloseIt)
{
    struct Case
    {
        const char* way;
        std::function<void(CDialog*)> close;
        int result;
    };
    const Case cases[] = {
        {"click on the picture, bottom left",
         [](CDialog* d) {
             QTest::mouseClick(d->GetDlgItem(Info::IDC_BILD), Qt::LeftButton, {}, QPoint(20, 200));
         },
         IDOK},
        {"click on the picture, in the middle",
         [](CDialog* d) {
             QWidget* picture = d->GetDlgItem(Info::IDC_BILD);
             QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
         },
         IDOK},
        {"Ok", [](CDialog* d) { QTest::mouseClick(d->Button(Info::IDC_OK), Qt::LeftButton); }, IDOK},
        {"Escape", [](CDialog* d) { QTest::keyClick(d->GetDlgItem(Info::IDC_BILD), Qt::Key_Escape); },
         IDCANCEL},
        {"Enter on Ok", [](CDialog* d) { QTest::keyClick(d->Button(Info::IDC_OK), Qt::Key_Return); }, IDOK},
        {"Enter on the picture",
         [](CDialog* d) { QTest::keyClick(d->GetDlgItem(Info::IDC_BILD), Qt::Key_Return); }, IDOK},
    };
    for (const Case& c : cases) {
        CInfoDlg dlg;
        bool bAnswered = false;
        AnswerNextModal([&](QWidget* w) {
            bAnswered = w == &dlg;
            c.close(static_cast<CDialog*>(w));
        });
        EXPECT_EQ(dlg.DoModal(), c.result) << c.way;
        EXPECT_TRUE(bAnswered) << c.way;
        EXPECT_FALSE(dlg.isVisible()) << c.way;
    }
}
