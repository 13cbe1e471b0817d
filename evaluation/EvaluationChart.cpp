#include "evaluation/EvaluationChart.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QFont>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QLegend>

namespace {

// Charts lower than this put their legend beside the plot.
constexpr double kShortHeight = 340;

} // namespace

CEvaluationChart::CEvaluationChart(const QString& strEmpty)
{
    m_pNote = new QGraphicsSimpleTextItem(strEmpty, this);
    QFont font = m_pNote->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    m_pNote->setFont(font);
    m_pNote->setZValue(10);
    FollowPalette(QApplication::palette());
    // On a small screen every pixel of height goes to the plot: no frame around the chart's panel, and
    // only a narrow margin inside it; on the right room for half the date under the last tick.
    layout()->setContentsMargins(0, 0, 0, 0);
    setBackgroundRoundness(0);
    setMargins(QMargins(6, 6, 30, 6));
    connect(this, &QChart::plotAreaChanged, this, &CEvaluationChart::PlaceNote);
    connect(this, &QGraphicsWidget::geometryChanged, this, &CEvaluationChart::PlaceNote);
    connect(this, &QGraphicsWidget::geometryChanged, this, &CEvaluationChart::PlaceLegend);
    Clear();
}

void CEvaluationChart::Clear()
{
    removeAllSeries();
    for (QAbstractAxis* axis : axes()) {
        // Hidden first: the chart lets go of an axis's drawing only on the next turn of the event loop,
        // and a picture taken before that would show the old axis beside the new.
        axis->setVisible(false);
        removeAxis(axis);
        delete axis;
    }
    m_bEmpty = true;
    m_pNote->setVisible(true);
    legend()->setVisible(false);
    PlaceNote();
}

void CEvaluationChart::SetFilled()
{
    m_bEmpty = false;
    m_pNote->setVisible(false);
    legend()->setVisible(true);
}

void CEvaluationChart::PlaceLegend()
{
    // Below the plot the legend takes a line or two of a short chart's height; beside it, only width,
    // of which a window has more.
    const Qt::Alignment wanted = size().height() < kShortHeight ? Qt::AlignRight : Qt::AlignBottom;
    if (legend()->alignment() != wanted)
        legend()->setAlignment(wanted);
}

bool CEvaluationChart::IsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

void CEvaluationChart::FollowPalette(const QPalette& palette)
{
    const ChartTheme wanted = IsDark(palette) ? ChartThemeDark : ChartThemeLight;
    if (theme() != wanted)
        setTheme(wanted);
    m_pNote->setBrush(palette.color(QPalette::WindowText));
}

void CEvaluationChart::SetSubject(const QString& strSubject)
{
    m_strSubject = strSubject;
    ShowTitle();
}

void CEvaluationChart::SetBaseTitle(const QString& strTitle)
{
    m_strBaseTitle = strTitle;
    ShowTitle();
}

void CEvaluationChart::ShowTitle()
{
    setTitle(m_strSubject.isEmpty() ? m_strBaseTitle : m_strBaseTitle + QStringLiteral(" – ") + m_strSubject);
}

void CEvaluationChart::PlaceNote()
{
    // Without axes the plot may have no size yet; then the whole chart is the place.
    const QRectF area = plotArea().isEmpty() ? rect() : plotArea();
    const QRectF text = m_pNote->boundingRect();
    m_pNote->setPos(area.center() - QPointF(text.width() / 2, text.height() / 2));
}
