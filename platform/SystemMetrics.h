#pragma once

#include <QRect>
#include <QSize>

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// The screen's size and the system icon size, as the primary screen reports them, unless a test has
// put a fixed screen in their place.
int GetSystemMetrics(int index);

// The primary screen's place in the virtual desktop. With more than one screen its origin need not be
// 0,0: on X11 a primary screen right of another one starts at that one's width.
QRect GetScreenGeometry();

// The primary screen's work area: the screen without the panels and docks of the desktop. With a fixed
// screen in place, that whole screen.
QRect GetWorkArea();

// Replaces the primary screen with a fixed one at 0,0 of this size; an empty size restores the real
// screen.
void SetScreenSizeOverride(QSize size);

// Replaces the primary screen with a fixed one at this place in the virtual desktop; an empty rectangle
// restores the real screen.
void SetScreenGeometryOverride(QRect geometry);
