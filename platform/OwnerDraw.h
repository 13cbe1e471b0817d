#pragma once

#include <QRect>

class QPainter;

// The words of a draw request for a control its owner paints: owner-drawn buttons and list rows.

// What a draw request asks for.
constexpr unsigned ODA_DRAWENTIRE = 0x1;
constexpr unsigned ODA_SELECT = 0x2;
constexpr unsigned ODA_FOCUS = 0x4;
// The control's state at that request.
constexpr unsigned ODS_SELECTED = 0x1;
constexpr unsigned ODS_DISABLED = 0x4;
constexpr unsigned ODS_FOCUS = 0x10;

struct DRAWITEMSTRUCT
{
    int CtlID;
    unsigned itemAction; // ODA_...
    unsigned itemState;  // ODS_...
    QPainter* pDC;       // paints on the control, in its own pixels
    QRect rcItem;        // the whole control, or the row
};
