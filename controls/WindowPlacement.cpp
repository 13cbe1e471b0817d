#include "controls/WindowPlacement.h"

#include "platform/Profile.h"
#include "platform/SystemMetrics.h"

#include <QWidget>

void CWindowPlacement::SavePlacement(const QWidget& window, const QString& section)
{
    // A minimised window reports where it stands, even off screen; restoring filters that out.
    const QPoint corner = window.frameGeometry().topLeft();
    CProfile::WriteProfileInt(section, QStringLiteral("x"), corner.x());
    CProfile::WriteProfileInt(section, QStringLiteral("y"), corner.y());
}

bool CWindowPlacement::RestorePlacement(QWidget& window, const QString& section)
{
    // The primary screen's own rectangle: beside another screen its origin is not 0,0, and a corner
    // left of or above it lies on the other screen, which does not count.
    const QRect screen = GetScreenGeometry();
    const int x = CProfile::GetProfileInt(section, QStringLiteral("x"), -1);
    const int y = CProfile::GetProfileInt(section, QStringLiteral("y"), -1);
    // -1 is "nothing saved" and a negative corner is a minimised window's, even on a screen whose
    // origin lies left of or above 0,0.
    if (x < 0 || y < 0)
        return false;
    // Only the corner counts: most of the window may hang beyond the right or bottom edge.
    if (x < screen.left() || y < screen.top() || x > screen.left() + screen.width() - 20 ||
        y > screen.top() + screen.height() - 20)
        return false;
    window.move(x, y);
    window.raise();
    return true;
}

void CWindowPlacement::SaveSize(const QWidget& window, const QString& section)
{
    CProfile::WriteProfileInt(section, QStringLiteral("cx"), window.width());
    CProfile::WriteProfileInt(section, QStringLiteral("cy"), window.height());
}

bool CWindowPlacement::RestoreSize(QWidget& window, const QString& section)
{
    const QRect screen = GetScreenGeometry();
    const int cx = CProfile::GetProfileInt(section, QStringLiteral("cx"), -1);
    const int cy = CProfile::GetProfileInt(section, QStringLiteral("cy"), -1);
    // A size from a larger screen than this one, or one the window cannot take, is not restored: the
    // window opens as it was designed.
    const QSize minimum = window.minimumSize();
    if (cx < minimum.width() || cy < minimum.height() || cx > screen.width() || cy > screen.height())
        return false;
    window.resize(cx, cy);
    return true;
}
