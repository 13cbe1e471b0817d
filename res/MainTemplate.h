#pragma once

#include "platform/DialogTemplate.h"

// Dialog 102, the index dialog.
extern const DialogTemplate kMainTemplate;

constexpr int IDD_MAIN = 102;
constexpr int IDC_SUCH_DATUM = 1011;
constexpr int IDC_SUCH_VERANSTALTUNG = 1012;
constexpr int IDC_SUCH_ANLAGE = 1013;
constexpr int IDC_SUCH_DISZIPLIN = 1014;
constexpr int IDC_SUCH_BEMERKUNG = 1015;
constexpr int IDC_AUSWERTUNG = 1016;
constexpr int IDC_SCHLIESSEN = 1; // the dialog's OK
constexpr int IDC_EINTRAG_BEARBEITEN = 1026;
constexpr int IDC_NEUER_EINTRAG = 1005;
constexpr int IDC_EINTRAEGE_LOESCHEN = 1006;
constexpr int IDC_STARTE_SUCHE = 1010;
constexpr int IDC_SUCHMASKE_LOESCHEN = 1008;
constexpr int IDC_LISTE = 1009;
constexpr int IDC_FORMBLATT_DRUCKEN = 1017;
constexpr int IDC_INFO = 1018;

// Pictures and icons of the program. The program icon holds 16, 32, 48 and 256 pixels in one file;
// the list-row icon is drawn at 32 pixels for large and at 16 for small images.
constexpr const char* IDR_ICON_PROGRAM = ":/res/icon128.ico";
constexpr const char* IDR_ICON_LIST = ":/res/icon129.png";
constexpr const char* IDR_ICON_LIST_SMALL = ":/res/icon129-16.png";
constexpr const char* IDR_BITMAP_BRACKET = ":/res/bitmap142.png";
constexpr const char* IDR_BITMAP_SHOOTER = ":/res/bitmap144.png";
