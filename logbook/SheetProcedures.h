#pragma once

#include <QString>

class CRSDisziplin;

// The three procedures over an entry's position sheets. Each takes a CRSDisziplin of the caller's
// (opened here if it is not open yet) and throws a CDaoException on a database error. The writes of
// one call run in one transaction on the workspace; when the caller has begun one (CDaoTransaction
// around the entry row and its sheets), they become part of it, so the entry lands whole or not at all.
// The series and shots of each sheet (CRSDisziplin::m_Serien and m_Schuesse, rows of [Serien] and
// [Schuesse]) are read, written and deleted with their sheet in the same transaction.

// The criteria that find sheet nPosition (0 "Liegend", 1 "Stehend", 2 "Kniend") of entry nEntryId:
// "[ID] = " followed by the sheet's key (CSheetKey; "[ID] = 121" for entry 12, 1). Throws CDaoException
// for an entry that cannot carry sheets.
QString SheetKeyCriteria(long nEntryId, int nPosition);

// Whether entry nEntryId can carry sheets (CSheetKey::Fits): it is not negative and its keys
// nEntryId × 10 + 0…2 fit a signed 32-bit number.
bool CanCarrySheets(long nEntryId);

// Writes the three sheets of the entry, each into its row if present (also one left from an earlier
// entry with the same number), or into a new row; the [ID] of each row is its key. The series and shots
// of each sheet replace those kept before; a log book without [Serien] or [Schuesse] gains the table
// only for a sheet with series or shots. An
// entry that cannot carry sheets is refused before anything is written.
void StoreSheets(CRSDisziplin& rsTable, long nEntryId, const CRSDisziplin& rsLiegend,
                 const CRSDisziplin& rsStehend, const CRSDisziplin& rsKniend);

// Reads the three sheets of the entry with their series and shots; a sheet without its row gets the initial
// values.
void LoadSheets(CRSDisziplin& rsTable, long nEntryId, CRSDisziplin& rsLiegend, CRSDisziplin& rsStehend,
                CRSDisziplin& rsKniend);

// Deletes whichever of the entry's three sheet rows are present, and their series.
void DeleteSheets(CRSDisziplin& rsTable, long nEntryId);
