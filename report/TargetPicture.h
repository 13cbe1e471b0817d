#pragma once

#include "analysis/TargetGeometry.h"

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// A ring target drawn to scale into a box, and the shots on it: the one picture the shot dialog, the
// evaluation and the printed entry share, so a shot sits in the same place on all three.
//
// Lengths on the target are hundredths of a millimetre from its centre, x to the right and y upwards,
// as the log book keeps shots. At zoom 1 the outer edge of ring 1 with a small margin fills the shorter
// side of the box; a larger zoom magnifies around the view's centre. The paper is white and the black
// is black in every palette, since that is what the target looks like. A target that does not say its
// black (an own target) but has the rings of a known one is drawn with that one's black.
class CTargetPicture
{
public:
    // How a shot is drawn.
    enum Mark {
        Counted,  // a shot that counts
        Sighter,  // a sighter: drawn hollow so that it does not look like a counted shot
        Selected, // the shot the user works on
        Faint,    // one of many shots of an evaluation, drawn lightly so that clusters show
    };

    CTargetPicture(const CTargetGeometry::STarget& target, const QRectF& box);

    // Magnifies by dZoom (1 or more) around centre (hundredths of a millimetre).
    void SetView(double dZoom, QPointF centre);
    double Zoom() const { return m_dZoom; }
    QPointF Centre() const { return m_centre; }

    // Pixels per hundredth of a millimetre at the current view.
    double Scale() const;
    // Where a point of the target lies in the box, and back.
    QPointF ToBox(QPointF target) const;
    QPointF ToTarget(QPointF box) const;
    // The radius of a shot hole in pixels: the bullet's diameter to scale.
    double HoleRadius() const;

    // The paper, the black, the ring lines with their numbers and the inner ten, clipped to the box.
    void PaintTarget(QPainter& painter) const;
    // One shot hole at position (hundredths of a millimetre); label, when given, is written beside it.
    void PaintShot(QPainter& painter, QPoint position, Mark mark, const QString& label = {}) const;
    // A small cross at a point, for the mean point of impact.
    void PaintCross(QPainter& painter, QPointF position) const;

private:
    CTargetGeometry::STarget m_target;
    QRectF m_box;
    double m_dZoom = 1.0;
    QPointF m_centre;
};
