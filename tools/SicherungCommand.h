#pragma once

struct SCall;

// sicherung: a checked backup copy of the log book, also while the program writes to it.
extern const char* const kSicherungHelp;
int RunSicherung(const SCall& call);
