#pragma once

#include "platform/DialogTemplate.h"

// Dialog 173, the shots of one sheet on its target picture, placed with the mouse or typed.
extern const DialogTemplate kTrefferbildTemplate;

namespace Trefferbild {
constexpr int IDD = 173;
constexpr int IDC_BILD = 1201; // the target picture (CTargetView)
constexpr int IDC_HINWEIS = 1202;
constexpr int IDC_WERT = 1203; // a value typed and confirmed with Enter becomes a shot
constexpr int IDC_EINFUEGEN = 1204;
constexpr int IDC_PROBE = 1205;
constexpr int IDC_SERIENLAENGE = 1206; // "10 Schuss" or "5 Schuss"
constexpr int IDC_LISTE = 1207;
constexpr int IDC_LOESCHEN = 1208;
constexpr int IDC_SERIEN = 1211; // the total of each series
constexpr int IDC_ZAHLEN = 1212; // the figures of the shots, one to a line
} // namespace Trefferbild
