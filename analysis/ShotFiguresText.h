#pragma once

#include "analysis/ShotFigures.h"

#include <QList>
#include <QString>

// The figures of a group of shots as the shooter reads them, the same on the screen and on paper:
// values with a decimal comma, lengths in millimetres.
class CShotFiguresText
{
public:
    struct SLine
    {
        QString strLabel; // "Zehner:"
        QString strValue; // "6"
    };

    // A value in tenths as the target counts it: "10,4" on a decimal target, "10" (whole rings, the
    // tenths without their last digit) on another.
    static QString Value(long nTenths, bool bDecimal);
    // A total: tenths and whole rings on a decimal target ("104,3 (100 Ringe)"), rings on another.
    static QString Total(const CShotFigures::STally& tally, bool bDecimal);
    // "2,3 mm".
    static QString Millimetres(double dMillimetres);

    // The lines of the figures: result, shots, tens, inner tens where known, and with positions the
    // mean point of impact, the group size and the mean radius. The series are left to a grid.
    static QList<SLine> Lines(const CShotFigures::SResult& result, bool bDecimal);
};
