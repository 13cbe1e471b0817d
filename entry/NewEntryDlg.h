#pragma once

#include "controls/DateEdit.h"
#include "data/CompleteSet.h"
#include "data/RSDisziplin.h"
#include "platform/Dialog.h"

#include <QComboBox>

// The form for new entries. It stays open after each save and is emptied for the next entry, so one
// opening can store several; priority, sheets and total carry over to the next entry.
class CNewEntryDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CNewEntryDlg(QWidget* parent = nullptr);
    ~CNewEntryDlg() override;

    bool DestroyWindow() override;

    // Gives the date field today's date.
    void SetToday();

    // The priority list, the template's own drop-down list.
    QComboBox* m_cbPrio = nullptr;
    CDateEdit m_edDatum;
    // The total of the three sheets in tenths of a ring, as shown under "Ergebnis".
    long m_nErgebnis = 0;
    // The sheets of the entry being typed; value holders, never opened.
    CRSDisziplin m_rsLiegend;
    CRSDisziplin m_rsStehend;
    CRSDisziplin m_rsKniend;
    // Whether at least one entry was stored; the index dialog refills its list then.
    bool m_bSaved = false;
    // The dialog's own record set over the entries, open only during a save.
    CCompleteSet m_Set;

protected:
    void BindMessages() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnSave();
    void OnClearFields();
    void OnChangeField();
    void OnLiegend();
    void OnStehend();
    void OnKniend();
    void OnPrint();

    // Opens the position dialog on a copy of sheet; only OK brings the copy back.
    void EditSheet(CRSDisziplin& sheet, const QString& strTitle);
    void UpdateTotal();
};
