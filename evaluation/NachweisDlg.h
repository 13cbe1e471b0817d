#pragma once

#include "analysis/TrainingProof.h"
#include "platform/Dialog.h"

#include <QString>

class QCheckBox;
class CProofReport;

// "Schießnachweis": whether the log book proves regular training with permit-bound guns for the
// weapons authority, under the rule for buying (Erwerb) or for keeping (Besitz) a gun. The verdict and
// the months or quarters without a training follow every change of the rule, the reference day or a
// weapon at once. "Drucken / PDF…" prints the proof or saves it as a PDF file. Name, club, membership
// number and the permit-bound weapons are kept in the settings for the next time.
class CNachweisDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CNachweisDlg(QWidget* parent = nullptr);
    ~CNachweisDlg() override;

    // The verdict as the dialog shows it now.
    const CTrainingProof::SResult& Result() const { return m_result; }

    // Writes the proof the dialog shows as a PDF file; false after a message when it cannot.
    bool SavePdf(const QString& path);

protected:
    void BindMessages() override;
    bool OnInitDialog() override;
    bool DestroyWindow() override;

private:
    void OnChangeRule();
    void OnChangeStichtag();
    void OnChangeWeapon();
    void OnPrint();
    void OnPrintPreview();
    void OnSavePdf();

    // Reads the log book again and shows the verdict for the rule, the day and the weapons chosen now.
    void Recompute();
    CTrainingProof::Rule Rule() const;
    QCheckBox* WeaponBox(int n) const;
    QList<long> Weapons() const;
    QStringList WeaponNames() const;
    CProofReport Report() const;
    void SaveSettings() const;

    CTrainingProof::SResult m_result;
    bool m_bReadable = false; // whether m_result comes from a log book read without an error
};
