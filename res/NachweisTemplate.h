#pragma once

#include "platform/DialogTemplate.h"

// Dialog 161, the proof of regular training for the weapons authority.
extern const DialogTemplate kNachweisTemplate;

namespace Nachweis {
constexpr int IDD = 161;
constexpr int IDC_REGEL = 1001;
constexpr int IDC_STICHTAG = 1002;
constexpr int IDC_NAME = 1003;
constexpr int IDC_VEREIN = 1004;
constexpr int IDC_MITGLIEDSNUMMER = 1005;
// One check box per line of the [Waffe] list, IDC_WAFFE + the item number (1 to 6).
constexpr int IDC_WAFFE = 1010;
constexpr int kWaffen = 6;
constexpr int IDC_URTEIL = 1020;     // the verdict with the months or quarters without a training
constexpr int IDC_ZEITRAEUME = 1021; // the trainings per month or quarter
constexpr int IDC_DRUCKEN = 1022;
constexpr int IDC_ART = 1023;         // all permit-bound weapons, handguns or long guns
constexpr int IDC_EINZELN = 1024;     // several entries on one day count each
constexpr int IDC_ERGEBNIS = 1025;    // the verdict word for the kind chosen
constexpr int IDC_URTEIL_LANG = 1026; // beside IDC_URTEIL, the long guns' verdict when both kinds trained
constexpr int IDC_REGELTEXT = 1027;   // the chosen rule in full words, below the list
constexpr int IDC_SCHLIESSEN = 2;     // the dialog's Cancel
} // namespace Nachweis
