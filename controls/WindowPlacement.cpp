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
