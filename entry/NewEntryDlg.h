#pragma once

#include "entry/EntryFormDlg.h"
#include "logbook/CompleteSet.h"

// The form for new entries. It stays open after each save and is emptied for the next entry, so one
// opening can store several; priority, sheets and total carry over to the next entry.
class CNewEntryDlg : public CEntryFormDlg
{
    Q_OBJECT

public:
    explicit CNewEntryDlg(QWidget* parent = nullptr);
    ~CNewEntryDlg() override;

    bool DestroyWindow() override;

    // Gives the date field today's date.
    void SetToday();

    // Whether at least one entry was stored; the index dialog refills its list then.
    bool m_bSaved = false;
    // The dialog's own record set over the entries, open only during a save.
    CCompleteSet m_Set;

protected:
    void BindMessages() override;
    bool OnInitDialog() override;

private:
    void OnSave();
    void OnClearFields();
    void OnChangeField();
};
