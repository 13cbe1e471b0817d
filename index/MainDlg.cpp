#include "index/MainDlg.h"

#include "controls/WindowPlacement.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "desktop/InfoDlg.h"
#include "desktop/SplashWnd.h"
#include "entry/DeleteDlg.h"
#include "entry/EditEntryDlg.h"
#include "entry/NewEntryDlg.h"
#include "evaluation/EvaluationWnd.h"
#include "index/EntryListMenu.h"
#include "logbook/DateRange.h"
#include "logbook/Score.h"
#include "logbook/SheetProcedures.h"
#include "platform/DataExchange.h"
#include "platform/DatabaseError.h"
#include "platform/MessageBox.h"
#include "platform/PrintPreview.h"
#include "platform/SystemMetrics.h"
#include "platform/WaitCursor.h"
#include "report/EntryReport.h"
#include "report/FormSheetReport.h"
#include "report/StoredEntry.h"
#include "res/MainTemplate.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <optional>

namespace {

struct ListColumn
{
    const char* heading;
    int nFormat;
    int nWidth;
    const char* sort; // nullptr: a click on this header changes nothing
    CEntryListRows::Field field;
};

const ListColumn s_columns[] = {
    {"Nr.", LVCFMT_CENTER, 45, "[ID]", CEntryListRows::Nr},
    {"Datum", LVCFMT_LEFT, 65, "[Datum]", CEntryListRows::Datum},
    {"Veranstaltung", LVCFMT_LEFT, 120, "[Veranstaltung]", CEntryListRows::Veranstaltung},
    {"Anlage", LVCFMT_LEFT, 120, "[Anlage]", CEntryListRows::Anlage},
    {"Disziplin", LVCFMT_LEFT, 85, "[Disziplin]", CEntryListRows::Disziplin},
    {"Ergebnis", LVCFMT_RIGHT, 60, "[Ergebnis]", CEntryListRows::Ergebnis},
    {"Bemerkung", LVCFMT_LEFT, 105, nullptr, CEntryListRows::Bemerkung},
};

// The widths were chosen for a dialog font of six pixels to an average
// character; they grow with a wider font as the dialog itself does, so "05.03.2001" still fits its column.
constexpr int s_nDesignBaseX = 6;

constexpr int s_nListColumns = int(std::size(s_columns));

// How far the shooter's shade goes from the window's colour towards the text's: far enough to be seen,
// near enough to the background that the labels over it stay easy to read, with any palette.
constexpr double s_dShooterShade = 0.16;

// A picture's shape in one colour: each pixel keeps how much of the shape it covers (its opacity and
// how much darker than white it is, so a picture drawn on white works as well as one on nothing).
QPixmap Tinted(const QImage& source, const QColor& colour)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    int nDarkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) > 0)
                nDarkest = std::min(nDarkest, qGray(line[x]));
    }
    const int nRange = std::max(1, 255 - nDarkest);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int nCover = std::clamp((255 - qGray(line[x])) * 255 / nRange, 0, 255);
            const int nAlpha = qAlpha(line[x]) * nCover / 255 * colour.alpha() / 255;
            line[x] = qRgba(colour.red(), colour.green(), colour.blue(), nAlpha);
        }
    }
    return QPixmap::fromImage(image);
}

QColor Mixed(const QColor& from, const QColor& to, double dShare)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * dShare),
                            float(from.greenF() + (to.greenF() - from.greenF()) * dShare),
                            float(from.blueF() + (to.blueF() - from.blueF()) * dShare));
}

// One condition of the search: the field's text as a Like pattern, its quotes doubled so the text can
// never end the literal.
void AddCondition(QString& strFilter, const char* column, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!strFilter.isEmpty())
        strFilter += QStringLiteral(" AND ");
    QString pattern = text;
    pattern.replace(QLatin1Char('\''), QStringLiteral("''"));
    strFilter += QLatin1String(column) + QStringLiteral(" Like '") + pattern + QLatin1Char('\'');
}

