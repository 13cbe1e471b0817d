#pragma once

struct SCall;

// zurueckspielen: a checked backup put back in place of the log book.
extern const char* const kZurueckspielenHelp;
int RunZurueckspielen(const SCall& call);
