#include "controls/TargetView.h"

#include "report/TargetPicture.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// A shot hole of a small calibre on a large target is only a few pixels wide; a click this close to its
// centre still takes it, so that it can be hit at all.
constexpr double s_dMinGrabRadius = 5.0;

// More labels than this would cover the group; then only the selected shot names its number.
constexpr int s_nMaxLabels = 30;

QPoint Clamped(QPointF position)
{
    const auto clamp = [](double v) {
        return int(
            std::lround(std::clamp(v, -double(CSheetShots::kMaxOffset), double(CSheetShots::kMaxOffset))));
    };
    return {clamp(position.x()), clamp(position.y())};
}

} // namespace

CTargetView::CTargetView(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(80, 80);
}

CTargetView::~CTargetView() = default;

void CTargetView::SetTarget(const CTargetGeometry::STarget& target)
{
    m_target = target;
    m_dZoom = 1.0;
    m_centre = {};
    update();
}

void CTargetView::SetShots(const QList<SShot>& shots)
{
    m_shots = shots;
    if (m_nSelected >= m_shots.size())
        m_nSelected = -1;
    if (m_nDragged >= m_shots.size())
        m_nDragged = -1;
    update();
}

void CTargetView::SetSelected(int nShot)
{
    const int nSelected = nShot >= 0 && nShot < m_shots.size() ? nShot : -1;
    if (nSelected == m_nSelected)
        return;
    m_nSelected = nSelected;
    update();
}

QRectF CTargetView::PictureBox() const
{
    return QRectF(rect());
}

CTargetPicture CTargetView::Picture() const
{
    CTargetPicture picture(m_target, PictureBox());
    picture.SetView(m_dZoom, m_centre);
    return picture;
}

void CTargetView::ZoomAt(double dFactor, QPointF widgetPoint)
{
    const double dZoom = std::clamp(m_dZoom * dFactor, 1.0, kMaxZoom);
    if (dZoom == m_dZoom)
        return;
    // The point of the target under the cursor stays under it: magnify around the old centre, then
    // shift the centre by how far that point moved away.
    const QPointF fixed = Picture().ToTarget(widgetPoint);
    CTargetPicture zoomed(m_target, PictureBox());
    zoomed.SetView(dZoom, m_centre);
    const QPointF moved = zoomed.ToTarget(widgetPoint);
    m_dZoom = dZoom;
    m_centre += fixed - moved;
    // Back at the whole target, the view is centred again rather than left off by the last steps.
    if (m_dZoom == 1.0)
        m_centre = {};
    update();
}

void CTargetView::ResetZoom()
{
    m_dZoom = 1.0;
    m_centre = {};
    update();
}