// Loads the entry with the key strKey into the edit dialog, runs it and, after "&Speichern", writes the
// row and its three sheets back, all of them or, on a failure, none. Whether it was saved.
bool EditEntry(CCompleteSet& set, CRSDisziplin& rsDisziplin, const QString& strKey)
{
    if (!set.FindFirst(QStringLiteral("[ID] = ") + strKey)) {
        AfxMessageBox(
            QStringLiteral("Interner Fehler\n\nKann Eintrag nicht in der Datenbank finden\noder die "
                           "Datenbank ist beschädigt"),
            MB_ICONSTOP);
        return false;
    }
    const long nEntryId = set.m_ID;
    CEditEntryDlg dlg;
    dlg.SetDate(set.m_Datum);
    dlg.m_strAnlage = set.m_Anlage;
    dlg.m_strVeranstaltung = set.m_Veranstaltung;
    dlg.m_strBemerkung = set.m_Bemerkung;
    dlg.m_strDisziplin = set.m_Disziplin;
    dlg.m_strKoerpergewicht = set.m_Koerpergewicht;
    dlg.m_strResultate = set.m_Resultate;
    dlg.m_strDistanz = set.m_Distanz;
    dlg.m_strSchussrichtung = set.m_Schussrichtung;
    dlg.m_nErgebnis = set.m_Ergebnis;
    dlg.SetPrio(set.m_Prio);

    LoadSheets(rsDisziplin, nEntryId, set.m_rsLiegend, set.m_rsStehend, set.m_rsKniend);
    dlg.m_rsLiegend.CopyValues(set.m_rsLiegend);
    dlg.m_rsStehend.CopyValues(set.m_rsStehend);
    dlg.m_rsKniend.CopyValues(set.m_rsKniend);

    if (dlg.DoModal() != IDOK)
        return false;

    CDaoTransaction trans;
    set.Edit();
    set.m_Datum = dlg.GetDate();
    set.m_Anlage = dlg.m_strAnlage;
    set.m_Veranstaltung = dlg.m_strVeranstaltung;
    set.m_Bemerkung = dlg.m_strBemerkung;
    set.m_Disziplin = dlg.m_strDisziplin;
    set.m_Koerpergewicht = dlg.m_strKoerpergewicht;
    set.m_Resultate = dlg.m_strResultate;
    set.m_Distanz = dlg.m_strDistanz;
    set.m_Schussrichtung = dlg.m_strSchussrichtung;
    set.m_Ergebnis = dlg.m_nErgebnis;
    set.m_Prio = dlg.GetPrio();
    set.Update();
    set.m_rsLiegend.CopyValues(dlg.m_rsLiegend);
    set.m_rsStehend.CopyValues(dlg.m_rsStehend);
    set.m_rsKniend.CopyValues(dlg.m_rsKniend);
    StoreSheets(rsDisziplin, nEntryId, set.m_rsLiegend, set.m_rsStehend, set.m_rsKniend);
    trans.Commit();
    return true;
}

// The longest text a search field takes: longer than any column text a user types, short enough that
// a search over long stored texts stays quick. A longer pasted text is refused with a message.
constexpr qsizetype s_nMaxSearchText = 255;

} // namespace

CMainDlg::CMainDlg(QWidget* parent)
    : CDialog(kMainTemplate, parent), m_hIcon(QString::fromLatin1(IDR_ICON_PROGRAM)),
      m_Rows(CEntryListRows::FieldsOf(s_columns))
{
    // The designed size is the smallest, and the first start's; a screen smaller than that gets a
    // window that fits it, whose list scrolls.
    const QSize work = GetWorkArea().size();
    setMinimumSize(size().boundedTo(work));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size().boundedTo(work));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::BindMessages()
{
    OnClicked(IDC_EINTRAG_BEARBEITEN, &CMainDlg::OnEditEntry);
    OnClicked(IDC_NEUER_EINTRAG, &CMainDlg::OnNewEntry);
    OnClicked(IDC_EINTRAEGE_LOESCHEN, &CMainDlg::OnDeleteEntries);
    OnClicked(IDC_STARTE_SUCHE, &CMainDlg::OnSearch);
    OnClicked(IDC_SUCHMASKE_LOESCHEN, &CMainDlg::OnClearSearch);
    OnClicked(IDC_INFO, &CMainDlg::OnInfo);
    OnClicked(IDC_FORMBLATT_DRUCKEN, &CMainDlg::OnPrintForm);
    OnClicked(IDC_AUSWERTUNG, &CMainDlg::OnEvaluate);
    connect(&m_List, &COwnerDrawListCtrl::ColumnClick, this, &CMainDlg::OnColumnClick);
    connect(&m_List, &COwnerDrawListCtrl::DblClick, this, &CMainDlg::OnDblclkList);
}

void CMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LISTE, m_List);
}

bool CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    RestorePlacement();
    CSplashWnd::ShowSplash(this);
    setWindowIcon(m_hIcon);
    ColourPictures();

    // Each size is drawn for itself; a 32-pixel icon shrunk to 16 blurs.
    m_ImageListLarge = {QPixmap(QString::fromLatin1(IDR_ICON_LIST))};
    m_ImageListSmall = {QPixmap(QString::fromLatin1(IDR_ICON_LIST_SMALL))};
    m_List.SetImageList(&m_ImageListLarge, LVSIL_NORMAL);
    m_List.SetImageList(&m_ImageListSmall, LVSIL_SMALL);

    int nCol = 0;
    for (const ListColumn& column : s_columns)
        m_List.InsertColumn(nCol++, QString::fromUtf8(column.heading), column.nFormat,
                            ColumnWidth(column.nWidth));
    // "Bemerkung" takes what the other columns leave, so the list scrolls sideways only when they
    // really do not fit.
    m_List.SetColumnWidth(s_nListColumns - 1, LVSCW_AUTOSIZE_USEHEADER);

    if (!m_pListMenu) {
        m_pListMenu = new CEntryListMenu(m_List, m_Set, *this);
        connect(m_pListMenu, &CEntryListMenu::EditEntry, this, &CMainDlg::OnEditFromMenu);
        connect(m_pListMenu, &CEntryListMenu::PrintEntry, this, &CMainDlg::OnPrintFromMenu);
        connect(m_pListMenu, &CEntryListMenu::DeleteEntry, this, &CMainDlg::OnDeleteFromMenu);
        connect(m_pListMenu, &CEntryListMenu::Restored, this, &CMainDlg::FillList);
    }
    SortBy(QStringLiteral("[Datum]"));
    return true;
}

int CMainDlg::ColumnWidth(int nDesignWidth) const
{
    return (nDesignWidth * Units().BaseX() + s_nDesignBaseX / 2) / s_nDesignBaseX;
}

bool CMainDlg::DestroyWindow()
{
    SavePlacement();
    // The evaluation goes with the index, and keeps its place for the next start.
    if (m_pEvaluation && m_pEvaluation->isVisible())
        m_pEvaluation->close();
    return CDialog::DestroyWindow();
}

void CMainDlg::FillList()
{
    CWaitCursor wait;
    const std::optional<CDaoException> failure = m_Rows.Fill(m_List, m_Set);
    FitKeyColumn();
    // The new rows show before anything else happens, not after the next event.
    m_List.repaint();
    wait.Restore();
    if (failure)
        ShowDatabaseError(*failure);
}

void CMainDlg::FitKeyColumn()
{
    const std::vector<qint64>& keys = m_Rows.Keys();
    if (keys.empty())
        return;
    const auto [nMin, nMax] = std::minmax_element(keys.begin(), keys.end());
    const int nDigits = int(std::max(QString::number(*nMin).size(), QString::number(*nMax).size()));
    // Measured with the widest digit, so every key of that length fits whatever its digits.
    const QFontMetrics metrics(m_List.font());
    int nDigitWidth = 0;
    for (char c = '0'; c <= '9'; ++c)
        nDigitWidth = std::max(nDigitWidth, metrics.horizontalAdvance(QLatin1Char(c)));
    // The row's icon, the text's margin of 2 pixels and the 4 pixels a cell keeps free on its right.
    const int nNeeded = 16 + 2 + nDigits * nDigitWidth + 4 + 2;
    if (m_List.GetColumnWidth(0) < nNeeded)
        m_List.SetColumnWidth(0, nNeeded);
}

