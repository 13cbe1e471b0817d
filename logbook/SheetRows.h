#pragma once

struct sqlite3;

// What the tables kept beside a sheet ([Serien], [Schuesse]) share: rows keyed by the sheet's [ID] in a
// column [Blatt], in a table an older log book may lack.
class CSheetRows
{
public:
    // Removes the rows of the three sheets of entry nEntryId from table, in a transaction on the shared
    // workspace (the caller's, when one is open). Throws CDaoException.
    static void DeleteEntry(const char* table, long nEntryId);
};
