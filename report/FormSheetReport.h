#pragma once

#include <QString>

class QPagedPaintDevice;

// A blank training form to take to the range and fill in by hand: the entry's header fields, and for
// each position its sheet's fields, a grid of series, the conditions to tick, the remark and the
// range officer's signature. One page per position, so each block has room for handwriting.
class CFormSheetReport
{
public:
    QString Html() const;
    // Lays the form out on the device's pages and paints it; returns the number of pages.
    int Print(QPagedPaintDevice* pDevice) const;

    // Shot cells per series row, series per position.
    static constexpr int s_nShotsPerSeries = 10;
    static constexpr int s_nSeries = 6;
};
