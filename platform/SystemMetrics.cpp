#include "platform/SystemMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QRect s_screenOverride;
}

void SetScreenSizeOverride(QSize size)
{
    SetScreenGeometryOverride(size.isEmpty() ? QRect() : QRect(QPoint(0, 0), size));
}

void SetScreenGeometryOverride(QRect geometry)
{
    s_screenOverride = geometry;
}

QRect GetScreenGeometry()
{
    if (!s_screenOverride.isEmpty())
        return s_screenOverride;
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect();
}

int GetSystemMetrics(int index)
{
    const QRect screen = GetScreenGeometry();
    switch (index) {
    case SM_CXSCREEN:
        return screen.width();
    case SM_CYSCREEN:
        return screen.height();
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}

QRect GetWorkArea()
{
    if (!s_screenOverride.isEmpty())
        return s_screenOverride;
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}
