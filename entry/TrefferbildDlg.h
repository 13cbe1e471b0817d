#pragma once

#include "analysis/ShotFigures.h"
#include "analysis/TargetGeometry.h"
#include "controls/OwnerDrawListCtrl.h"
#include "controls/TargetView.h"
#include "logbook/SheetShots.h"
#include "platform/Dialog.h"

#include <QList>
#include <optional>

// The shots of one sheet behind the sheet's button "Trefferbild…": placed on the picture of the
// sheet's target, or typed as values, in series of 10 or 5, with the sheet's figures shown while the
// shooter works. It edits a copy; OK hands back the shots with the result, the shot count and the
// series totals they give, Abbrechen nothing. A target whose dimensions are not known has no picture,
// and its shots are typed.
//
// A shot's series follows from the counted shots before it: with series of 10, shots 1 to 10 are
// series 1, and so on. A sighter ("Probe") counts for nothing and belongs to the series of the next
// counted shot. A shot placed on the picture takes its value from where it hit (in tenths, also on a
// whole-ring target, where it counts its whole rings); a typed value counts as it was typed, and on a
// whole-ring target only whole rings can be typed, so that every figure agrees with the result.
class CTrefferbildDlg : public CDialog
{
    Q_OBJECT

public:
    using SShot = CSheetShots::SShot;
    using SShots = CSheetShots::SShots;

    explicit CTrefferbildDlg(QWidget* parent = nullptr);
    ~CTrefferbildDlg() override;

    bool DestroyWindow() override;

    // Before DoModal: the target's geometry (none when not known) and the sheet's shots.
    void SetTarget(const std::optional<CTargetGeometry::STarget>& target);
    void SetShots(const SShots& shots);
    // The shots as they stand; after OK those the sheet keeps.
    const SShots& GetShots() const { return m_shots; }

    // What the shots give the sheet, valid after OK: the sum of the counted values in tenths, the
    // number of counted shots, and the total of each series in tenths (empty beyond twelve series,
    // which the sheet cannot keep).
    long GetErgebnis() const { return m_nErgebnis; }
    int GetSchusszahl() const { return m_nSchusszahl; }
    QList<long> GetSerien() const { return m_Serien; }

    CTargetView m_View;
    COwnerDrawListCtrl m_List;

protected:
    void BindMessages() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnShotPlaced(int nShot, QPoint position);
    void OnShotMoved(int nShot, QPoint position);
    void OnShotRemoved(int nShot);
    void OnViewSelection(int nShot);
    void OnListSelection();
    void OnWertEingabe();
    void OnEinfuegen();
    void OnSerienlaenge();
    void OnLoeschen();

    // Appends typed values (tenths) as shots, as counted shots or sighters as the switch says; false
    // (after a message) when the sheet cannot take that many.
    bool AddValues(const QList<long>& values);
    // Gives every shot its series from the counted shots before it.
    void Renumber();
    // After every change: the list, the picture and the figures show the shots again.
    void Refresh(int nSelect);
    void FillList();
    void ShowFigures();
    void Select(int nShot);
    // The value a shot has on the picture's target, in tenths.
    long PlacedValue(QPoint position) const;
    CShotFigures::SResult Figures() const;
    // Whether values count in tenths: on a decimal target, and on one without known dimensions.
    bool IsDecimal() const;
    // Puts the controls where the window's size wants them.
    void Layout();

    std::optional<CTargetGeometry::STarget> m_target;
    SShots m_shots;
    long m_nErgebnis = 0;
    int m_nSchusszahl = 0;
    QList<long> m_Serien;
    bool m_bSyncing = false;
};
