#include "entry/NewEntryDlg.h"

#include "controls/WindowPlacement.h"
#include "data/DaoException.h"
#include "data/DaoTransaction.h"
#include "data/Score.h"
#include "data/SheetProcedures.h"
#include "entry/DisziplinDlg.h"
#include "platform/DataExchange.h"
#include "platform/DatabaseError.h"
#include "platform/PrintPreview.h"
#include "report/EntryReport.h"
#include "res/NewEntryTemplate.h"

#include <QDate>

using namespace NewEntry;

CNewEntryDlg::CNewEntryDlg(QWidget* parent) : CDialog(kNewEntryTemplate, parent)
{
}

CNewEntryDlg::~CNewEntryDlg() = default;

void CNewEntryDlg::SetToday()
{
    const QDate today = QDate::currentDate();
    m_edDatum.SetDateValue(COleDateTime(today.year(), today.month(), today.day(), 0, 0, 0));
}

void CNewEntryDlg::BindMessages()
{
    // The date field takes its place before the table is made, so its changes reach the handler.
    BindControl(IDC_DATUM, m_edDatum);
    m_cbPrio = Combo(IDC_PRIO);

    OnClicked(IDC_SPEICHERN, &CNewEntryDlg::OnSave);
    OnClicked(IDC_EINGABEFELDER_LOESCHEN, &CNewEntryDlg::OnClearFields);
    OnTextChanged({IDC_DATUM, IDC_VERANSTALTUNG, IDC_ANLAGE, IDC_DISZIPLIN, IDC_BEMERKUNG, IDC_RESULTATE,
                   IDC_KOERPERGEWICHT},
                  &CNewEntryDlg::OnChangeField);
    OnClicked(IDC_LIEGEND, &CNewEntryDlg::OnLiegend);
    OnClicked(IDC_STEHEND, &CNewEntryDlg::OnStehend);
    OnClicked(IDC_KNIEND, &CNewEntryDlg::OnKniend);
    OnClicked(IDC_DRUCKEN, &CNewEntryDlg::OnPrint);
}

void CNewEntryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DATUM, m_edDatum);
}

bool CNewEntryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The button that would clear the form is never offered.
    GetDlgItem(IDC_EINGABEFELDER_LOESCHEN)->hide();
    SetDlgItemText(IDC_DATUM, m_edDatum.GetDateText());
    // Writing the date is a change of the field even when it already shows that text: Save is ready.
    OnChangeField();
    m_cbPrio->setCurrentIndex(0);
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kEditDlg));
    return true;
}

bool CNewEntryDlg::DestroyWindow()
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kEditDlg));
    return CDialog::DestroyWindow();
}