void CMainDlg::ColourPictures()
{
    const QPalette& pal = palette();
    const QColor window = pal.color(QPalette::Active, QPalette::Window);
    const QColor text = pal.color(QPalette::Active, QPalette::WindowText);
    const QList<QLabel*> labels = findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const ControlTemplate& control : Template().controls) {
        if (control.kind != ControlKind::Picture)
            continue;
        const QRect place = Units().ToPixels(control.place);
        const auto found = std::find_if(labels.begin(), labels.end(), [&](const QLabel* label) {
            return label->geometry() == place && !label->pixmap().isNull();
        });
        const QImage source(control.text);
        if (found == labels.end() || source.isNull())
            continue;
        // The shooter stays a faint shape behind the labels; the bracket is drawn like text.
        const bool bShooter = control.text == QLatin1String(IDR_BITMAP_SHOOTER);
        const QColor colour = bShooter ? Mixed(window, text, s_dShooterShade) : text;
        (*found)->setPixmap(
            Tinted(source, colour).scaled(place.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void CMainDlg::resizeEvent(QResizeEvent* e)
{
    CDialog::resizeEvent(e);
    Layout();
}

void CMainDlg::Layout()
{
    const std::vector<QWidget*>& widgets = TemplateWidgets();
    const std::vector<ControlTemplate>& controls = Template().controls;
    if (widgets.size() != controls.size())
        return; // not built yet
    const QSize base = Units().ToPixels(QRect(QPoint(0, 0), Template().size)).size();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id != IDC_LISTE)
            continue;
        const QRect place = Units().ToPixels(controls[i].place);
        // On a screen smaller than the template the list gives up room too, down to a few rows.
        const QSize grown(std::max(place.width() + width() - base.width(), 120),
                          std::max(place.height() + height() - base.height(), 60));
        widgets[i]->setGeometry(QRect(place.topLeft(), grown));
    }
}

void CMainDlg::changeEvent(QEvent* e)
{
    CDialog::changeEvent(e);
    if (e->type() == QEvent::PaletteChange)
        ColourPictures();
}

void CMainDlg::SortBy(const QString& strSort)
{
    m_List.DeleteAllItems();
    if (m_strLastSort != strSort) {
        m_Set.m_strSort = strSort + QStringLiteral(" DESC");
        m_strLastSort = strSort;
    } else {
        m_Set.m_strSort = strSort;
        m_strLastSort.clear();
    }
    ShowSortIndicator();
    FillList();
}

void CMainDlg::ShowSortIndicator()
{
    const QString strSort = m_Set.m_strSort;
    const bool bDescending = strSort.endsWith(QLatin1String(" DESC"));
    const QString strColumn = bDescending ? strSort.chopped(5) : strSort;
    int nColumn = -1;
    for (int i = 0; i < s_nListColumns; ++i) {
        if (s_columns[i].sort && strColumn == QLatin1String(s_columns[i].sort))
            nColumn = i;
    }
    m_List.SetSortIndicator(nColumn, bDescending);
}

void CMainDlg::SetFilter(const QString& strFilter)
{
    m_List.DeleteAllItems();
    m_Set.m_strFilter = strFilter;
    FillList();
}

void CMainDlg::OnColumnClick(int nColumn)
{
    constexpr int nColumns = int(std::size(s_columns));
    if (nColumn < 0 || nColumn >= nColumns) {
        SortBy(QString::fromLatin1(s_columns[0].sort));
        return;
    }
    if (const char* sort = s_columns[nColumn].sort)
        SortBy(QString::fromLatin1(sort));
}

void CMainDlg::OnDblclkList()
{
    OnEditEntry();
}

void CMainDlg::OnNewEntry()
{
    CNewEntryDlg dlg;
    dlg.SetToday();
    dlg.DoModal();
    if (dlg.m_bSaved)
        FillList();
}

void CMainDlg::OnDeleteEntries()
{
    CDeleteDlg dlg;
    dlg.DoModal();
    // The filter and sort stay; only the rows are read again.
    if (dlg.m_bDeleted)
        FillList();
}

void CMainDlg::OnEditEntry()
{
    if (m_List.GetNextItem(-1, LVNI_SELECTED) < 0) {
        AfxMessageBox(QStringLiteral("Kein Eintrag ausgewählt"));
        return;
    }
    bool bSaved = false;
    try {
        if (!m_Set.IsOpen())
            m_Set.Open();
        CRSDisziplin rsDisziplin;
        rsDisziplin.Open();
        for (int nItem = m_List.GetNextItem(-1, LVNI_SELECTED); nItem >= 0;
             nItem = m_List.GetNextItem(nItem, LVNI_SELECTED)) {
            if (EditEntry(m_Set, rsDisziplin, m_List.GetItemText(nItem, 0)))
                bSaved = true;
        }
        rsDisziplin.Close();
        m_Set.Close();
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
        m_Set.Close();
        return;
    }
    if (bSaved)
        FillList();
}

void CMainDlg::OnSearch()
{
    const QString strDatum = GetDlgItemText(IDC_SUCH_DATUM);
    const QString strVeranstaltung = GetDlgItemText(IDC_SUCH_VERANSTALTUNG);
    const QString strAnlage = GetDlgItemText(IDC_SUCH_ANLAGE);
    const QString strDisziplin = GetDlgItemText(IDC_SUCH_DISZIPLIN);
    const QString strBemerkung = GetDlgItemText(IDC_SUCH_BEMERKUNG);

    // The date field takes days, months, years and ranges; what it cannot read changes nothing and
    // says which forms it takes.
    QString strFilter;
    if (!strDatum.trimmed().isEmpty()) {
        CDateRange range;
        if (!range.Parse(strDatum)) {
            AfxMessageBox(CDateRange::FormsMessage(strDatum));
            if (QLineEdit* edit = Edit(IDC_SUCH_DATUM)) {
                edit->setFocus();
                edit->selectAll();
            }
            return;
        }
        // Only the literals the range formats itself reach the filter, never the typed text.
        strFilter = range.Condition(QStringLiteral("[Datum]"));
    }

    const struct
    {
        int nId;
        const char* label;
        const QString& text;
    } fields[] = {{IDC_SUCH_VERANSTALTUNG, "Veranstaltung", strVeranstaltung},
                  {IDC_SUCH_ANLAGE, "Anlage", strAnlage},
                  {IDC_SUCH_DISZIPLIN, "Disziplin", strDisziplin},
                  {IDC_SUCH_BEMERKUNG, "Bemerkung", strBemerkung}};
    for (const auto& field : fields) {
        if (field.text.size() > s_nMaxSearchText) {
            AfxMessageBox(QStringLiteral("Der Suchtext im Feld \"%1\" ist %2 Zeichen lang. Ein Suchtext darf "
                                         "höchstens %3 Zeichen haben; bitte kürzen Sie ihn.")
                              .arg(QString::fromLatin1(field.label))
                              .arg(field.text.size())
                              .arg(s_nMaxSearchText));
            GetDlgItem(field.nId)->setFocus();
            return;
        }
    }

    AddCondition(strFilter, "[Veranstaltung]", strVeranstaltung);
    AddCondition(strFilter, "[Anlage]", strAnlage);
    AddCondition(strFilter, "[Bemerkung]", strBemerkung);
    AddCondition(strFilter, "[Disziplin]", strDisziplin);
    SetFilter(strFilter);
    m_List.SetEmptyText(m_List.GetItemCount() == 0 ? NothingFoundHint() : QString());
}

QString CMainDlg::NothingFoundHint() const
{
    static const QString kPatternCharacters = QStringLiteral("*?#[");
    for (const int nId : {IDC_SUCH_VERANSTALTUNG, IDC_SUCH_ANLAGE, IDC_SUCH_DISZIPLIN, IDC_SUCH_BEMERKUNG}) {
        const QString text = GetDlgItemText(nId);
        if (text.isEmpty() ||
            std::any_of(text.cbegin(), text.cend(), [](QChar c) { return kPatternCharacters.contains(c); }))
            continue;
        return QStringLiteral("Keine Einträge gefunden. Tipp: „%1*“ findet alles, was mit „%1“ beginnt.")
            .arg(text);
    }
    return QStringLiteral("Keine Einträge gefunden.");
}

void CMainDlg::OnClearSearch()
{
    for (int id :
         {IDC_SUCH_DATUM, IDC_SUCH_ANLAGE, IDC_SUCH_VERANSTALTUNG, IDC_SUCH_DISZIPLIN, IDC_SUCH_BEMERKUNG})
        SetDlgItemText(id, QString());
    SetFilter(QString());
    m_List.SetEmptyText(QString());
}

void CMainDlg::OnInfo()
{
    CInfoDlg dlg;
    dlg.DoModal();
}

void CMainDlg::OnPrintForm()
{
    const CFormSheetReport form;
    ShowPrintPreview(this, [&form](QPagedPaintDevice* pDevice) { form.Print(pDevice); });
}

void CMainDlg::OnEvaluate()
{
    // One window: a second click brings it to the front with the search as it stands now.
    if (!m_pEvaluation)
        m_pEvaluation = new CEvaluationWnd(this);
    m_pEvaluation->show();
    m_pEvaluation->raise();
    m_pEvaluation->activateWindow();
    m_pEvaluation->SetSearch(GetDlgItemText(IDC_SUCH_VERANSTALTUNG), GetDlgItemText(IDC_SUCH_ANLAGE),
                             GetDlgItemText(IDC_SUCH_DISZIPLIN), GetDlgItemText(IDC_SUCH_DATUM));
}

void CMainDlg::SavePlacement()
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kMainDlg));
    CWindowPlacement::SaveSize(*this, QString::fromLatin1(CWindowPlacement::kMainDlg));
}

