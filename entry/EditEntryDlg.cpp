#include "entry/EditEntryDlg.h"

#include "controls/WindowPlacement.h"
#include "data/Score.h"
#include "entry/DisziplinDlg.h"
#include "platform/DataExchange.h"
#include "platform/PrintPreview.h"
#include "report/EntryReport.h"
#include "res/EditEntryTemplate.h"

using namespace EditEntry;

namespace {

constexpr int s_nMaxText = 255;

} // namespace

CEditEntryDlg::CEditEntryDlg(QWidget* parent) : CDialog(kEditEntryTemplate, parent)
{
}

CEditEntryDlg::~CEditEntryDlg() = default;

void CEditEntryDlg::SetDate(const COleDateTime& datum)
{
    m_edDatum.SetDateValue(datum);
}

COleDateTime CEditEntryDlg::GetDate() const
{
    return m_edDatum.GetDateValue();
}

void CEditEntryDlg::BindMessages()
{
    // The date field takes its place before the table is made, so its changes reach the handler.
    BindControl(IDC_DATUM, m_edDatum);
    m_cbPrio = Combo(IDC_PRIO);

    OnTextChanged({IDC_DATUM, IDC_VERANSTALTUNG, IDC_ANLAGE, IDC_DISZIPLIN, IDC_BEMERKUNG, IDC_RESULTATE,
                   IDC_KOERPERGEWICHT},
                  &CEditEntryDlg::OnChangeField);
    OnSelChange(IDC_PRIO, &CEditEntryDlg::OnSelchangePrio);
    OnClicked(IDC_LIEGEND, &CEditEntryDlg::OnLiegend);
    OnClicked(IDC_STEHEND, &CEditEntryDlg::OnStehend);
    OnClicked(IDC_KNIEND, &CEditEntryDlg::OnKniend);
    OnClicked(IDC_DRUCKEN, &CEditEntryDlg::OnPrint);
}

void CEditEntryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DATUM, m_edDatum);
    DDX_Text(pDX, IDC_VERANSTALTUNG, m_strVeranstaltung);
    DDV_MaxChars(pDX, m_strVeranstaltung, s_nMaxText);
    DDX_Text(pDX, IDC_ANLAGE, m_strAnlage);
    DDV_MaxChars(pDX, m_strAnlage, s_nMaxText);
    DDX_Text(pDX, IDC_DISZIPLIN, m_strDisziplin);
    DDV_MaxChars(pDX, m_strDisziplin, s_nMaxText);
    DDX_Text(pDX, IDC_BEMERKUNG, m_strBemerkung);
    DDV_MaxChars(pDX, m_strBemerkung, s_nMaxText);
    DDX_Text(pDX, IDC_KOERPERGEWICHT, m_strKoerpergewicht);
    DDV_MaxChars(pDX, m_strKoerpergewicht, s_nMaxText);
    DDX_Text(pDX, IDC_RESULTATE, m_strResultate);
    DDV_MaxChars(pDX, m_strResultate, s_nMaxText);
    DDX_Text(pDX, IDC_DISTANZ, m_strDistanz);
    DDV_MaxChars(pDX, m_strDistanz, s_nMaxText);
    DDX_Text(pDX, IDC_SCHUSSRICHTUNG, m_strSchussrichtung);
    DDV_MaxChars(pDX, m_strSchussrichtung, s_nMaxText);
}

bool CEditEntryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The button that would take changes back is never offered.
    GetDlgItem(IDC_AENDERUNGEN_ZURUECKNEHMEN)->hide();
    SetDlgItemText(IDC_DATUM, m_edDatum.GetDateText());
    // Writing the date is a change of the field even when it already shows that text: Save is ready.
    OnChangeField();
    m_cbPrio->setCurrentIndex(m_nPrio >= 0 && m_nPrio < m_cbPrio->count() ? m_nPrio : -1);
    UpdateTotal();
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kEditDlg));
    return true;
}

bool CEditEntryDlg::DestroyWindow()
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kEditDlg));
    return CDialog::DestroyWindow();
}

void CEditEntryDlg::OnOK()
{
    // A date the field cannot read (31.02.2001) would be stored as no date at all.
    if (m_edDatum.GetDateValue().GetStatus() != COleDateTime::valid) {
        AfxMessageBox(QStringLiteral("Bitte ein gültiges Datum eingeben"));
        m_edDatum.setFocus(Qt::OtherFocusReason);
        return;
    }
    CDialog::OnOK();
}

void CEditEntryDlg::OnChangeField()
{
    GetDlgItem(IDC_SPEICHERN)->setEnabled(true);
    SetDlgItemText(IDC_STATUS, QString());
}

void CEditEntryDlg::OnSelchangePrio()
{
    GetDlgItem(IDC_SPEICHERN)->setEnabled(true);
    SetDlgItemText(IDC_STATUS, QString());
    m_nPrio = m_cbPrio->currentIndex();
}

void CEditEntryDlg::OnLiegend()
{
    EditSheet(m_rsLiegend, QStringLiteral(" Kimmwerk Zielheft - Disziplin Liegend"));
}

void CEditEntryDlg::OnStehend()
{
    EditSheet(m_rsStehend, QStringLiteral(" Kimmwerk Zielheft - Disziplin Stehend"));
}

void CEditEntryDlg::OnKniend()
{
    EditSheet(m_rsKniend, QStringLiteral(" Kimmwerk Zielheft - Disziplin Kniend"));
}

void CEditEntryDlg::OnPrint()
{
    // What the form shows right now, saved or not; nothing in the form or the log book changes.
    CEntryReport report;
    report.m_strDatum = GetDlgItemText(IDC_DATUM);
    report.m_nPrio = (m_cbPrio->currentIndex() >= 0 ? m_cbPrio->currentIndex() : m_nPrio);
    report.m_strVeranstaltung = GetDlgItemText(IDC_VERANSTALTUNG);
    report.m_strAnlage = GetDlgItemText(IDC_ANLAGE);
    report.m_strDisziplin = GetDlgItemText(IDC_DISZIPLIN);
    report.m_strKoerpergewicht = GetDlgItemText(IDC_KOERPERGEWICHT);
    report.m_strDistanz = GetDlgItemText(IDC_DISTANZ);
    report.m_strSchussrichtung = GetDlgItemText(IDC_SCHUSSRICHTUNG);
    report.m_strBemerkung = GetDlgItemText(IDC_BEMERKUNG);
    report.m_strResultate = GetDlgItemText(IDC_RESULTATE);
    report.m_nErgebnis = m_nErgebnis;
    report.m_pSheets[0] = &m_rsLiegend;
    report.m_pSheets[1] = &m_rsStehend;
    report.m_pSheets[2] = &m_rsKniend;
    ShowPrintPreview(this, [&report](QPagedPaintDevice* pDevice) { report.Print(pDevice); });
}

void CEditEntryDlg::EditSheet(CRSDisziplin& sheet, const QString& strTitle)
{
    CDisziplinDlg dlg;
    dlg.SetTitle(strTitle);
    dlg.LoadSheet(sheet);
    if (dlg.DoModal() == IDOK) {
        dlg.StoreSheet(sheet);
        UpdateTotal();
    }
}

void CEditEntryDlg::UpdateTotal()
{
    m_nErgebnis = EntryTotal(m_rsLiegend.m_Ergebnis, m_rsStehend.m_Ergebnis, m_rsKniend.m_Ergebnis);
    SetDlgItemText(IDC_ERGEBNIS, FormatScore(m_nErgebnis));
}
