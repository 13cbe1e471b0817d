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
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const int x = CProfile::GetProfileInt(section, QStringLiteral("x"), -1);
    const int y = CProfile::GetProfileInt(section, QStringLiteral("y"), -1);
    // Only the corner counts: most of the window may hang beyond the right or bottom edge.
    if (x < 0 || y < 0 || x > screenWidth - 20 || y > screenHeight - 20)
        return false;
    window.move(x, y);
    window.raise();
    return true;
}
