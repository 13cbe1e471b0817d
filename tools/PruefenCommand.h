#pragma once

struct SCall;

// pruefen: the log book checked for damage and for what does not fit together.
extern const char* const kPruefenHelp;
int RunPruefen(const SCall& call);
