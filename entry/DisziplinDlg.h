#pragma once

#include "controls/TimeEdit.h"
#include "dao/OleDateTime.h"
#include "logbook/SheetShots.h"
#include "logbook/Targets.h"
#include "logbook/Weapons.h"
#include "platform/Dialog.h"

#include <QComboBox>
#include <QList>
#include <QString>

class CRSDisziplin;

// The sheet of one shooting position. It works on a copy: LoadSheet before it opens, StoreSheet only
// after it was confirmed with OK, so a cancelled sheet never reaches its entry.
class CDisziplinDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CDisziplinDlg(QWidget* parent = nullptr);
    ~CDisziplinDlg() override;

    bool DestroyWindow() override;

    // The caption the dialog shows, such as " Kimmwerk Zielheft - Disziplin Liegend".
    void SetTitle(const QString& strTitle);
    // Every value of the sheet but its [ID], its series included.
    void LoadSheet(const CRSDisziplin& sheet);
    void StoreSheet(CRSDisziplin& sheet) const;

    // The six ratings of the conditions dialog, which reads and writes them here.
    long m_nWetter = 0;
    long m_nBewoelkung = 0;
    long m_nWind = 0;
    long m_nBeleuchtung = 0;
    long m_nTemperatur = 0;
    long m_nBefinden = 0;

    long m_nScheibe = 0;
    long m_nWaffe = 0;
    long m_nErgebnis = 0;
    QString m_strTitle;
    COleDateTime m_Uhrzeit;
    COleDateTime m_Dauer;
    CTimeEdit m_edUhrzeit;
    CTimeEdit m_edDauer;
    QComboBox m_cbWaffe;
    QComboBox m_cbScheibe;
    int m_nSchusszahl = 0;
    QString m_strStand;
    QString m_strMunition;
    QString m_strRingkorn;
    QString m_strDiopter;
    QString m_strIris;
    QString m_strFilter;
    QString m_strVisiererhoehung;
    QString m_strBrillenglas;
    QString m_strHandstop;
    QString m_strRiemen;
    QString m_strBacken;
    QString m_strSchaft;
    QString m_strLaufgewicht;
    QString m_strHackenkappe;
    QString m_strAbzugsgewicht;
    QString m_strDrehmoment;
    QString m_strBemerkung;
    QString m_strErgebnis;
    // The series of the series calculator, in tenths; reach the sheet with the dialog's OK only.
    QList<long> m_Serien;
    // The shots of the target picture; like the series, they reach the sheet with the dialog's OK only.
    CSheetShots::SShots m_Schuesse;

protected:
    void BindMessages() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnKillfocusErgebnis();
    void OnBedingungen();
    void OnAlsStandard();
    void OnVonStandard();
    void OnSerienrechner();
    void OnTrefferbild();
    void OnWaffen();

    // Reads the own weapons and targets; on a database error the message shows once and only the fixed
    // lists are offered.
    void ReadOwnItems();
    // Fills the weapon list and selects weapon nNummer as SelectWaffe does.
    void FillWaffen(long nNummer);
    // Selects weapon nNummer by its number; a retired own weapon gets its line for this sheet, and a
    // number no weapon has leaves the list without a choice.
    void SelectWaffe(long nNummer);
    // The number of the weapon the list shows, or nFallback when it shows none.
    long ChosenWaffe(long nFallback) const;
    // The same for the targets: the list filled and a target selected by number; a number from 8 up
    // that no target has stays on OK, any other unknown one becomes -1.
    void FillScheiben(long nNummer);
    void SelectScheibe(long nNummer);
    long ChosenScheibe(long nFallback) const;
    // The position the caption names: 0 "Liegend", 1 "Stehend", 2 "Kniend", -1 for none.
    int Position() const;
    // The shots take their values from their places on the target the list shows, and with counted
    // shots the sheet's result, shot count and series are theirs (the fields then only show them).
    // Returns the number of values that changed.
    int ApplyShotRule();
    void OnScheibeChanged();
    void SetStatus(const QString& text);

    QList<CWeapons::SWeapon> m_ownWeapons;
    QList<CTargets::STarget> m_ownTargets;
};
