#include "platform/SystemMetrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
QSize s_screenOverride;
}

void SetScreenSizeOverride(QSize size)
{
    s_screenOverride = size;
}

int GetSystemMetrics(int index)
{
    QSize screen = s_screenOverride;
    if (screen.isEmpty()) {
        const QScreen* primary = QGuiApplication::primaryScreen();
        screen = primary ? primary->geometry().size() : QSize(0, 0);
    }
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
        return QRect(QPoint(0, 0), s_screenOverride);
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}
