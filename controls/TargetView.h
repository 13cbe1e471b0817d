#pragma once

#include "analysis/TargetGeometry.h"
#include "logbook/SheetShots.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QWidget>
#include <optional>

class CTargetPicture;

// A ring target on which the shooter places, moves, selects and removes shots with the mouse and the
// keyboard. The picture fills the widget and keeps its proportions; the mouse wheel and + / − magnify
// around the cursor, the arrow keys move a magnified view, 0 or Home show the whole target again.
//
// The view keeps its own copy of the shots so that it answers every click and drag at once; it reports
// what the user did, and its owner, which decides series and values, hands the shots back with
// SetShots. Positions are hundredths of a millimetre from the centre, x to the right and y upwards.
class CTargetView : public QWidget
{
    Q_OBJECT

public:
    using SShot = CSheetShots::SShot;

    explicit CTargetView(QWidget* parent = nullptr);
    ~CTargetView() override;

    void SetTarget(const CTargetGeometry::STarget& target);
    const CTargetGeometry::STarget& Target() const { return m_target; }

    // The shots to show, in their order; shots without a position are not drawn.
    void SetShots(const QList<SShot>& shots);
    const QList<SShot>& Shots() const { return m_shots; }
    // The shot the user works on, -1 for none.
    void SetSelected(int nShot);
    int Selected() const { return m_nSelected; }

    double Zoom() const { return m_dZoom; }
    QPointF Centre() const { return m_centre; }
    // Magnifies by a factor around a point of the widget, within 1 and kMaxZoom.
    void ZoomAt(double dFactor, QPointF widgetPoint);
    // The whole target again.
    void ResetZoom();

    // The picture as it is drawn now, to turn widget pixels into target positions and back.
    CTargetPicture Picture() const;
    // The square the target is drawn into.
    QRectF PictureBox() const;

    static constexpr double kMaxZoom = 32.0;
    static constexpr double kZoomStep = 1.25;

signals:
    // A click on the target away from every shot placed a new shot there; it is the last of Shots().
    void ShotPlaced(int nShot, QPoint position);
    // A shot was dragged to a new place; reported on every step of the drag.
    void ShotMoved(int nShot, QPoint position);
    // The shot was removed with Delete.
    void ShotRemoved(int nShot);
    // The user selected another shot (or none, -1).
    void SelectionChanged(int nShot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The shot under a point of the widget, the one drawn last when several overlap; -1 for none.
    int ShotAt(QPointF widgetPoint) const;
    QPoint TargetPoint(QPointF widgetPoint) const;
    // The point of the widget the keys zoom around: the cursor when it is over the widget.
    QPointF KeyZoomPoint() const;

    CTargetGeometry::STarget m_target{};
    QList<SShot> m_shots;
    int m_nSelected = -1;
    double m_dZoom = 1.0;
    QPointF m_centre;
    // While a shot is dragged: the shot and where the grab lay from its centre, so that it does not jump.
    int m_nDragged = -1;
    QPointF m_grabOffset;
};
