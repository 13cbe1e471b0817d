#pragma once

#include <QString>

class CMainDlg;
class COwnerDrawListCtrl;

// The user's hand on the index dialog, for the benchmarks that time it until the rows are there.
namespace IndexDriver {

// The rows are there when the list has painted what it shows.
void PaintRows(CMainDlg& dlg);
// A left click in the middle of a header section, as the user does it.
void ClickHeader(COwnerDrawListCtrl& list, int nCol);
// Types text into the search field nFieldId and presses "Starte Suche"; false when the mask lacks one
// of them.
bool Search(CMainDlg& dlg, int nFieldId, const QString& text);

} // namespace IndexDriver
