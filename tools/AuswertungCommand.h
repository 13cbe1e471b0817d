#pragma once

struct SCall;

// auswertung: the figures of the window "Auswertung", one row per Disziplin.
extern const char* const kAuswertungHelp;
int RunAuswertung(const SCall& call);
