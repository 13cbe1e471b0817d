#pragma once

#include "controls/EntryListRows.h"
#include "controls/OwnerDrawListCtrl.h"
#include "logbook/CompleteSet.h"
#include "platform/Dialog.h"

#include <QList>
#include <QPixmap>
#include <QString>

// The list of all entries to delete from. Several rows can be selected; one press of the default button
// deletes each of them with its position sheets, and the dialog stays open with the rest. The opener
// reads m_bDeleted afterwards to know whether its own list is out of date.
class CDeleteDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CDeleteDlg(QWidget* parent = nullptr);
    ~CDeleteDlg() override;

    // Refills the list from the whole table in the current order.
    void FillList();
    // Sorts by a column's sort text, descending first, ascending when the same text comes again.
    void SortBy(const QString& strSort);

    COwnerDrawListCtrl m_List;

    // Deletes the entry with key strKey of set (open) and its sheets in one transaction; false when
    // the entry row was not there (its sheets are deleted all the same). Throws CDaoException.
    static bool DeleteEntry(CCompleteSet& set, CRSDisziplin& rsDisziplin, const QString& strKey);
    // The question before one entry is deleted, by its date and Veranstaltung as a list shows them.
    static QString OneEntryQuestion(const QString& strDatum, const QString& strVeranstaltung);

private:
    // The sort text of the last descending sort, empty after an ascending one.
    QString m_strLastSort;

public:
    // Set by every entry that was deleted while the dialog was open; it never goes back.
    bool m_bDeleted = false;

private:
    CCompleteSet m_Set;
    // The list's rows, read by their keys as the list shows them.
    CEntryListRows m_Rows;
    QList<QPixmap> m_ImageListSmall;
    QList<QPixmap> m_ImageListLarge;

protected:
    void BindMessages() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnColumnClick(int nColumn);
    void OnListClick();
    void OnDeleteSelected();

    // The question before a press deletes: the number of selected entries, or date and Veranstaltung
    // of the one.
    QString DeleteQuestion() const;
    // A column's width in pixels for the dialog's font.
    int ColumnWidth(int nDesignWidth) const;
};
