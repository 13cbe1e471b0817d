/*
 * Builds the page for one evaluation result and refills it whenever a new result arrives.
 * SetResult is the one path for data: it picks the page, hands the result to both charts and the
 * target picture, and then derives the text lines, the target list and the caption from it. A
 * choice of target runs the other way: it leaves as a signal, and the page changes only when
 * SetResult is called again. A kept copy of the result lets a palette change repeat the whole
 * fill.
 */
#include "evaluation/SeriesTab.h"

#include "analysis/FiguresText.h"

#include "analysis/ShotFiguresText.h"
#include "evaluation/GroupChart.h"
#include "evaluation/SeriesChart.h"
#include "evaluation/ShotPicture.h"
#include "logbook/Score.h"

#include <QChartView>
#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Indexed by the nPosition of a series without a range check, so it must be 0 to 2 in this order.
const char* const kPositions[] = {"Liegend", "Stehend", "Kniend"};

// "104.5 Ringe am 12.03.2024 (Nr. 17, Liegend, 3. Serie)"
QString Describe(const CShotEvaluation::SSeries& series)
{
    return QStringLiteral("%1 Ringe am %2 (Nr. %3, %4, %5. Serie)")
        .arg(FormatScore(series.nTenths), series.datum.toString(QStringLiteral("dd.MM.yyyy")))
        .arg(series.nID)
        .arg(QString::fromLatin1(kPositions[series.nPosition]))
        .arg(series.nSeries);
}

// The view takes ownership of the chart; the view itself has no parent until a splitter or layout
// adopts it.
QChartView* NewView(QChart* chart)
{
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// The best and the worst series as lines of the text below the chart, each after prefix.
QString BestAndWorst(const std::optional<CShotEvaluation::SSeries>& best,
                     const std::optional<CShotEvaluation::SSeries>& worst, const QString& prefix)
{
    // The pair is shown only whole: if either one is missing, the sentence about missing dates
    // replaces both.
    if (!best || !worst)
        return prefix +
               QStringLiteral("Beste und schwächste Serie: Keines der Blätter mit Serien hat ein Datum.");
    return prefix + QStringLiteral("Beste Serie: ") + Describe(*best) + QLatin1Char('\n') + prefix +
           QStringLiteral("Schwächste Serie: ") + Describe(*worst);
}

} // namespace

CSeriesTab::CSeriesTab(QWidget* parent) : QWidget(parent)
{
    m_empty.setText(EmptyText());
    m_empty.setAlignment(Qt::AlignCenter);
    m_empty.setWordWrap(true);
    QFont font = m_empty.font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    m_empty.setFont(font);

    m_pSeriesChart = new CSeriesChart;
    m_pGroupChart = new CGroupChart;
    m_pSeriesView = NewView(m_pSeriesChart);
    m_pGroupView = NewView(m_pGroupChart);
    m_pPicture = new CShotPicture;
    m_bestWorst.setWordWrap(true);
    m_bestWorst.setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_caption.setWordWrap(true);
    m_caption.setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // The two charts share the height alike; the text of the best and worst series stands below them,
    // so that with several Disziplinen its lines take height from neither chart alone.
    auto* charts = new QSplitter(Qt::Vertical);
    charts->addWidget(m_pSeriesView);
    charts->addWidget(m_pGroupView);
    charts->setChildrenCollapsible(false);
    charts->setStretchFactor(0, 1);
    charts->setStretchFactor(1, 1);
    // Only the ratio of the two numbers counts, since the splitter scales them to the height it
    // has.
    charts->setSizes({1000, 1000});
    // An explicit minimum overrides the one the view asks for itself, so both charts can shrink in
    // a low window.
    m_pSeriesView->setMinimumHeight(80);
    m_pGroupView->setMinimumHeight(80);
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(charts, 1);
    leftLayout->addWidget(&m_bestWorst);

    auto* target = new QWidget;
    auto* targetLayout = new QVBoxLayout(target);
    targetLayout->setContentsMargins(0, 0, 0, 0);
    auto* chooser = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Scheibe:"));
    label->setBuddy(&m_scheibe);
    chooser->addWidget(label);
    chooser->addWidget(&m_scheibe, 1);
    targetLayout->addLayout(chooser);
    targetLayout->addWidget(m_pPicture, 1);
    targetLayout->addWidget(&m_caption);

    auto* content = new QSplitter(Qt::Horizontal);
    content->addWidget(left);
    content->addWidget(target);
    content->setStretchFactor(0, 3);
    content->setStretchFactor(1, 2);
    content->setChildrenCollapsible(false);

    m_subject.setAlignment(Qt::AlignHCenter);
    m_subject.setWordWrap(true);
    QFont bold = m_subject.font();
    bold.setBold(true);
    m_subject.setFont(bold);
    m_subject.hide();

    // SetResult selects the pages by number: 0 is the sentence, 1 the charts, so the order of
    // these two calls matters. The member widgets placed inside m_pages are declared after it and
    // so are destroyed before it; otherwise it would delete them as its children and they would be
    // destroyed twice.
    m_pages.addWidget(&m_empty);
    m_pages.addWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&m_subject);
    layout->addWidget(&m_pages, 1);

    // activated comes only from the user, unlike currentIndexChanged, so refilling the list in
    // SetResult does not emit TargetChosen.
    connect(&m_scheibe, &QComboBox::activated, this, &CSeriesTab::OnScheibe);
    // Comes last because it writes to the charts, the picture and the labels created above.
    SetResult({});
}

