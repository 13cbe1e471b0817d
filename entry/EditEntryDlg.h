#pragma once

#include "entry/EntryFormDlg.h"

#include <QString>

// One stored entry with its three sheets, to change. The dialog itself never touches the log book:
// the index dialog loads it, runs it and writes back what it holds after "&Speichern".
class CEditEntryDlg : public CEntryFormDlg
{
    Q_OBJECT

public:
    explicit CEditEntryDlg(QWidget* parent = nullptr);
    ~CEditEntryDlg() override;

    bool DestroyWindow() override;

    // Before the dialog opens.
    void SetDate(const COleDateTime& datum);
    // After it has closed: the date as the field kept it while the user typed.
    COleDateTime GetDate() const;
    void SetPrio(long nPrio) { m_nPrio = int(nPrio); }
    long GetPrio() const { return m_nPrio; }

    // The eight texts; the fields take no more than 255 characters of input.
    QString m_strVeranstaltung;
    QString m_strAnlage;
    QString m_strDisziplin;
    QString m_strBemerkung;
    QString m_strKoerpergewicht;
    QString m_strResultate;
    QString m_strDistanz;
    QString m_strSchussrichtung;
    // The chosen line of the priority list: 0 for "1" up to 4 for "5"; another value selects nothing
    // and is kept unless the user chooses.
    int m_nPrio = 0;

protected:
    void BindMessages() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // A priority the list does not show is printed as it is stored.
    int PrintedPrio() const override;

private:
    void OnChangeField();
    void OnSelchangePrio();
};
