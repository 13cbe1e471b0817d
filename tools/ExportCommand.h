#pragma once

struct SCall;

// export: the entries with their three sheets, or their shots, as CSV or JSON for spreadsheets and
// other programs.
extern const char* const kExportHelp;
int RunExport(const SCall& call);
