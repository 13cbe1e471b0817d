#pragma once

#include "platform/DialogTemplate.h"

// Dialog 170, the lists of the shooter's own weapons and own targets, one shown at a time.
extern const DialogTemplate kWaffenTemplate;

namespace Waffen {
constexpr int IDD = 170;
constexpr int IDC_LIST = 1101;
constexpr int IDC_NEU = 1102;
constexpr int IDC_AENDERN = 1103; // the default button: Enter on a row changes its weapon or target
constexpr int IDC_AUSMUSTERN = 1104;
constexpr int IDC_LOESCHEN = 1105;
constexpr int IDC_SCHEIBEN_LIST = 1106; // in the place of IDC_LIST, shown on the tab "Scheiben"
// On the tab "Scheiben" only: makes the ISSF target of 25 m precision and 50 m pistol an own target.
constexpr int IDC_PISTOLE = 1107;
constexpr int IDC_SCHLIESSEN = 2; // the dialog's Cancel
// The tab bar above the lists, which the dialog makes itself.
constexpr int kTabTop = 4;
constexpr int kTabHeight = 16;
} // namespace Waffen
