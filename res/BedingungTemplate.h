#pragma once

#include "platform/DialogTemplate.h"

// Dialog 149, the conditions of one shooting position.
extern const DialogTemplate kBedingungTemplate;

namespace Bedingung {
constexpr int IDD = 149;
constexpr int IDC_WETTER = 1048;
constexpr int IDC_BEWOELKUNG = 1049;
constexpr int IDC_WIND = 1050;
constexpr int IDC_BELEUCHTUNG = 1051;
constexpr int IDC_TEMPERATUR = 1055;
constexpr int IDC_BEFINDEN = 1054;
} // namespace Bedingung
