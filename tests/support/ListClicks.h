#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <initializer_list>

class COwnerDrawListCtrl;

// What a user does with an entry list and reads from it, for the tests of every dialog that shows one.

// The texts of one column, top to bottom.
QStringList ColumnTexts(const COwnerDrawListCtrl& list, int nCol);
// The keys as the column "Nr." shows them, for comparing with ColumnTexts(list, 0).
QStringList Ids(std::initializer_list<int> ids);

// A left click in the middle of a column's header.
void ClickHeader(COwnerDrawListCtrl& list, int nCol);
// A click on a row, away from its icon; with Ctrl it adds the row to the selection.
void ClickRow(COwnerDrawListCtrl& list, int nItem, Qt::KeyboardModifiers modifiers = {});
void DoubleClickRow(COwnerDrawListCtrl& list, int nItem);
