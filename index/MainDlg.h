#pragma once

#include "controls/EntryListRows.h"
#include "controls/OwnerDrawListCtrl.h"
#include "logbook/CompleteSet.h"
#include "platform/Dialog.h"

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <vector>

class CEntryListMenu;
class CEvaluationWnd;

// The index dialog: the program's main window. Its list is always a fresh copy of the query over the
// log book, refilled on every sort, search and change. The window can be made larger than its template,
// and the list grows with it; the template's size is its smallest, unless the screen is smaller.
class CMainDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CMainDlg(QWidget* parent = nullptr);
    ~CMainDlg() override;

    bool DestroyWindow() override;

    // Refills the list with the current filter and sort.
    void FillList();
    // Sorts by a column's sort text, descending first, ascending when the same text comes again.
    void SortBy(const QString& strSort);
    // Sets the search filter and refills; the sort stays.
    void SetFilter(const QString& strFilter);

    // The entry list; the entry operations read the selected row's key from column 0.
    COwnerDrawListCtrl m_List;

private:
    // The sort text of the last descending sort, empty after an ascending one.
    QString m_strLastSort;
    QIcon m_hIcon;
    QList<QPixmap> m_ImageListLarge;
    QList<QPixmap> m_ImageListSmall;
    // The list's context menu: export and backup.
    CEntryListMenu* m_pListMenu = nullptr;
    // The window "Auswertung" once opened; it lives as long as this dialog.
    CEvaluationWnd* m_pEvaluation = nullptr;

public:
    // The dialog's record set over the entries: its filter is the search, its sort the list's order.
    CCompleteSet m_Set;

private:
    // The list's rows, read by their keys as the list shows them, with a record set of their own, so
    // m_Set stays free for the entry dialogs while the list paints beneath them.
    CEntryListRows m_Rows;

protected:
    void BindMessages() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void OnColumnClick(int nColumn);
    void OnDblclkList();
    void OnDeleteEntries();
    void OnNewEntry();
    void OnEditEntry();
    void OnSearch();
    void OnClearSearch();
    void OnInfo();
    void OnPrintForm();
    void OnEvaluate();
    // The list's context menu on an entry.
    void OnEditFromMenu(int nItem);
    void OnPrintFromMenu(int nItem);
    void OnDeleteFromMenu(int nItem);

    // Shows the sort in the list's header.
    void ShowSortIndicator();
    // After a search that found nothing: the hint that a text without a pattern character must match
    // the whole field, or nothing when every text has one.
    QString NothingFoundHint() const;

    // A column's width in pixels for the dialog's font.
    int ColumnWidth(int nDesignWidth) const;
    // Widens "Nr." so that the longest key of the list fits uncut.
    void FitKeyColumn();
    // Draws the two pictures in the colours of the current palette.
    void ColourPictures();
    void SavePlacement();
    void RestorePlacement();
    // The list takes what the window has beyond the template's size, right and down; every other
    // control keeps its place and size.
    void Layout();
};
