#include "report/TargetPicture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Room around ring 1 at zoom 1, as a share of its diameter, so that shots just outside still show.
constexpr double kMargin = 1.12;

const QColor kPaper(Qt::white);
const QColor kBlack(Qt::black);
const QColor kShot(0, 110, 200);
const QColor kSighter(0, 110, 200);
const QColor kSelected(230, 90, 0);
const QColor kCross(220, 0, 0);

// Holes up to this radius in pixels are copied from a picture drawn once.
constexpr double kMaxSpriteRadius = 60;

// A shot hole of radius r around at, in the look of mark.
void DrawHole(QPainter& painter, QPointF at, double r, CTargetPicture::Mark mark)
{
    const QRectF hole(at.x() - r, at.y() - r, 2 * r, 2 * r);
    switch (mark) {
    case CTargetPicture::Counted:
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(kShot);
        break;
    case CTargetPicture::Sighter:
        painter.setPen(QPen(kSighter, std::max(1.5, r / 4)));
        painter.setBrush(Qt::NoBrush);
        break;
    case CTargetPicture::Selected:
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(kSelected);
        break;
    case CTargetPicture::Faint: {
        QColor faint = kShot;
        faint.setAlpha(70);
        painter.setPen(Qt::NoPen);
        painter.setBrush(faint);
        break;
    }
    }
    // A hollow sighter gets a light rim first, so that it shows on the black as on the paper.
    if (mark == CTargetPicture::Sighter) {
        const QPen pen = painter.pen();
        painter.setPen(QPen(QColor(255, 255, 255, 220), pen.widthF() + 2));
        painter.drawEllipse(hole);
        painter.setPen(pen);
    }
    painter.drawEllipse(hole);
    if (mark == CTargetPicture::Selected) {
        painter.setPen(QPen(kSelected, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(hole.adjusted(-3, -3, 3, 3));
    }
}

// The hole of mark and radius r drawn once into a picture of its own, for a device of dpr; kept for
// the few sizes a view shows at a time.
const QImage& HoleSprite(CTargetPicture::Mark mark, double r, qreal dpr)
{
    static QHash<quint64, QImage> s_sprites;
    const quint64 nQuarterPixels = quint64(std::lround(r * 4));
    const quint64 key = quint64(mark) | nQuarterPixels << 8 | quint64(std::lround(dpr * 100)) << 32;
    auto it = s_sprites.find(key);
    if (it != s_sprites.end())
        return *it;
    if (s_sprites.size() > 64)
        s_sprites.clear();
    const double dRadius = double(nQuarterPixels) / 4;
    // Room for the ring around a selected hole and the rim of a sighter.
    const double dSide = std::ceil(2 * (dRadius * 1.25 + 8));
    QImage sprite(QSize(int(std::ceil(dSide * dpr)), int(std::ceil(dSide * dpr))),
                  QImage::Format_ARGB32_Premultiplied);
    sprite.setDevicePixelRatio(dpr);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawHole(painter, QPointF(dSide / 2, dSide / 2), dRadius, mark);
    painter.end();
    return *s_sprites.insert(key, sprite);
}

// The black of a known target with the rings of target, 0 when none has them. An own target keeps no
// black of its own; one made with the rings of a target we know is that target, black included.
int KnownBlack(const CTargetGeometry::STarget& target)
{
    for (const CTargetGeometry::Id id :
         {CTargetGeometry::Luftgewehr10m, CTargetGeometry::Luftpistole10m, CTargetGeometry::Kleinkaliber50m,
          CTargetGeometry::Pistole25mPraezision, CTargetGeometry::Zimmerstutzen15m}) {
        const CTargetGeometry::STarget& known = CTargetGeometry::Target(id);
        if (known.nTenDiameter == target.nTenDiameter && known.nRingWidth == target.nRingWidth &&
            known.nBlackDiameter <= CTargetGeometry::RingOneDiameter(target))
            return known.nBlackDiameter;
    }
    return 0;
}

} // namespace

CTargetPicture::CTargetPicture(const CTargetGeometry::STarget& target, const QRectF& box)
    : m_target(target), m_box(box)
{
    if (m_target.nBlackDiameter == 0)
        m_target.nBlackDiameter = KnownBlack(m_target);
}

void CTargetPicture::SetView(double dZoom, QPointF centre)
{
    m_dZoom = std::max(1.0, dZoom);
    m_centre = centre;
}

double CTargetPicture::Scale() const
{
    const double dExtent = CTargetGeometry::RingOneDiameter(m_target) * kMargin;
    if (dExtent <= 0)
        return 0;
    return std::min(m_box.width(), m_box.height()) / dExtent * m_dZoom;
}

QPointF CTargetPicture::ToBox(QPointF target) const
{
    const double dScale = Scale();
    return m_box.center() +
           QPointF((target.x() - m_centre.x()) * dScale, -(target.y() - m_centre.y()) * dScale);
}

QPointF CTargetPicture::ToTarget(QPointF box) const
{
    const double dScale = Scale();
    if (dScale <= 0)
        return m_centre;
    const QPointF offset = box - m_box.center();
    return m_centre + QPointF(offset.x() / dScale, -offset.y() / dScale);
}

double CTargetPicture::HoleRadius() const
{
    return m_target.nBulletDiameter / 2.0 * Scale();
}

void CTargetPicture::PaintTarget(QPainter& painter) const
{
    painter.save();
    painter.setClipRect(m_box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(m_box, kPaper);

    const double dScale = Scale();
    const QPointF centre = ToBox(QPointF());
    auto circle = [&](double dDiameter) {
        const double r = dDiameter / 2.0 * dScale;
        return QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    };
    if (m_target.nBlackDiameter > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kBlack);
        painter.drawEllipse(circle(m_target.nBlackDiameter));
    }

    // Ring n's outer line has the diameter of the 10 ring and (10 - n) widths on every side; a line
    // inside the black is drawn white, as printed targets do.
    const int nRingOne = CTargetGeometry::RingOneDiameter(m_target);
    const double dLineWidth = std::max(1.0, 0.15 * 100 * dScale); // 0.15 mm, at least a pixel
    painter.setBrush(Qt::NoBrush);
    QFont font = painter.font();
    const double dFontPixels = std::clamp(m_target.nRingWidth * dScale * 0.55, 6.0, 200.0);
    font.setPixelSize(int(dFontPixels));
    painter.setFont(font);
    for (int nRing = 10; nRing >= 1; --nRing) {
        const int nDiameter = m_target.nTenDiameter + 2 * (10 - nRing) * m_target.nRingWidth;
        if (nDiameter > nRingOne)
            break;
        const bool bInBlack = nDiameter < m_target.nBlackDiameter;
        painter.setPen(QPen(bInBlack ? kPaper : kBlack, dLineWidth));
        painter.drawEllipse(circle(nDiameter));
        // The number sits in the middle of its ring on the four axes, rings 1 to 8 as on printed
        // targets; when the rings are too narrow to read a number in, none is written.
        if (nRing > 8 || dFontPixels < 7)
            continue;
        const double dMiddle = (nDiameter - m_target.nRingWidth) / 2.0 * dScale;
        const bool bNumberInBlack = nDiameter - m_target.nRingWidth < m_target.nBlackDiameter;
        painter.setPen(bNumberInBlack ? kPaper : kBlack);
        const QString number = QString::number(nRing);
        const QSizeF size(QFontMetricsF(font).horizontalAdvance(number) + 2, dFontPixels * 1.3);
        for (const QPointF& direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
            const QPointF at = centre + direction * dMiddle;
            painter.drawText(QRectF(at - QPointF(size.width() / 2, size.height() / 2), size), Qt::AlignCenter,
                             number);
        }
    }
    if (m_target.innerTen == CTargetGeometry::TouchesInnerRing && m_target.nInnerTenDiameter > 0) {
        const bool bInBlack = m_target.nInnerTenDiameter < m_target.nBlackDiameter;
        painter.setPen(QPen(bInBlack ? kPaper : kBlack, dLineWidth));
        painter.drawEllipse(circle(m_target.nInnerTenDiameter));
    }
    painter.restore();
}

void CTargetPicture::PaintShot(QPainter& painter, QPoint position, Mark mark, const QString& label) const
{
    painter.save();
    painter.setClipRect(m_box);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF at = ToBox(QPointF(position));
    const double r = std::max(2.0, HoleRadius());
    // On a screen a hole is copied from one drawn before, which is far faster with many shots than
    // drawing each circle anew; paper and PDF get the circle itself, sharp at any size, and so do the
    // few large holes of a strong zoom.
    const bool bCopy = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
                       painter.transform().type() <= QTransform::TxTranslate && r <= kMaxSpriteRadius;
    if (bCopy) {
        const QImage& sprite = HoleSprite(mark, r, painter.device()->devicePixelRatioF());
        const QSizeF size = sprite.deviceIndependentSize();
        painter.drawImage(QPointF(at.x() - size.width() / 2, at.y() - size.height() / 2), sprite);
    } else {
        DrawHole(painter, at, r, mark);
    }
    if (!label.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(int(std::clamp(r, 9.0, 16.0)));
        painter.setFont(font);
        const QRectF text(at.x() + r + 1, at.y() - r - 1, 4 * r + 30, 2 * r + 2);
        // A light halo keeps the number readable on the black and on the paper alike.
        QPainterPath path;
        path.addText(text.left(), at.y() + font.pixelSize() / 2.5, font, label);
        painter.setPen(QPen(QColor(255, 255, 255, 200), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark == Selected ? kSelected : kShot);
        painter.drawPath(path);
    }
    painter.restore();
}

void CTargetPicture::PaintCross(QPainter& painter, QPointF position) const
{
    painter.save();
    painter.setClipRect(m_box);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF at = ToBox(position);
    const double d = std::max(6.0, HoleRadius());
    // White under red, so the cross shows on the black and on the paper.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{kCross, 2.0}}) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(at + QPointF(-d, 0), at + QPointF(d, 0));
        painter.drawLine(at + QPointF(0, -d), at + QPointF(0, d));
    }
    painter.restore();
}
