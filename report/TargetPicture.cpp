#include "report/TargetPicture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

// Room around ring 1 at zoom 1, as a share of its diameter, so that shots just outside still show.
constexpr double kMargin = 1.12;

const QColor kPaper(Qt::white);
const QColor kBlack(Qt::black);
const QColor kShot(0, 110, 200);
const QColor kSighter(0, 110, 200);
const QColor kSelected(230, 90, 0);
const QColor kCross(220, 0, 0);

} // namespace

CTargetPicture::CTargetPicture(const CTargetGeometry::STarget& target, const QRectF& box)
    : m_target(target), m_box(box)
{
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
    const QRectF hole(at.x() - r, at.y() - r, 2 * r, 2 * r);
    switch (mark) {
    case Counted:
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(kShot);
        break;
    case Sighter:
        painter.setPen(QPen(kSighter, std::max(1.5, r / 4)));
        painter.setBrush(Qt::NoBrush);
        break;
    case Selected:
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(kSelected);
        break;
    case Faint: {
        QColor faint = kShot;
        faint.setAlpha(70);
        painter.setPen(Qt::NoPen);
        painter.setBrush(faint);
        break;
    }
    }
    // A hollow sighter gets a light rim first, so that it shows on the black as on the paper.
    if (mark == Sighter) {
        const QPen pen = painter.pen();
        painter.setPen(QPen(QColor(255, 255, 255, 220), pen.widthF() + 2));
        painter.drawEllipse(hole);
        painter.setPen(pen);
    }
    painter.drawEllipse(hole);
    if (mark == Selected) {
        painter.setPen(QPen(kSelected, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(hole.adjusted(-3, -3, 3, 3));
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
