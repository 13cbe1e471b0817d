#include "report/TargetPicture.h"
#include "logbook/TargetCatalog.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A square box makes the scale easy to compute by hand: at zoom 1 the shorter side holds ring 1
// and a margin of 12 %.
constexpr int kSide = 1120;

QImage Paint(const CTargetPicture& picture)
{
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::green); // nothing the picture paints is green
    QPainter painter(&image);
    picture.PaintTarget(painter);
    painter.end();
    return image;
}

bool IsBlack(QRgb pixel)
{
    return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

bool IsWhite(QRgb pixel)
{
    return qRed(pixel) > 215 && qGreen(pixel) > 215 && qBlue(pixel) > 215;
}

TEST(TargetPictureTest, PositionsMapToTheBoxToScaleAndBack)
{
    const CTargetGeometry::STarget& target = CTargetGeometry::Target(CTargetGeometry::Luftpistole10m);
    CTargetPicture picture(target, QRectF(0, 0, kSide, kSide));
    // Ring 1 is 155.5 mm across; with the margin 174.16 mm fill 1120 pixels.
    const double dScale = 1120.0 / (15550 * 1.12);
    EXPECT_NEAR(picture.Scale(), dScale, 1e-9);
    EXPECT_NEAR(picture.HoleRadius(), 225 * dScale, 1e-9) << "the 4.5 mm pellet to scale";

    const struct
    {
        QPointF target; // hundredths of a millimetre, y upwards
        QPointF box;
    } cases[] = {
        {{0, 0}, {560, 560}},
        {{1000, 0}, {560 + 1000 * dScale, 560}},
        {{0, 1000}, {560, 560 - 1000 * dScale}}, // up on the target is up in the box
        {{-7775, -7775}, {560 - 7775 * dScale, 560 + 7775 * dScale}},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(picture.ToBox(c.target).x(), c.box.x(), 1e-6);
        EXPECT_NEAR(picture.ToBox(c.target).y(), c.box.y(), 1e-6);
        EXPECT_NEAR(picture.ToTarget(c.box).x(), c.target.x(), 1e-6);
        EXPECT_NEAR(picture.ToTarget(c.box).y(), c.target.y(), 1e-6);
    }

    // Three times larger around a point 20 mm right of the centre: that point comes to the box's centre.
    picture.SetView(3, QPointF(2000, 0));
    EXPECT_NEAR(picture.Scale(), 3 * dScale, 1e-9);
    EXPECT_NEAR(picture.ToBox(QPointF(2000, 0)).x(), 560, 1e-6);
    EXPECT_NEAR(picture.ToBox(QPointF(0, 0)).x(), 560 - 2000 * 3 * dScale, 1e-6);
    picture.SetView(0.5, QPointF());
    EXPECT_EQ(picture.Zoom(), 1) << "never smaller than the whole target";
}

// The black and the paper where the rule book puts them, checked a few pixels inside and outside of
// the black's edge and away from ring lines.
TEST(TargetPictureTest, TheBlackEndsAtItsDiameterOnEveryTargetThatHasOne)
{
    for (const CTargetGeometry::Id id :
         {CTargetGeometry::Luftgewehr10m, CTargetGeometry::Luftpistole10m, CTargetGeometry::Kleinkaliber50m,
          CTargetGeometry::Pistole25mPraezision}) {
        const CTargetGeometry::STarget& target = CTargetGeometry::Target(id);
        const CTargetPicture picture(target, QRectF(0, 0, kSide, kSide));
        const QImage image = Paint(picture);
        const double dEdge = target.nBlackDiameter / 2.0 * picture.Scale(); // pixels from the centre
        const QRgb inside = image.pixel(int(560 + dEdge - 4), 560 + 1);
        const QRgb outside = image.pixel(int(560 + dEdge + 4), 560 + 1);
        EXPECT_TRUE(IsBlack(inside)) << target.szName << ": " << std::hex << inside;
        EXPECT_TRUE(IsWhite(outside)) << target.szName << ": " << std::hex << outside;
        EXPECT_TRUE(IsWhite(image.pixel(3, 3))) << target.szName << ": the paper reaches the corners";
    }
}

// An own target keeps no black. One with the rings of a known target is that target and is drawn with
// its black; one whose rings no known target has, or which ends inside the black, stays paper.
TEST(TargetPictureTest, AnOwnTargetWithTheRingsOfAKnownOneHasItsBlack)
{
    struct Case
    {
        const char* name;
        CTargets::STarget own; // Ringbreite, Zehnerring, Ring 1, Innenzehn, Geschoss, Zehntel
        int nBlack;            // the black expected, 0 for none
    };
    const Case cases[] = {
        {"25m/50m pistol", {8, "Pistole", 2500, 5000, 50000, 2500, 560, false, false}, 20000},
        {"25m/50m pistol without inner ten, .32 calibre",
         {8, "Pistole .32", 2500, 5000, 50000, 0, 800, false, false},
         20000},
        {"air pistol", {8, "LP", 800, 1150, 15550, 500, 450, false, false}, 5950},
        {"rings of no known target", {8, "Verein", 2400, 5000, 48200, 0, 560, false, false}, 0},
        {"pistol rings 8 to 10 only", {8, "Pistole Mitte", 2500, 5000, 15000, 0, 560, false, false}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CTargetGeometry::STarget> target =
            CTargetGeometry::ForSheet(8, CTargetCatalog({c.own}));
        ASSERT_TRUE(target);
        const CTargetPicture picture(*target, QRectF(0, 0, kSide, kSide));
        const QImage image = Paint(picture);
        // Inside the 10 ring, away from its line and the inner ten's: black on a target with a black.
        const double dTen = c.own.nZehnerring / 2.0 * picture.Scale();
        const QRgb centre = image.pixel(int(560 + dTen * 0.75), 560 + 1);
        EXPECT_EQ(IsBlack(centre), c.nBlack != 0) << std::hex << centre;
        if (c.nBlack == 0)
            continue;
        const double dEdge = c.nBlack / 2.0 * picture.Scale();
        const QRgb inside = image.pixel(int(560 + dEdge - 4), 560 + 1);
        const QRgb outside = image.pixel(int(560 + dEdge + 4), 560 + 1);
        EXPECT_TRUE(IsBlack(inside)) << std::hex << inside;
        EXPECT_TRUE(IsWhite(outside)) << std::hex << outside;
    }
}

TEST(TargetPictureTest, ShotsAreDrawnWhereTheyHitAndOnlyInsideTheBox)
{
    const CTargetGeometry::STarget& target = CTargetGeometry::Target(CTargetGeometry::Luftgewehr10m);
    // The box is the right half of the image: a shot far left must not paint into the left half.
    const CTargetPicture picture(target, QRectF(kSide / 2, 0, kSide / 2, kSide));
    QImage image(kSide, kSide, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        QPainter painter(&image);
        picture.PaintTarget(painter);
        picture.PaintShot(painter, QPoint(1000, 1000), CTargetPicture::Counted);
        picture.PaintShot(painter, QPoint(-40000, 0), CTargetPicture::Counted);
    }
    const QPointF at = picture.ToBox(QPointF(1000, 1000));
    const QRgb hole = image.pixel(at.toPoint());
    EXPECT_FALSE(IsBlack(hole) || IsWhite(hole)) << "a coloured hole at the shot: " << std::hex << hole;
    for (int y = 0; y < kSide; y += 7)
        ASSERT_EQ(image.pixel(kSide / 4, y), QColor(Qt::green).rgb()) << "painted outside the box at y " << y;
}

} // namespace
