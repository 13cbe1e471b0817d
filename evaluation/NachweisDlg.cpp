#include "evaluation/NachweisDlg.h"

#include "analysis/ProofSettings.h"
#include "controls/WindowPlacement.h"
#include "dao/DaoException.h"
#include "logbook/LogbookFile.h"
#include "platform/DatabaseError.h"
#include "platform/PrintPreview.h"
#include "report/ProofReport.h"
#include "res/NachweisTemplate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

using namespace Nachweis;

namespace {

QString Organization()
{
    return QCoreApplication::organizationName();
}

QString Application()
{
    return QCoreApplication::applicationName();
}

} // namespace

CNachweisDlg::CNachweisDlg(QWidget* parent) : CDialog(kNachweisTemplate, parent)
{
}

CNachweisDlg::~CNachweisDlg() = default;

void CNachweisDlg::BindMessages()
{
    OnSelChange(IDC_REGEL, &CNachweisDlg::OnChangeRule);
    OnTextChanged({IDC_STICHTAG}, &CNachweisDlg::OnChangeStichtag);
    OnSelChange(IDC_ART, &CNachweisDlg::OnChangeKind);
    OnClicked(IDC_EINZELN, &CNachweisDlg::OnChangeCounting);
    for (int n = 1; n <= kWaffen; ++n)
        OnClicked(IDC_WAFFE + n, &CNachweisDlg::OnChangeWeapon);
    OnClicked(IDC_DRUCKEN, &CNachweisDlg::OnPrint);
}

bool CNachweisDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kNachweisDlg));

    const CProofSettings settings = CProofSettings::Load(Organization(), Application());
    SetDlgItemText(IDC_NAME, settings.m_strName);
    SetDlgItemText(IDC_VEREIN, settings.m_strVerein);
    SetDlgItemText(IDC_MITGLIEDSNUMMER, settings.m_strMitgliedsnummer);
    const QList<long> weapons = settings.WeaponNumbers();
    for (int n = 1; n <= kWaffen; ++n)
        WeaponBox(n)->setChecked(weapons.contains(n));
    Combo(IDC_REGEL)->setCurrentIndex(CTrainingProof::Erwerb);
    Combo(IDC_ART)->setCurrentIndex(CTrainingProof::AlleWaffen);
    qobject_cast<QCheckBox*>(GetDlgItem(IDC_EINZELN))->setChecked(settings.m_bEinzeln);
    m_rcUrteil = GetDlgItem(IDC_URTEIL)->geometry();
    // Setting the day shows the first verdict.
    SetDlgItemText(IDC_STICHTAG, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    return true;
}

bool CNachweisDlg::DestroyWindow()
{
    SaveSettings();
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kNachweisDlg));
    return CDialog::DestroyWindow();
}

void CNachweisDlg::OnChangeRule()
{
    Recompute();
}

void CNachweisDlg::OnChangeStichtag()
{
    Recompute();
}

void CNachweisDlg::OnChangeKind()
{
    Recompute();
}

void CNachweisDlg::OnChangeCounting()
{
    Recompute();
}

void CNachweisDlg::OnChangeWeapon()
{
    Recompute();
}

void CNachweisDlg::OnPrint()
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Drucken…"), this, &CNachweisDlg::OnPrintPreview);
    menu.addAction(QStringLiteral("Als PDF speichern…"), this, &CNachweisDlg::OnSavePdf);
    QPushButton* button = Button(IDC_DRUCKEN);
    menu.exec(button->mapToGlobal(QPoint(0, button->height())));
}

void CNachweisDlg::OnPrintPreview()
{
    if (!m_bReadable)
        return;
    const CProofReport report = Report();
    ShowPrintPreview(
        this, [&report](QPagedPaintDevice* pDevice) { report.Print(pDevice); }, QPageLayout::Landscape);
}

