#pragma once

#include "platform/DialogTemplate.h"

// Dialog 147, the sheet of one shooting position.
extern const DialogTemplate kDisziplinTemplate;

namespace Disziplin {
constexpr int IDD = 147;
constexpr int IDC_UHRZEIT = 1039;
constexpr int IDC_SCHEIBE = 1060;
constexpr int IDC_WAFFE = 1061;
constexpr int IDC_WAFFEN = 1063; // "…" beside the weapons: the own weapons are managed from here
constexpr int IDC_SCHUSSZAHL = 1040;
constexpr int IDC_STAND = 1048;
constexpr int IDC_MUNITION = 1041;
constexpr int IDC_RINGKORN = 1042;
constexpr int IDC_DIOPTER = 1043;
constexpr int IDC_IRIS = 1044;
constexpr int IDC_FILTER = 1045;
constexpr int IDC_VISIERERHOEHUNG = 1056;
constexpr int IDC_DAUER = 1058;
constexpr int IDC_BRILLENGLAS = 1057;
constexpr int IDC_HANDSTOP = 1046;
constexpr int IDC_RIEMEN = 1047;
constexpr int IDC_BACKEN = 1049;
constexpr int IDC_SCHAFT = 1050;
constexpr int IDC_LAUFGEWICHT = 1052;
constexpr int IDC_HACKENKAPPE = 1053;
constexpr int IDC_ABZUGSGEWICHT = 1054;
constexpr int IDC_DREHMOMENT = 1055;
constexpr int IDC_ERGEBNIS = 1062;
constexpr int IDC_BEMERKUNG = 1059;
constexpr int IDC_ALS_STANDARD = 1033;
constexpr int IDC_VON_STANDARD = 1034;
constexpr int IDC_BEDINGUNGEN = 1031;
constexpr int IDC_SERIENRECHNER = 1032; // the button "Ergebnis"
constexpr int IDC_TREFFERBILD = 1064;   // the shots on the target picture
constexpr int IDC_STATUS = 1065;        // what the shots' values did when the target changed
} // namespace Disziplin
