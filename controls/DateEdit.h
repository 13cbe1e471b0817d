#pragma once

#include "controls/MaskEdit.h"

// The date field: two digits of day, two of month and four of year, separated by points.
class CDateEdit : public CMaskEdit
{
    Q_OBJECT

public:
    explicit CDateEdit(QWidget* parent = nullptr);

    // Puts the value into the field as "%d.%m.%Y" (zero, null and invalid values as "01.01.1998"):
    // kept and shown alike, caret at the start, nothing left to undo.
    void SetDateValue(const COleDateTime& value);
    QString GetDateText() const;
    // The field's text read as a date; status invalid when it is none (such as 39.03.2001).
    COleDateTime GetDateValue() const;
    // The text the field shows read as a date. It is the same text as GetDateText's; kept for the
    // dialogs that read the window when saving.
    COleDateTime ReadDateFromWindow() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    // The line edit paints its surface and text; the field then draws the desktop's sunken edit frame
    // around it.
    virtual void OnPaint(QPaintEvent* pEvent);
    void initStyleOption(QStyleOptionFrame* pOption) const override;

private:
    bool m_bPaintingSurface = false;
};