void CNachweisDlg::OnSavePdf()
{
    if (!m_bReadable)
        return;
    const QString kind = m_result.kind == CTrainingProof::AlleWaffen
                             ? QString()
                             : QStringLiteral("-") + CTrainingProof::KindName(m_result.kind);
    const QString proposal =
        QDir::current().absoluteFilePath(QStringLiteral("Schiessnachweis-%1%2-%3.pdf")
                                             .arg(CTrainingProof::RuleName(m_result.rule), kind,
                                                  m_result.stichtag.toString(QStringLiteral("yyyy-MM-dd"))));
    QFileDialog dialog(this, QStringLiteral("Schießnachweis als PDF speichern"),
                       QFileInfo(proposal).absolutePath(),
                       QStringLiteral("PDF-Dateien (*.pdf);;Alle Dateien (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(QFileInfo(proposal).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SavePdf(dialog.selectedFiles().constFirst());
}

bool CNachweisDlg::SavePdf(const QString& path)
{
    const QFileInfo logbook(CLogbookFile::InWorkingFolder());
    if (QFileInfo(path).exists() && QFileInfo(path).canonicalFilePath() == logbook.canonicalFilePath()) {
        AfxMessageBox(
            QStringLiteral("Die Datei \"%1\" ist das Schießbuch selbst; es bleibt unverändert.").arg(path));
        return false;
    }
    QString error;
    if (!Report().WritePdf(path, error)) {
        AfxMessageBox(error);
        return false;
    }
    return true;
}

void CNachweisDlg::Recompute()
{
    const QDate stichtag = CTrainingProof::ParseDay(GetDlgItemText(IDC_STICHTAG).trimmed());
    const bool bEinzeln = qobject_cast<QCheckBox*>(GetDlgItem(IDC_EINZELN))->isChecked();
    m_bReadable = false;
    m_result = CTrainingProof::SResult();
    m_result.rule = Rule();
    m_result.kind = Kind();
    m_result.bEinzeln = bEinzeln;
    QString verdict;
    QString kurz;
    QString lang;
    if (stichtag.isValid()) {
        try {
            const std::vector<CTrainingProof::SResult> kinds =
                CTrainingProof::ReadKinds(Rule(), stichtag, Weapons(), {}, bEinzeln);
            m_result = kinds[Kind()];
            m_bReadable = true;
            verdict = CTrainingProof::VerdictText(m_result);
            const CTrainingProof::SResult& kurzwaffen = kinds[CTrainingProof::Kurzwaffen];
            const CTrainingProof::SResult& langwaffen = kinds[CTrainingProof::Langwaffen];
            if (kurzwaffen.nTrainings > 0 && langwaffen.nTrainings > 0) {
                kurz = CTrainingProof::KindVerdictText(kurzwaffen);
                lang = CTrainingProof::KindVerdictText(langwaffen);
            }
        } catch (const CDaoException& e) {
            ShowDatabaseError(e);
            verdict = QStringLiteral("Das Schießbuch kann nicht gelesen werden.");
        }
    } else {
        verdict = QStringLiteral("Bitte den Stichtag als TT.MM.JJJJ eingeben, etwa %1.")
                      .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    }
    SetDlgItemText(IDC_REGELTEXT, CTrainingProof::RuleSummary(Rule()));
    SetDlgItemText(IDC_ERGEBNIS, m_bReadable ? QStringLiteral("Ergebnis für %1: %2")
                                                   .arg(CTrainingProof::KindName(m_result.kind),
                                                        CTrainingProof::VerdictWord(m_result))
                                             : QStringLiteral("Ergebnis:"));
    ShowVerdicts(verdict, kurz, lang);
    QStringList periods;
    for (const CTrainingProof::SPeriod& period : m_result.periods)
        periods << CTrainingProof::PeriodLine(m_result.rule, period);
    SetDlgItemText(IDC_ZEITRAEUME, periods.join(u'\n'));
    Button(IDC_DRUCKEN)->setEnabled(m_bReadable);
}

void CNachweisDlg::ShowVerdicts(const QString& whole, const QString& kurz, const QString& lang)
{
    QWidget* left = GetDlgItem(IDC_URTEIL);
    QWidget* right = GetDlgItem(IDC_URTEIL_LANG);
    const bool bBoth = !kurz.isEmpty() && !lang.isEmpty();
    if (bBoth) {
        // The left pane takes the right one's width, so the two halves match the template's gap.
        left->setGeometry(QRect(m_rcUrteil.topLeft(), QSize(right->width(), m_rcUrteil.height())));
        SetDlgItemText(IDC_URTEIL, kurz);
        SetDlgItemText(IDC_URTEIL_LANG, lang);
    } else {
        left->setGeometry(m_rcUrteil);
        SetDlgItemText(IDC_URTEIL, whole);
        SetDlgItemText(IDC_URTEIL_LANG, QString());
    }
    right->setVisible(bBoth);
}

CTrainingProof::Rule CNachweisDlg::Rule() const
{
    return Combo(IDC_REGEL)->currentIndex() == 1 ? CTrainingProof::Besitz : CTrainingProof::Erwerb;
}

CTrainingProof::Kind CNachweisDlg::Kind() const
{
    // The list's lines are in the order of the kinds.
    const int nIndex = Combo(IDC_ART)->currentIndex();
    return nIndex == CTrainingProof::Kurzwaffen   ? CTrainingProof::Kurzwaffen
           : nIndex == CTrainingProof::Langwaffen ? CTrainingProof::Langwaffen
                                                  : CTrainingProof::AlleWaffen;
}

QCheckBox* CNachweisDlg::WeaponBox(int n) const
{
    return qobject_cast<QCheckBox*>(GetDlgItem(IDC_WAFFE + n));
}

QList<long> CNachweisDlg::Weapons() const
{
    QList<long> weapons;
    for (int n = 1; n <= kWaffen; ++n) {
        if (WeaponBox(n)->isChecked())
            weapons << n;
    }
    return weapons;
}

CProofReport CNachweisDlg::Report() const
{
    CProofReport report;
    report.m_strName = GetDlgItemText(IDC_NAME).trimmed();
    report.m_strVerein = GetDlgItemText(IDC_VEREIN).trimmed();
    report.m_strMitgliedsnummer = GetDlgItemText(IDC_MITGLIEDSNUMMER).trimmed();
    report.m_result = m_result;
    return report;
}

void CNachweisDlg::SaveSettings() const
{
    CProofSettings settings;
    settings.m_strName = GetDlgItemText(IDC_NAME).trimmed();
    settings.m_strVerein = GetDlgItemText(IDC_VEREIN).trimmed();
    settings.m_strMitgliedsnummer = GetDlgItemText(IDC_MITGLIEDSNUMMER).trimmed();
    settings.SetWeaponNumbers(Weapons());
    settings.m_bEinzeln = qobject_cast<QCheckBox*>(GetDlgItem(IDC_EINZELN))->isChecked();
    // A setting that cannot be stored costs the user only the typing next time; no message for it.
    settings.Save(Organization(), Application());
}