void CMainDlg::RestorePlacement()
{
    // The size first: whether the corner is usable does not depend on it, but centring does.
    CWindowPlacement::RestoreSize(*this, QString::fromLatin1(CWindowPlacement::kMainDlg));
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kMainDlg));
}

void CMainDlg::OnEditFromMenu(int /*nItem*/)
{
    // The menu selected the row alone; editing works on the selection as the button does.
    OnEditEntry();
}

void CMainDlg::OnPrintFromMenu(int nItem)
{
    const QString strKey = m_List.GetItemText(nItem, 0);
    try {
        // The page shows the entry as it is kept, as zielheft-tool drucken prints it.
        CStoredEntry entry;
        if (!entry.Read(strKey.toLong())) {
            AfxMessageBox(QStringLiteral("Der Eintrag Nr. %1 ist nicht mehr im Schießbuch.").arg(strKey),
                          MB_ICONEXCLAMATION);
            FillList();
            return;
        }
        const CEntryReport& report = entry.Report();
        ShowPrintPreview(this, [&report](QPagedPaintDevice* pDevice) { report.Print(pDevice); });
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
    }
}

void CMainDlg::OnDeleteFromMenu(int nItem)
{
    const QString strKey = m_List.GetItemText(nItem, 0);
    if (!AskMessageBox(
            CDeleteDlg::OneEntryQuestion(m_List.GetItemText(nItem, 1), m_List.GetItemText(nItem, 2)),
            QStringLiteral("Löschen"), QStringLiteral("Abbrechen")))
        return;
    const int nScroll = m_List.verticalScrollBar()->value();
    try {
        if (!m_Set.IsOpen())
            m_Set.Open();
        CRSDisziplin rsDisziplin;
        rsDisziplin.Open();
        const bool bFound = CDeleteDlg::DeleteEntry(m_Set, rsDisziplin, strKey);
        rsDisziplin.Close();
        m_Set.Close();
        if (!bFound)
            AfxMessageBox(QStringLiteral("Der Eintrag Nr. %1 war nicht mehr im Schießbuch.").arg(strKey),
                          MB_ICONEXCLAMATION);
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
        m_Set.Close();
        return;
    }
    FillList();
    // The list stays where the shooter was: the same scroll position, and the entry that took the
    // deleted one's place selected.
    m_List.verticalScrollBar()->setValue(nScroll);
    const int nCount = m_List.GetItemCount();
    if (nCount > 0) {
        const int nSelect = std::min(nItem, nCount - 1);
        m_List.SetItemState(nSelect, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}
