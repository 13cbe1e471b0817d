#pragma once

#include <QString>

class CDialog;
class QWidget;

// One pass of data between a dialog's members and its controls: into the controls when
// m_bSaveAndValidate is false, back into the members (with validation) when it is true.
class CDataExchange
{
public:
    // Thrown by Fail() to end the pass; CDialog::UpdateData catches it.
    struct Failure
    {
    };

    CDataExchange(CDialog* dialog, bool bSaveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(bSaveAndValidate)
    {
    }

    // Puts the focus back on the control that was refused and ends the pass.
    [[noreturn]] void Fail();

    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
    int m_idLastControl = 0;
};

// Binds a control object of the dialog's own to the template's control id (once).
void DDX_Control(CDataExchange* pDX, int id, QWidget& control);
void DDX_Text(CDataExchange* pDX, int id, QString& value);
// Refuses a text that is not a whole decimal integer (blanks around it and a sign allowed, but not on a
// zero) with "Please enter an integer.".
void DDX_Text(CDataExchange* pDX, int id, int& value);
// Refuses a value outside [min, max] with "Please enter an integer between min and max.".
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
// Into the controls: the control of the last exchange takes no more than nChars characters of input; a
// longer text it already holds stays whole. Back into the members: a longer text is refused with
// "Enter no more than nChars characters.".
void DDV_MaxChars(CDataExchange* pDX, const QString& value, int nChars);
// The chosen line of a drop-down list, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