void CTargetView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Around the square of the target the widget shows its own background, in every palette.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const CTargetPicture picture = Picture();
    picture.PaintTarget(painter);
    const bool bLabels = m_shots.size() <= s_nMaxLabels;
    for (int n = 0; n < m_shots.size(); ++n) {
        const SShot& shot = m_shots[n];
        if (!shot.position || n == m_nSelected)
            continue;
        picture.PaintShot(painter, *shot.position,
                          shot.bSighter ? CTargetPicture::Sighter : CTargetPicture::Counted,
                          bLabels ? QString::number(n + 1) : QString());
    }
    // The selected shot lies on top of the others, so that it shows even inside a tight group.
    if (m_nSelected >= 0 && m_shots[m_nSelected].position)
        picture.PaintShot(painter, *m_shots[m_nSelected].position, CTargetPicture::Selected,
                          QString::number(m_nSelected + 1));
    if (hasFocus()) {
        QPen pen(palette().color(QPalette::Highlight));
        pen.setWidth(2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

int CTargetView::ShotAt(QPointF widgetPoint) const
{
    const CTargetPicture picture = Picture();
    const double dRadius = std::max(picture.HoleRadius(), s_dMinGrabRadius);
    // The selected shot is drawn on top, so it is found first.
    const auto hits = [&](int n) {
        if (n < 0 || !m_shots[n].position)
            return false;
        const QPointF d = picture.ToBox(QPointF(*m_shots[n].position)) - widgetPoint;
        return d.x() * d.x() + d.y() * d.y() <= dRadius * dRadius;
    };
    if (hits(m_nSelected))
        return m_nSelected;
    for (int n = int(m_shots.size()) - 1; n >= 0; --n) {
        if (hits(n))
            return n;
    }
    return -1;
}

QPoint CTargetView::TargetPoint(QPointF widgetPoint) const
{
    return Clamped(Picture().ToTarget(widgetPoint));
}

void CTargetView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF at = event->position();
    const int nShot = ShotAt(at);
    if (nShot >= 0) {
        m_nDragged = nShot;
        m_grabOffset = Picture().ToBox(QPointF(*m_shots[nShot].position)) - at;
        if (nShot != m_nSelected) {
            m_nSelected = nShot;
            update();
            emit SelectionChanged(nShot);
        }
        return;
    }
    if (m_shots.size() >= CSheetShots::kMaxShots)
        return;
    SShot shot;
    shot.position = TargetPoint(at);
    m_shots << shot;
    m_nSelected = int(m_shots.size()) - 1;
    update();
    emit ShotPlaced(m_nSelected, *shot.position);
}

void CTargetView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_nDragged < 0 || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint position = TargetPoint(event->position() + m_grabOffset);
    if (m_shots[m_nDragged].position == position)
        return;
    m_shots[m_nDragged].position = position;
    update();
    emit ShotMoved(m_nDragged, position);
}

void CTargetView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_nDragged = -1;
    QWidget::mouseReleaseEvent(event);
}

void CTargetView::wheelEvent(QWheelEvent* event)
{
    const int nSteps = event->angleDelta().y() / 120;
    if (nSteps == 0) {
        event->ignore();
        return;
    }
    ZoomAt(std::pow(kZoomStep, nSteps), event->position());
    event->accept();
}

QPointF CTargetView::KeyZoomPoint() const
{
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    return rect().contains(cursor) ? QPointF(cursor) : QRectF(rect()).center();
}

void CTargetView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
        ZoomAt(kZoomStep, KeyZoomPoint());
        break;
    case Qt::Key_Minus:
        ZoomAt(1.0 / kZoomStep, KeyZoomPoint());
        break;
    case Qt::Key_0:
    case Qt::Key_Home:
        ResetZoom();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Magnified, the arrows move the view by an eighth of its shorter side; the whole target has
        // nowhere to go.
        if (m_dZoom <= 1.0)
            break;
        const double dStep = std::min(width(), height()) / 8.0 / Picture().Scale();
        const int nKey = event->key();
        const QPointF step(nKey == Qt::Key_Left    ? -dStep
                           : nKey == Qt::Key_Right ? dStep
                                                   : 0.0,
                           nKey == Qt::Key_Down ? -dStep
                           : nKey == Qt::Key_Up ? dStep
                                                : 0.0);
        // The middle of the view stays on the target, so the way back is never lost.
        const double dLimit = CTargetGeometry::RingOneDiameter(m_target) / 2.0;
        m_centre = QPointF(std::clamp(m_centre.x() + step.x(), -dLimit, dLimit),
                           std::clamp(m_centre.y() + step.y(), -dLimit, dLimit));
        update();
        break;
    }
    case Qt::Key_Delete: {
        if (m_nSelected < 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        const int nRemoved = m_nSelected;
        m_shots.removeAt(nRemoved);
        m_nDragged = -1;
        // The shot after it takes its place, so that Delete pressed again goes on through the list.
        m_nSelected = nRemoved < m_shots.size() ? nRemoved : int(m_shots.size()) - 1;
        update();
        emit ShotRemoved(nRemoved);
        emit SelectionChanged(m_nSelected);
        break;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
