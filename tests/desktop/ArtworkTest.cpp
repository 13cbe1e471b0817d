/*
 * Checks the program's pictures: the sizes and transparency of the icons, and the search bracket
 * against the dialog layout it is shown in. The layout comes from kMainTemplate, whose places are
 * in dialog units, while the pictures are measured in pixels. The bracket test therefore converts
 * between the two, and moving the bracket or the search button in the template can make it fail
 * without any change to the picture.
 */
#include "res/MainTemplate.h"
#include "support/LogbookTest.h"

#include <QIcon>
#include <QImage>
#include <algorithm>

namespace {

class ArtworkTest : public CLogbookTest
{
protected:
    // Controls may share an id such as IDC_STATIC, and text then picks one of them. With an empty
    // text the first control with the id is taken.
    static const ControlTemplate& Control(int id, const QString& text = QString())
    {
        const auto& controls = kMainTemplate.controls;
        const auto found = std::find_if(controls.begin(), controls.end(), [&](const ControlTemplate& c) {
            return c.id == id && (text.isEmpty() || c.text == text);
        });
        EXPECT_NE(found, controls.end()) << id;
        return *found;
    }
};

} // namespace

TEST_F(ArtworkTest, ProgramIconOffersEachOfItsDrawnSizes)
{
    const QIcon icon(QString::fromLatin1(IDR_ICON_PROGRAM));
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    ASSERT_EQ(sizes, QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {256, 256}}))
        << "the image plugin that reads .ico files is missing";
    for (const QSize size : sizes) {
        const QImage image = icon.pixmap(size).toImage();
        EXPECT_EQ(image.size(), size);
        EXPECT_TRUE(image.hasAlphaChannel()) << size.width();
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "a transparent corner at " << size.width();
        // Five eighths of the size is pixel 10 of 16 or 160 of 256, so the same spot of the
        // drawing is tested at each size.
        EXPECT_EQ(qAlpha(image.pixel(size.width() * 5 / 8, size.height() * 5 / 8)), 255)
            << "the target at " << size.width();
    }
    // The small size is drawn on its own grid, not the large one scaled down.
    const QImage small = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage scaled = icon.pixmap(QSize(256, 256))
                              .toImage()
                              .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    EXPECT_NE(small, scaled);
}

TEST_F(ArtworkTest, ListRowIconComesInSixteenAndThirtyTwoPixels)
{
    EXPECT_EQ(QImage(QString::fromLatin1(IDR_ICON_LIST)).size(), QSize(32, 32));
    EXPECT_EQ(QImage(QString::fromLatin1(IDR_ICON_LIST_SMALL)).size(), QSize(16, 16));
}

TEST_F(ArtworkTest, BracketIsBlackOnTransparentAndPointsAtStarteSuche)
{
    const QImage bracket =
        QImage(QString::fromLatin1(IDR_BITMAP_BRACKET)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(bracket.isNull());
    const QRect place = Control(IDC_STATIC, QString::fromLatin1(IDR_BITMAP_BRACKET)).place;
    // A dialog unit is a quarter of a character's width across and an eighth of its height down.
    // The factors 6 / 4 and 13 / 8 below are thus for characters of 6 by 13 pixels: a place of 40
    // by 80 units would take 60 by 130 pixels.
    const QRect button = Control(IDC_STARTE_SUCHE).place;
    // Drawn at the place's proportions, so dialog units map to its rows alike.
    EXPECT_NEAR(double(bracket.width()) / bracket.height(),
                double(place.width() * 6 / 4) / (place.height() * 13 / 8), 0.02);

    // Only black, so that the dialog can tint it; everything else transparent.
    int nOpaque = 0;
    for (int y = 0; y < bracket.height(); ++y) {
        for (int x = 0; x < bracket.width(); ++x) {
            const QRgb pixel = bracket.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            ++nOpaque;
            // The mask drops the alpha, so half-transparent edge pixels have to be black as well.
            EXPECT_EQ(pixel & 0xffffff, 0u) << x << "," << y;
        }
    }
    EXPECT_GT(nOpaque, bracket.height()) << "a stroke all the way down";

    // The arrow's tip, at the right edge, lies at the height of "Starte Suche", not in the middle.
    int top = bracket.height(), bottom = -1;
    for (int y = 0; y < bracket.height(); ++y) {
        for (int x = bracket.width() - 3; x < bracket.width(); ++x) {
            if (qAlpha(bracket.pixel(x, y)) > 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // If no pixel was found, top is still the image height and bottom still -1, and the tip worked
    // out below would mean nothing.
    ASSERT_GE(bottom, top) << "no arrow at the right edge";
    // Turns an image row into a dialog unit: rows 118 to 122 of 200 lie at 0.6 of the height,
    // which in a place 80 units high starting at 20 is 0.6 * 80 + 20 = 68.
    const double tip = (top + bottom) / 2.0 / bracket.height() * place.height() + place.y();
    EXPECT_GT(tip, button.top()) << "dialog unit " << tip;
    // QRect::bottom() would give y + height - 1, one unit short of the real edge, so the sum is
    // written out.
    EXPECT_LT(tip, button.y() + button.height()) << "dialog unit " << tip;
    EXPECT_NEAR(tip, button.center().y(), 2.0);

    // The bracket spans the five search fields.
    for (const int field : {IDC_SUCH_DATUM, IDC_SUCH_BEMERKUNG}) {
        const QRect edit = Control(field).place;
        // Only the middle of the field has to lie beside the bracket; its edges may reach beyond.
        EXPECT_GE(edit.center().y(), place.top());
        EXPECT_LE(edit.center().y(), place.y() + place.height());
    }
}
