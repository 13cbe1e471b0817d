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

// The primary screen's work area: the screen without the panels and docks of the desktop. With a fixed
// screen in place, that whole screen from 0,0.
QRect GetWorkArea();

// Replaces the primary screen's size for GetSystemMetrics; an empty size restores the real screen.
void SetScreenSizeOverride(QSize size);
