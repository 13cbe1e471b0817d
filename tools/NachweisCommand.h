#pragma once

struct SCall;

// nachweis: the proof of regular training for the weapons authority.
extern const char* const kNachweisHelp;
int RunNachweis(const SCall& call);
