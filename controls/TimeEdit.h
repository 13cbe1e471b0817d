#pragma once

#include "controls/MaskEdit.h"

// The time field: two digits of hours (00-23) and two of minutes, separated by a colon. It also
// holds durations, which therefore end at 23:59.
class CTimeEdit : public CMaskEdit
{
    Q_OBJECT

public:
    explicit CTimeEdit(QWidget* parent = nullptr);

    // Puts the value's time of day into the field as "%H:%M" (zero, null and invalid values as
    // "00:00"): kept and shown alike, caret at the start, nothing left to undo.
    void SetTimeValue(const COleDateTime& value);
    QString GetTimeText() const;
    // The field's text read as a time on the base date 30.12.1899.
    COleDateTime GetTimeValue() const;
};
