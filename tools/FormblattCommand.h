#pragma once

struct SCall;

// formblatt: the empty training form printed into a PDF.
extern const char* const kFormblattHelp;
int RunFormblatt(const SCall& call);
