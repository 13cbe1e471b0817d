#pragma once

#include <QFont>
#include <QString>

class QPainter;

// The line with the program's name and version that the start picture carries, in the splash window
// and in the info box alike.

// The program's name (string 103), " Version " and the version number.
QString VersionLine();

// Bold Arial, 16 pixels from the top of its tallest letter to the bottom of its lowest; where Arial is
// missing the font system's metric twin (Liberation Sans) takes its place.
QFont VersionFont();

// Writes the line without a background box, in the painter's pen, right-aligned so that it ends at
// x = 430 with its top at y = 110, clipped to 500 × 300: a longer name grows to the left.
void DrawVersionLine(QPainter& dc);
