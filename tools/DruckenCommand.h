#pragma once

struct SCall;

// drucken: one entry printed into a PDF, the pages the program prints.
extern const char* const kDruckenHelp;
int RunDrucken(const SCall& call);