QString CSeriesTab::EmptyText()
{
    return QStringLiteral("Für diese Auswahl gibt es weder Serien noch Schüsse. Serien und Schüsse tragen "
                          "Sie beim Blatt einer Stellung ein.");
}

void CSeriesTab::SetSubject(const QString& strSubject)
{
    m_subject.setText(strSubject.isEmpty() ? QString()
                                           : QStringLiteral("Serien und Treffer – ") + strSubject);
    m_subject.setVisible(!strSubject.isEmpty());
}

void CSeriesTab::SetResult(const CShotEvaluation::SResult& result)
{
    m_result = result;
    // Counts sheets with shots instead of looking at result.shots: that list can be empty for
    // shots without a position, and the picture then has its own sentence to show.
    const bool bAnything = !result.seriesMeans.empty() || result.nSheetsWithShots > 0;
    m_pages.setCurrentIndex(bAnything ? 1 : 0);
    // A dark window gets dark charts, as on the other tabs; the theme comes before the series, whose
    // colours it would otherwise replace.
    m_pSeriesChart->FollowPalette(palette());
    m_pGroupChart->FollowPalette(palette());
    m_pSeriesChart->SetResult(result);
    m_pGroupChart->SetResult(result);
    // Must run before the caption is built below, which reads DrawnShots() from the picture.
    m_pPicture->SetResult(result);

    QStringList lines;
    if (result.byDisziplin.size() > 1) {
        // The best series of one Disziplin says nothing about those of another: each its own pair.
        for (const CShotEvaluation::SDisziplin& one : result.byDisziplin)
            lines << BestAndWorst(one.best, one.worst,
                                  CFiguresText::Name(one.strName) + QStringLiteral(": "));
    } else if (!result.seriesMeans.empty()) {
        lines << BestAndWorst(result.best, result.worst, QString());
    }
    m_bestWorst.setText(lines.join(u'\n'));
    m_bestWorst.setVisible(!lines.isEmpty());

    m_scheibe.clear();
    for (const CShotEvaluation::STargetKind& kind : result.targets)
        m_scheibe.addItem(QStringLiteral("%1 (%2 %3)")
                              .arg(kind.strName, QString::number(kind.nSheets),
                                   kind.nSheets == 1 ? QStringLiteral("Blatt") : QStringLiteral("Blätter")),
                          qlonglong(kind.nScheibe));
    // The numbers are stored and searched as qlonglong, so both sides compare as the same type. A
    // target that is not in the list gives -1, which leaves the box without a selection.
    m_scheibe.setCurrentIndex(m_scheibe.findData(qlonglong(result.nTarget)));
    m_scheibe.setEnabled(m_scheibe.count() > 1);

    QString caption;
    if (!result.shots.empty()) {
        const QLocale german(QLocale::German, QLocale::Germany);
        caption =
            QStringLiteral("%1 Schüsse mit Trefferlage").arg(german.toString(qlonglong(result.shots.size())));
        // Mentions thinning only if a target is drawn at all; with unknown rings DrawnShots() is
        // 0. The step is rounded up exactly as in CShotPicture::SetResult: 45,000 shots give
        // (45000 + 19999) / 20000 = 3, so 15,000 are drawn and the text says "jeder 3.".
        if (m_pPicture->DrawnShots() > 0 && m_pPicture->DrawnShots() < int(result.shots.size()))
            caption +=
                QStringLiteral(" (jeder %1. gezeigt)")
                    .arg((result.shots.size() + CShotPicture::kMaxDrawn - 1) / CShotPicture::kMaxDrawn);
        caption += QStringLiteral(". Mittelpunkt: %1, Streukreis %2, mittlerer Abstand vom Mittelpunkt %3.")
                       .arg(CShotFigures::DescribeOffset(result.place.meanPoint.value_or(QPointF())),
                            CShotFiguresText::Millimetres(result.place.dGroupSize),
                            CShotFiguresText::Millimetres(result.place.dMeanRadius));
    }
    m_caption.setText(caption);
    m_caption.setVisible(!caption.isEmpty());
}

void CSeriesTab::OnScheibe(int nIndex)
{
    if (nIndex < 0)
        return;
    // Stored before the signal goes out, so that a slot asking ChosenTarget() already gets the new
    // number.
    m_nChosen = long(m_scheibe.itemData(nIndex).toLongLong());
    emit TargetChosen(m_nChosen);
}

void CSeriesTab::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A palette change can arrive while the constructor is still running, before there is a chart
    // to ask for its theme.
    if (event->type() != QEvent::PaletteChange || !m_pSeriesChart)
        return;
    // Nothing is rebuilt when the palette changes but stays on the same side, light or dark, as
    // the chart's theme.
    if (CEvaluationChart::IsDark(palette()) == (m_pSeriesChart->theme() == QChart::ChartThemeDark))
        return;
    // SetResult takes a reference and assigns it to m_result, so it gets a separate copy rather
    // than the member itself.
    const CShotEvaluation::SResult shown = m_result;
    SetResult(shown);
}
