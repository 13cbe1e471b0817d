#pragma once

#include "platform/DialogTemplate.h"

// Dialog 136, the list to delete entries from.
extern const DialogTemplate kDeleteTemplate;

namespace Delete {
constexpr int IDD = 136;
constexpr int IDC_LIST = 1024;
constexpr int IDC_STATUS = 1023;
constexpr int IDC_LOESCHEN = 1022; // the default button: Enter deletes the selected entries
constexpr int IDC_SCHLIESSEN = 2;  // the dialog's Cancel
} // namespace Delete
