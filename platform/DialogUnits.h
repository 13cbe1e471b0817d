#pragma once

#include <QFont>
#include <QRect>

// Dialog units scale with the dialog font: four horizontal units are one average character width,
// eight vertical units one character height. So a layout keeps its proportions at any font and DPI.
class CDialogUnits
{
public:
    explicit CDialogUnits(const QFont& font);

    int BaseX() const { return m_nBaseX; }
    int BaseY() const { return m_nBaseY; }

    int ToPixelsX(int units) const { return MulDiv(units, m_nBaseX, 4); }
    int ToPixelsY(int units) const { return MulDiv(units, m_nBaseY, 8); }
    QRect ToPixels(const QRect& units) const;

private:
    // Rounds to the nearest integer, halves away from zero, as MulDiv does.
    static int MulDiv(int number, int numerator, int denominator);

    int m_nBaseX;
    int m_nBaseY;
};
