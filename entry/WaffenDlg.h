#pragma once

#include "controls/OwnerDrawListCtrl.h"
#include "logbook/Targets.h"
#include "logbook/Weapons.h"
#include "platform/Dialog.h"

#include <QList>

class QTabBar;

// The shooter's own weapons and own targets, each on its tab: add, change, retire or bring back, and
// delete one that no sheet uses. Every change is written at once, one transaction each; the list is read
// again afterwards and keeps the item just changed selected. The targets' tab also makes the ISSF target
// of 25 m precision and 50 m pistol, which the fixed list lacks, an own target with one press.
class CWaffenDlg : public CDialog
{
    Q_OBJECT

public:
    enum ETab { WaffenTab = 0, ScheibenTab = 1 };

    explicit CWaffenDlg(QWidget* parent = nullptr);
    ~CWaffenDlg() override;

    bool DestroyWindow() override;

    // Reads the weapons again and selects the one numbered nSelect, if it is there.
    void FillList(long nSelect);
    // The same for the targets.
    void FillTargets(long nSelect);

    QTabBar* Tabs() const { return m_pTabs; }

    COwnerDrawListCtrl m_List;
    COwnerDrawListCtrl m_TargetList;

protected:
    void BindMessages() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnNeu();
    void OnAendern();
    void OnAusmustern();
    void OnLoeschen();
    void OnPistole();
    void OnSelectionChanged();
    void OnTabChanged(int nTab);

    bool ShowsTargets() const;
    // The weapon or target of the selected row of its list, nullptr without one.
    const CWeapons::SWeapon* Selected() const;
    const CTargets::STarget* SelectedTarget() const;
    // A column's width in pixels for the dialog's font.
    int ColumnWidth(int nDesignWidth) const;

    // The weapons and targets in the order of their lists' rows.
    QList<CWeapons::SWeapon> m_weapons;
    QList<CTargets::STarget> m_targets;
    QTabBar* m_pTabs = nullptr;
};
