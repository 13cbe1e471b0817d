#pragma once

#include <functional>

class QWidget;

// F1 in a dialog asks for the help of that dialog by its template number. The dialog layer does not
// know what shows help: the application installs the handler at start, tests install their own.
using HelpHandler = std::function<void(int nTemplateId, QWidget* pFrom)>;

// Replaces the handler; an empty one makes F1 do nothing. Returns the handler that was in force.
HelpHandler SetHelpHandler(HelpHandler handler);

// Hands the request to the installed handler; pFrom is the dialog the user pressed F1 in.
void RequestHelp(int nTemplateId, QWidget* pFrom);
