#pragma once

#include "platform/DialogTemplate.h"

// Dialog 150, the series calculator of the position sheet's button "Ergebnis".
extern const DialogTemplate kSerienrechnerTemplate;

namespace Serienrechner {
constexpr int IDD = 150;
constexpr int kSerien = 12;
// The field of series n (1 to 12) is IDC_SERIE_1 + n - 1, the refusal beside it IDC_UNGUELTIG_1 + n - 1.
constexpr int IDC_SERIE_1 = 1001;
constexpr int IDC_UNGUELTIG_1 = 1021;
constexpr int IDC_SUMME = 1041;
constexpr int IDC_SERIEN = 1042;
constexpr int IDC_SCHNITT = 1043;
} // namespace Serienrechner
