#pragma once

struct sqlite3;

// Registers the Jet meaning of Like and the German text order on a connection:
//   jet_like(value, pattern)  1 when value matches the Like pattern, 0 otherwise (also for NULL)
//   jet_sortkey(text)         a binary key whose byte order is the German text order; NULL stays NULL
//   COLLATE JET_GERMAN        the same order as a collation
// They live on the connection only and never in the schema, so any SQLite tool can read the file.
// Returns an SQLite result code.
int RegisterJetFunctions(sqlite3* db);