void CNewEntryDlg::OnSave()
{
    const QString strVeranstaltung = GetDlgItemText(IDC_VERANSTALTUNG);
    const QString strAnlage = GetDlgItemText(IDC_ANLAGE);
    const QString strDisziplin = GetDlgItemText(IDC_DISZIPLIN);
    const QString strBemerkung = GetDlgItemText(IDC_BEMERKUNG);
    const QString strKoerpergewicht = GetDlgItemText(IDC_KOERPERGEWICHT);
    const QString strResultate = GetDlgItemText(IDC_RESULTATE);
    const QString strDistanz = GetDlgItemText(IDC_DISTANZ);
    const QString strSchussrichtung = GetDlgItemText(IDC_SCHUSSRICHTUNG);

    if (strVeranstaltung.isEmpty()) {
        AfxMessageBox(QStringLiteral("Bitte die \"Veranstaltung\" eingeben"));
        return;
    }
    if (strAnlage.isEmpty()) {
        AfxMessageBox(QStringLiteral("Bitte die \"Anlage\" eingeben"));
        return;
    }
    if (strDisziplin.isEmpty()) {
        AfxMessageBox(QStringLiteral("Bitte die \"Disziplin\" eingeben"));
        return;
    }
    // A date the field cannot read (31.02.2001) would be stored as no date at all.
    const COleDateTime datum = m_edDatum.ReadDateFromWindow();
    if (datum.GetStatus() != COleDateTime::valid) {
        AfxMessageBox(QStringLiteral("Bitte ein gültiges Datum eingeben"));
        m_edDatum.setFocus(Qt::OtherFocusReason);
        return;
    }

    try {
        // The entry and its three sheets land together or not at all, so a second try after a
        // failure stores the entry once.
        CDaoTransaction trans;
        if (!m_Set.IsOpen())
            m_Set.Open();
        m_Set.AddNew();
        m_Set.m_Datum = datum;
        m_Set.m_Veranstaltung = strVeranstaltung;
        m_Set.m_Anlage = strAnlage;
        m_Set.m_Bemerkung = strBemerkung;
        m_Set.m_Disziplin = strDisziplin;
        m_Set.m_Koerpergewicht = strKoerpergewicht;
        m_Set.m_Resultate = strResultate;
        m_Set.m_Distanz = strDistanz;
        m_Set.m_Schussrichtung = strSchussrichtung;
        m_Set.m_Ergebnis = m_nErgebnis;
        m_Set.m_Prio = m_cbPrio->currentIndex();
        m_Set.Update();
        m_Set.SetBookmark(m_Set.GetLastModifiedBookmark());
        const long nEntryId = m_Set.m_ID;

        CRSDisziplin rsDisziplin;
        rsDisziplin.Open();
        StoreSheets(rsDisziplin, nEntryId, m_rsLiegend, m_rsStehend, m_rsKniend);
        rsDisziplin.Close();
        m_Set.Close();
        trans.Commit();
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
        m_Set.Close();
        return;
    }
    m_bSaved = true;
    OnClearFields();
    SetDlgItemText(IDC_STATUS, QStringLiteral("Eintrag in die Datenbank aufgenommen"));
}

void CNewEntryDlg::OnClearFields()
{
    SetToday();
    SetDlgItemText(IDC_DATUM, m_edDatum.GetDateText());
    for (int id : {IDC_VERANSTALTUNG, IDC_ANLAGE, IDC_DISZIPLIN, IDC_KOERPERGEWICHT, IDC_BEMERKUNG,
                   IDC_RESULTATE, IDC_DISTANZ, IDC_SCHUSSRICHTUNG})
        SetDlgItemText(id, QString());
    GetDlgItem(IDC_SPEICHERN)->setEnabled(false);
    SetDlgItemText(IDC_STATUS, QStringLiteral("Dialog zurückgesetzt"));
}

void CNewEntryDlg::OnChangeField()
{
    GetDlgItem(IDC_SPEICHERN)->setEnabled(true);
    SetDlgItemText(IDC_STATUS, QString());
}

void CNewEntryDlg::OnLiegend()
{
    EditSheet(m_rsLiegend, QStringLiteral(" Kimmwerk Zielheft - Disziplin Liegend"));
}

void CNewEntryDlg::OnStehend()
{
    EditSheet(m_rsStehend, QStringLiteral(" Kimmwerk Zielheft - Disziplin Stehend"));
}

void CNewEntryDlg::OnKniend()
{
    EditSheet(m_rsKniend, QStringLiteral(" Kimmwerk Zielheft - Disziplin Kniend"));
}

void CNewEntryDlg::OnPrint()
{
    // What the form shows right now, saved or not; nothing in the form or the log book changes.
    CEntryReport report;
    report.m_strDatum = GetDlgItemText(IDC_DATUM);
    report.m_nPrio = m_cbPrio->currentIndex();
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

void CNewEntryDlg::EditSheet(CRSDisziplin& sheet, const QString& strTitle)
{
    CDisziplinDlg dlg;
    dlg.SetTitle(strTitle);
    dlg.LoadSheet(sheet);
    if (dlg.DoModal() == IDOK) {
        dlg.StoreSheet(sheet);
        UpdateTotal();
    }
}

void CNewEntryDlg::UpdateTotal()
{
    m_nErgebnis = EntryTotal(m_rsLiegend.m_Ergebnis, m_rsStehend.m_Ergebnis, m_rsKniend.m_Ergebnis);
    SetDlgItemText(IDC_ERGEBNIS, FormatScore(m_nErgebnis));
}
