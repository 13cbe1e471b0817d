#pragma once

#include "platform/DialogTemplate.h"

// A control class of our own that a dialog binds in place of the widget its template would make
// (DDX_Control). It takes over the template's text and style flags; place and tab order the dialog
// gives it.
class CTemplateControl
{
public:
    virtual ~CTemplateControl() = default;
    virtual void ApplyTemplate(const ControlTemplate& control) = 0;
};
