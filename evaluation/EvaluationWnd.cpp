#include "evaluation/EvaluationWnd.h"

#include "analysis/ShotEvaluation.h"
#include "controls/WindowPlacement.h"
#include "dao/DaoException.h"
#include "evaluation/FiguresTable.h"
#include "evaluation/ItemChart.h"
#include "evaluation/NachweisDlg.h"
#include "evaluation/ResultChart.h"
#include "evaluation/SeriesTab.h"
#include "logbook/DateRange.h"
#include "platform/DatabaseError.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/SystemMetrics.h"
#include "platform/WaitCursor.h"

#include <QChartView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <numeric>

namespace {

using Statistics = CEvaluationStatistics;

const QString kPngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString kPdfFilter = QStringLiteral("PDF-Dokument (*.pdf)");

QLabel* Label(const QString& text, QWidget& buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(&buddy);
    return label;
}

// The period of the dated entries of result, as a title says it; empty without one.
QString Period(const Statistics::SResult& result)
{
    QDate first, last;
    for (const Statistics::SPoint& point : result.points) {
        if (point.nResult == 0)
            continue;
        if (!first.isValid())
            first = point.datum;
        last = point.datum;
    }
    if (!first.isValid())
        return {};
    const QString format = QStringLiteral("dd.MM.yyyy");
    return first == last ? first.toString(format)
                         : first.toString(format) + QStringLiteral(" bis ") + last.toString(format);
}

// A subject as part of a file name: without the characters a file system refuses.
QString FileNamePart(QString text)
{
    for (QChar& c : text)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            c = u'-';
    return text.simplified();
}

QChartView* NewView(QChart* chart)
{
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

} // namespace

CEvaluationWnd::CEvaluationWnd(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral(" Kimmwerk Zielheft - Auswertung"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    setModal(false);

    m_stellung.addItems({QStringLiteral("alle Stellungen"), QStringLiteral("Liegend"),
                         QStringLiteral("Stehend"), QStringLiteral("Kniend")});
    m_datum.setPlaceholderText(QStringLiteral("z. B. 2024, 03.2024, 01.01.2024-31.03.2024, ab 01.01.2024"));
    m_veranstaltung.setPlaceholderText(QStringLiteral("alle"));
    m_anlage.setPlaceholderText(QStringLiteral("alle"));
    m_disziplin.setPlaceholderText(QStringLiteral("alle"));

    auto* filters = new QGridLayout;
    filters->addWidget(Label(QStringLiteral("&Veranstaltung:"), m_veranstaltung), 0, 0);
    filters->addWidget(&m_veranstaltung, 0, 1);
    filters->addWidget(Label(QStringLiteral("A&nlage:"), m_anlage), 0, 2);
    filters->addWidget(&m_anlage, 0, 3);
    filters->addWidget(Label(QStringLiteral("&Disziplin:"), m_disziplin), 0, 4);
    filters->addWidget(&m_disziplin, 0, 5);
    filters->addWidget(Label(QStringLiteral("Da&tum:"), m_datum), 1, 0);
    filters->addWidget(&m_datum, 1, 1, 1, 3);
    filters->addWidget(Label(QStringLiteral("St&ellung:"), m_stellung), 1, 4);
    filters->addWidget(&m_stellung, 1, 5);
    filters->addWidget(Label(QStringLiteral("&Auswerten für:"), m_auswerten), 2, 0);
    filters->addWidget(&m_auswerten, 2, 1, 1, 3);
    m_auswerten.setToolTip(
        QStringLiteral("Ergebnisse verschiedener Disziplinen lassen sich nicht vergleichen: "
                       "ausgewertet wird eine Disziplin, bei \"Alle Disziplinen\" jede für "
                       "sich"));
    filters->setColumnStretch(1, 3);
    filters->setColumnStretch(3, 3);
    filters->setColumnStretch(5, 2);

    m_pFigures = new CFiguresTable;
    m_pTimeChart = new CResultChart;
    m_pItemChart = new CItemChart;
    m_pTimeView = NewView(m_pTimeChart);
    m_pItemView = NewView(m_pItemChart);
    // Many conditions need more height than a window has; the bars keep their height and scroll.
    m_pItemScroll = new QScrollArea;
    m_pItemScroll->setWidgetResizable(true);
    m_pItemScroll->setFrameShape(QFrame::NoFrame);
    m_pItemScroll->setWidget(m_pItemView);
    m_tabs.addTab(m_pTimeView, QStringLiteral("Verlauf"));
    m_tabs.addTab(m_pItemScroll, QStringLiteral("Bedingungen und Ausrüstung"));
    m_pSeriesTab = new CSeriesTab;
    m_tabs.addTab(m_pSeriesTab, QStringLiteral("Serien und Treffer"));

    auto* splitter = m_pSplitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_pFigures);
    splitter->addWidget(&m_tabs);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setChildrenCollapsible(false);

    m_refresh.setText(QStringLiteral("Aktualisieren"));
    m_save.setText(QStringLiteral("Diagramm speichern…"));
    m_proof.setText(QStringLiteral("Schießnachweis…"));
    m_close.setText(QStringLiteral("Schließen"));
    m_refresh.setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(&m_refresh);
    buttons->addWidget(&m_save);
    buttons->addWidget(&m_proof);
    buttons->addStretch();
    buttons->addWidget(&m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    setTabOrder(&m_veranstaltung, &m_anlage);
    setTabOrder(&m_anlage, &m_disziplin);
    setTabOrder(&m_disziplin, &m_datum);
    setTabOrder(&m_datum, &m_stellung);
    setTabOrder(&m_stellung, &m_auswerten);
    setTabOrder(&m_auswerten, &m_refresh);

    connect(&m_refresh, &QPushButton::clicked, this, &CEvaluationWnd::OnRefresh);
    connect(&m_save, &QPushButton::clicked, this, &CEvaluationWnd::OnSaveChart);
    connect(&m_proof, &QPushButton::clicked, this, &CEvaluationWnd::OnProof);
    connect(&m_close, &QPushButton::clicked, this, &CEvaluationWnd::reject);
    connect(&m_auswerten, &QComboBox::activated, this, &CEvaluationWnd::OnDisziplinChosen);
    connect(&m_tabs, &QTabWidget::currentChanged, this, &CEvaluationWnd::OnTabChanged);
    connect(m_pSeriesTab, &CSeriesTab::TargetChosen, this, &CEvaluationWnd::RefreshSeries);
    connect(splitter, &QSplitter::splitterMoved, this, [this] { m_bSplitterMoved = true; });

    // As large as fits a small screen; the table shows its first rows, the chart takes the rest.
    const QRect screen = GetWorkArea();
    resize(std::min(1100, screen.width() - 40), std::min(800, screen.height() - 60));
    splitter->setSizes({height() / 4, height() * 3 / 4});
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(kPlacementSection));
}

CEvaluationWnd::~CEvaluationWnd() = default;

Statistics::Position CEvaluationWnd::Position() const
{
    switch (m_stellung.currentIndex()) {
    case 1:
        return Statistics::Liegend;
    case 2:
        return Statistics::Stehend;
    case 3:
        return Statistics::Kniend;
    default:
        return Statistics::AlleStellungen;
    }
}

std::optional<QString> CEvaluationWnd::ChosenDisziplin() const
{
    const QVariant data = m_auswerten.currentData();
    if (!data.isValid())
        return std::nullopt;
    return data.toString();
}

void CEvaluationWnd::SetSearch(const QString& strVeranstaltung, const QString& strAnlage,
                               const QString& strDisziplin, const QString& strDatum)
{
    m_veranstaltung.setText(strVeranstaltung);
    m_anlage.setText(strAnlage);
    m_disziplin.setText(strDisziplin);
    m_datum.setText(strDatum);
    OnRefresh();
}

void CEvaluationWnd::OnRefresh()
{
    CEntryRowReader::SFilter filter;
    filter.strVeranstaltung = m_veranstaltung.text();
    filter.strAnlage = m_anlage.text();
    filter.strDisziplin = m_disziplin.text();
    const QString strDatum = m_datum.text();
    if (!strDatum.trimmed().isEmpty()) {
        CDateRange range;
        if (!range.Parse(strDatum)) {
            AfxMessageBox(CDateRange::FormsMessage(strDatum));
            m_datum.setFocus();
            m_datum.selectAll();
            return;
        }
        filter.range = range;
    }

    const Statistics::Position position = Position();
    CWaitCursor wait;
    try {
        m_statistics = Statistics::Read(filter, position);
        m_filter = filter;
        m_position = position;
    } catch (const CDaoException& e) {
        // The window stays, with nothing in it that could be mistaken for the figures of this selection.
        m_statistics.reset();
        m_auswerten.clear();
        Show({}, position);
        m_pSeriesTab->SetResult({});
        m_bSeriesStale = false;
        wait.Restore();
        ShowDatabaseError(e);
        return;
    }
    const Statistics::SResult all = m_statistics->Result();
    FillDisziplinen(all);
    ShowChosen(&all);
    m_bSeriesStale = true;
    if (m_tabs.currentIndex() == SerienTab)
        RefreshSeries(m_pSeriesTab->ChosenTarget());
}

void CEvaluationWnd::FillDisziplinen(const Statistics::SResult& result)
{
    const bool bAll = m_bDisziplinPicked && !ChosenDisziplin();
    const std::optional<QString> chosen = ChosenDisziplin();
    m_auswerten.clear();
    int nTotal = 0, nLargest = -1, nMost = 0;
    for (const Statistics::SGroup& group : result.byDisziplin) {
        const int nEntries = group.figures.nCount + group.figures.nWithout;
        nTotal += nEntries;
        const QString strName = CFiguresText::Name(group.strName);
        m_auswerten.addItem(QStringLiteral("%1 (%2)").arg(strName, QString::number(nEntries)), group.strName);
        if (nEntries > nMost) {
            nMost = nEntries;
            nLargest = m_auswerten.count() - 1;
        }
    }
    m_auswerten.addItem(QStringLiteral("Alle Disziplinen (%1)").arg(nTotal), QVariant());
    int nIndex = bAll || nLargest < 0 ? m_auswerten.count() - 1 : nLargest;
    if (m_bDisziplinPicked && chosen) {
        // A Disziplin the user picked stays while the selection still holds it.
        const int nKept = m_auswerten.findData(*chosen);
        if (nKept >= 0 && nKept < m_auswerten.count() - 1)
            nIndex = nKept;
    }
    m_auswerten.setCurrentIndex(nIndex);
}

void CEvaluationWnd::ShowChosen(const Statistics::SResult* pAll)
{
    if (!m_statistics) {
        Show({}, m_position);
        return;
    }
    const std::optional<QString> disziplin = ChosenDisziplin();
    const Statistics::SResult result = pAll && !disziplin ? *pAll : m_statistics->Result(disziplin);
    if (!disziplin)
        m_strSubject = QStringLiteral("alle Disziplinen");
    else
        m_strSubject = disziplin->isEmpty() ? QStringLiteral("ohne Disziplin") : *disziplin;
    const QString strPeriod = Period(result);
    if (!strPeriod.isEmpty())
        m_strSubject += QStringLiteral(", ") + strPeriod;
    Show(result, m_position);
}

void CEvaluationWnd::OnDisziplinChosen(int)
{
    m_bDisziplinPicked = true;
    CWaitCursor wait;
    ShowChosen();
    m_bSeriesStale = true;
    if (m_tabs.currentIndex() == SerienTab)
        RefreshSeries(m_pSeriesTab->ChosenTarget());
}

void CEvaluationWnd::RefreshSeries(long nTarget)
{
    CWaitCursor wait;
    m_bSeriesStale = false;
    CShotEvaluation::SResult result;
    try {
        result = CShotEvaluation::Compute(m_filter, m_position, nTarget, {}, ChosenDisziplin());
    } catch (const CDaoException& e) {
        m_pSeriesTab->SetResult({});
        wait.Restore();
        ShowDatabaseError(e);
        return;
    }
    m_pSeriesTab->SetResult(result);
}

void CEvaluationWnd::OnTabChanged(int nIndex)
{
    // Most evaluations never look at series and shots; they are read when their tab comes to the front.
    if (nIndex == SerienTab && m_bSeriesStale)
        RefreshSeries(m_pSeriesTab->ChosenTarget());
}

void CEvaluationWnd::Show(const Statistics::SResult& result, Statistics::Position position)
{
    // Over several Disziplinen the items are measured against each Disziplin's own mean.
    const bool bSeveral = result.byDisziplin.size() > 1;
    m_pFigures->SetResult(result);
    FitFigures();
    m_pTimeChart->SetResult(result, position);
    m_pItemChart->SetResult(result, bSeveral);
    m_pTimeChart->SetSubject(m_strSubject);
    m_pItemChart->SetSubject(m_strSubject);
    m_pSeriesTab->SetSubject(m_strSubject);
    m_pItemView->setMinimumHeight(m_pItemChart->PreferredHeight());
}

QChartView& CEvaluationWnd::CurrentView()
{
    return m_tabs.currentIndex() == BedingungenTab ? *m_pItemView : *m_pTimeView;
}

void CEvaluationWnd::FitFigures()
{
    // A height the user chose stays; otherwise the table takes what its rows need, up to a quarter,
    // and the charts the rest, which on a small screen is what makes them readable.
    if (m_bSplitterMoved)
        return;
    const QList<int> sizes = m_pSplitter->sizes();
    const int nTotal = std::accumulate(sizes.begin(), sizes.end(), 0);
    if (nTotal <= 0)
        return;
    CFiguresTable& table = *m_pFigures;
    const int nNeeded = table.horizontalHeader()->sizeHint().height() + table.verticalHeader()->length() +
                        table.horizontalScrollBar()->sizeHint().height() + 2 * table.frameWidth();
    const int nTable = std::max(std::min(nNeeded, nTotal / 4), table.minimumSizeHint().height());
    m_pSplitter->setSizes({nTable, nTotal - nTable});
}

void CEvaluationWnd::OnSaveChart()
{
    QFileDialog dialog(this, QStringLiteral("Diagramm speichern"), QDir::currentPath(),
                       kPngFilter + QStringLiteral(";;") + kPdfFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString names[] = {QStringLiteral("Auswertung Verlauf"), QStringLiteral("Auswertung Bedingungen"),
                             QStringLiteral("Auswertung Serien und Treffer")};
    QString strName = names[std::clamp(m_tabs.currentIndex(), 0, int(std::size(names)) - 1)];
    if (!m_strSubject.isEmpty())
        strName += QStringLiteral(" ") + FileNamePart(m_strSubject);
    dialog.selectFile(strName + QStringLiteral(".png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constFirst();
    // A name without one of the two endings gets that of the chosen kind of file.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf"))
        path += dialog.selectedNameFilter() == kPdfFilter ? QStringLiteral(".pdf") : QStringLiteral(".png");
    SaveChart(path);
}

void CEvaluationWnd::OnProof()
{
    // The proof looks at every training of the period, whatever the evaluation's filters select.
    CNachweisDlg dlg(this);
    dlg.DoModal();
}

bool CEvaluationWnd::SaveChart(const QString& path)
{
    const bool bSeries = m_tabs.currentIndex() == SerienTab;
    QWidget& shown = bSeries ? static_cast<QWidget&>(*m_pSeriesTab) : CurrentView();
    bool bWritten = false;
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        // Drawn as lines and text, not as a picture, so it prints sharp at any size.
        QPdfWriter writer(path);
        writer.setTitle(bSeries ? m_pSeriesTab->Subject().text() : CurrentView().chart()->title());
        writer.setCreator(QStringLiteral("Zielheft"));
        writer.setPageOrientation(shown.width() >= shown.height() ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        QPainter painter;
        if (painter.begin(&writer)) {
            const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
            if (bSeries) {
                // The tab's charts, text and picture together, scaled to the page as they stand.
                const double dScale =
                    std::min(page.width() / double(shown.width()), page.height() / double(shown.height()));
                painter.scale(dScale, dScale);
                shown.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
            } else {
                QChartView& view = CurrentView();
                view.render(&painter, QRectF(0, 0, page.width(), page.height()), view.viewport()->rect());
            }
            bWritten = painter.end();
        }
    } else {
        bWritten = shown.grab().save(path, "PNG");
    }
    if (!bWritten)
        AfxMessageBox(
            QStringLiteral("Das Diagramm kann nicht in die Datei \"%1\" geschrieben werden. Bitte wählen "
                           "Sie einen Ordner, in dem Sie Dateien anlegen dürfen.")
                .arg(QDir::toNativeSeparators(path)));
    return bWritten;
}

void CEvaluationWnd::done(int result)
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(kPlacementSection));
    QDialog::done(result);
}

void CEvaluationWnd::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The charts are made after the dialog itself, which may see a palette before them.
    if (!m_pTimeChart || !m_pItemChart)
        return;
    if (event->type() != QEvent::PaletteChange && event->type() != QEvent::ApplicationPaletteChange)
        return;
    const bool bDark = CEvaluationChart::IsDark(palette());
    if (bDark == (m_pTimeChart->theme() == QChart::ChartThemeDark))
        return;
    m_pTimeChart->FollowPalette(palette());
    m_pItemChart->FollowPalette(palette());
    // The theme gives the series its own colours; shown again, they take the program's.
    ShowChosen();
}

void CEvaluationWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        RequestHelp(IDD, this);
        return;
    }
    QDialog::keyPressEvent(event);
}
