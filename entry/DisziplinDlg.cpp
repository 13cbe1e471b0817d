#include "entry/DisziplinDlg.h"

#include "controls/WindowPlacement.h"
#include "data/RSDisziplin.h"
#include "data/Score.h"
#include "entry/BedingungDlg.h"
#include "platform/DataExchange.h"
#include "res/DisziplinTemplate.h"

#include <QApplication>
#include <QFocusEvent>

using namespace Disziplin;

namespace {

const char* const s_positions[] = {"Liegend", "Stehend", "Kniend"};

} // namespace

CDisziplinDlg::CDisziplinDlg(QWidget* parent) : CDialog(kDisziplinTemplate, parent)
{
}

CDisziplinDlg::~CDisziplinDlg() = default;

void CDisziplinDlg::SetTitle(const QString& strTitle)
{
    m_strTitle = strTitle;
}

void CDisziplinDlg::LoadSheet(const CRSDisziplin& sheet)
{
    m_nSchusszahl = int(sheet.m_Schusszahl);
    m_strStand = sheet.m_Stand;
    m_strMunition = sheet.m_Munition;
    m_strRingkorn = sheet.m_Ringkorn;
    m_strDiopter = sheet.m_Diopter;
    m_strIris = sheet.m_Iris;
    m_strFilter = sheet.m_Filter;
    m_strVisiererhoehung = sheet.m_Visiererhoehung;
    m_strBrillenglas = sheet.m_Brillenglas;
    m_strHandstop = sheet.m_Handstop;
    m_strRiemen = sheet.m_Riemen;
    m_strBacken = sheet.m_Backen;
    m_strSchaft = sheet.m_Schaft;
    m_strLaufgewicht = sheet.m_Laufgewicht;
    m_strHackenkappe = sheet.m_Hackenkappe;
    m_strAbzugsgewicht = sheet.m_Abzugsgewicht;
    m_strDrehmoment = sheet.m_Drehmoment;
    m_strBemerkung = sheet.m_Bemerkung;
    m_nScheibe = sheet.m_Scheibe;
    m_nWaffe = sheet.m_Waffe;
    m_nWetter = sheet.m_Wetter;
    m_nBewoelkung = sheet.m_Bewoelkung;
    m_nWind = sheet.m_Wind;
    m_nBeleuchtung = sheet.m_Beleuchtung;
    m_nTemperatur = sheet.m_Temperatur;
    m_nBefinden = sheet.m_Befinden;
    m_Uhrzeit = sheet.m_Uhrzeit;
    m_Dauer = sheet.m_Dauer;
    m_nErgebnis = sheet.m_Ergebnis;
}

void CDisziplinDlg::StoreSheet(CRSDisziplin& sheet) const
{
    sheet.m_Schusszahl = m_nSchusszahl;
    sheet.m_Stand = m_strStand;
    sheet.m_Munition = m_strMunition;
    sheet.m_Ringkorn = m_strRingkorn;
    sheet.m_Diopter = m_strDiopter;
    sheet.m_Iris = m_strIris;
    sheet.m_Filter = m_strFilter;
    sheet.m_Visiererhoehung = m_strVisiererhoehung;
    sheet.m_Brillenglas = m_strBrillenglas;
    sheet.m_Handstop = m_strHandstop;
    sheet.m_Riemen = m_strRiemen;
    sheet.m_Backen = m_strBacken;
    sheet.m_Schaft = m_strSchaft;
    sheet.m_Laufgewicht = m_strLaufgewicht;
    sheet.m_Hackenkappe = m_strHackenkappe;
    sheet.m_Abzugsgewicht = m_strAbzugsgewicht;
    sheet.m_Drehmoment = m_strDrehmoment;
    sheet.m_Bemerkung = m_strBemerkung;
    sheet.m_Scheibe = m_nScheibe;
    sheet.m_Waffe = m_nWaffe;
    sheet.m_Wetter = m_nWetter;
    sheet.m_Bewoelkung = m_nBewoelkung;
    sheet.m_Wind = m_nWind;
    sheet.m_Beleuchtung = m_nBeleuchtung;
    sheet.m_Temperatur = m_nTemperatur;
    sheet.m_Befinden = m_nBefinden;
    sheet.m_Uhrzeit = m_Uhrzeit;
    sheet.m_Dauer = m_Dauer;
    sheet.m_Ergebnis = m_nErgebnis;
}

void CDisziplinDlg::BindMessages()
{
    OnClicked(IDC_BEDINGUNGEN, &CDisziplinDlg::OnBedingungen);
    OnClicked(IDC_ALS_STANDARD, &CDisziplinDlg::OnAlsStandard);
    OnClicked(IDC_VON_STANDARD, &CDisziplinDlg::OnVonStandard);
    OnClicked(IDC_SERIENRECHNER, &CDisziplinDlg::OnSerienrechner);
    GetDlgItem(IDC_ERGEBNIS)->installEventFilter(this);
}

void CDisziplinDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UHRZEIT, m_edUhrzeit);
    DDX_Control(pDX, IDC_DAUER, m_edDauer);
    DDX_Control(pDX, IDC_WAFFE, m_cbWaffe);
    DDX_Control(pDX, IDC_SCHEIBE, m_cbScheibe);
    DDX_Text(pDX, IDC_SCHUSSZAHL, m_nSchusszahl);
    DDV_MinMaxInt(pDX, m_nSchusszahl, 0, 200);
    DDX_Text(pDX, IDC_STAND, m_strStand);
    DDX_Text(pDX, IDC_MUNITION, m_strMunition);
    DDX_Text(pDX, IDC_RINGKORN, m_strRingkorn);
    DDX_Text(pDX, IDC_DIOPTER, m_strDiopter);
    DDX_Text(pDX, IDC_IRIS, m_strIris);
    DDX_Text(pDX, IDC_FILTER, m_strFilter);
    DDX_Text(pDX, IDC_VISIERERHOEHUNG, m_strVisiererhoehung);
    DDX_Text(pDX, IDC_BRILLENGLAS, m_strBrillenglas);
    DDX_Text(pDX, IDC_HANDSTOP, m_strHandstop);
    DDX_Text(pDX, IDC_RIEMEN, m_strRiemen);
    DDX_Text(pDX, IDC_BACKEN, m_strBacken);
    DDX_Text(pDX, IDC_SCHAFT, m_strSchaft);
    DDX_Text(pDX, IDC_LAUFGEWICHT, m_strLaufgewicht);
    DDX_Text(pDX, IDC_HACKENKAPPE, m_strHackenkappe);
    DDX_Text(pDX, IDC_ABZUGSGEWICHT, m_strAbzugsgewicht);
    DDX_Text(pDX, IDC_DREHMOMENT, m_strDrehmoment);
    DDX_Text(pDX, IDC_BEMERKUNG, m_strBemerkung);
    DDX_Text(pDX, IDC_ERGEBNIS, m_strErgebnis);
}

bool CDisziplinDlg::OnInitDialog()
{
    m_strErgebnis = FormatScore(m_nErgebnis);
    CDialog::OnInitDialog();
    // A number that names no line of its list leaves the list without a choice.
    m_cbScheibe.setCurrentIndex(m_nScheibe >= 0 && m_nScheibe < m_cbScheibe.count() ? int(m_nScheibe) : -1);
    m_cbWaffe.setCurrentIndex(m_nWaffe >= 0 && m_nWaffe < m_cbWaffe.count() ? int(m_nWaffe) : -1);
    m_edUhrzeit.SetTimeValue(m_Uhrzeit);
    m_edDauer.SetTimeValue(m_Dauer);
    setWindowTitle(m_strTitle);
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kDisziplinDlg));
    return true;
}

bool CDisziplinDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == GetDlgItem(IDC_ERGEBNIS) && pEvent->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(pEvent)->reason();
        // Only a move to another control of this dialog counts: a window that is deactivated or a
        // context menu leaves the field where it is. OK and Cancel read (or drop) the field themselves,
        // so a refused shot count is not reported twice on one click.
        const QWidget* pNext = QApplication::focusWidget();
        const bool bEnding = pNext == GetDlgItem(IDOK) || pNext == GetDlgItem(IDCANCEL);
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !bEnding)
            OnKillfocusErgebnis();
    }
    return CDialog::eventFilter(pWatched, pEvent);
}

void CDisziplinDlg::OnKillfocusErgebnis()
{
    if (!UpdateData(true))
        return;
    m_nErgebnis = ParseScore(m_strErgebnis);
    m_strErgebnis = FormatScore(m_nErgebnis);
    UpdateData(false);
}

void CDisziplinDlg::OnBedingungen()
{
    CBedingungDlg dlg;
    dlg.SetPositionDlg(this);
    dlg.DoModal();
}

void CDisziplinDlg::OnAlsStandard()
{
}

void CDisziplinDlg::OnVonStandard()
{
}

void CDisziplinDlg::OnSerienrechner()
{
}

int CDisziplinDlg::Position() const
{
    for (int position = 0; position < 3; ++position) {
        if (m_strTitle.endsWith(QLatin1String(s_positions[position])))
            return position;
    }
    return -1;
}

void CDisziplinDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // Enter in the result field confirms without leaving it, so the text is read here as well.
    m_nErgebnis = ParseScore(m_strErgebnis);
    m_strErgebnis = FormatScore(m_nErgebnis);
    m_nScheibe = m_cbScheibe.currentIndex();
    m_nWaffe = m_cbWaffe.currentIndex();
    m_Uhrzeit = m_edUhrzeit.GetTimeValue();
    m_Dauer = m_edDauer.GetTimeValue();
    EndDialog(IDOK);
}

bool CDisziplinDlg::DestroyWindow()
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kDisziplinDlg));
    return CDialog::DestroyWindow();
}
