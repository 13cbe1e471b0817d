#include "evaluation/ItemChart.h"

#include "logbook/Score.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

using Statistics = CEvaluationStatistics;

constexpr int kGroups = 8;
const char* const kGroupNames[kGroups] = {"Wetter",     "Bewölkung", "Wind",  "Beleuchtung",
                                          "Temperatur", "Befinden",  "Waffe", "Scheibe"};

// One colour per list, dark enough for a bar on white and apart from each other.
const QColor kGroupColours[kGroups] = {QColor(31, 119, 180),  QColor(23, 190, 207), QColor(44, 160, 44),
                                       QColor(188, 189, 34),  QColor(255, 127, 14), QColor(214, 39, 40),
                                       QColor(148, 103, 189), QColor(140, 86, 75)};

const std::vector<Statistics::SItem>& Items(const Statistics::SResult& result, int nGroup)
{
    if (nGroup < 6)
        return result.byCondition[std::size_t(nGroup)];
    return nGroup == 6 ? result.byWeapon : result.byTarget;
}

// A mean in rings with one decimal, as results are shown.
QString Rings(double dTenths)
{
    return FormatScore(std::lround(dTenths));
}

} // namespace

CItemChart::CItemChart() : CEvaluationChart(EmptyText())
{
    setTitle(
        QStringLiteral("Mittleres Ergebnis je Bedingung, Waffe und Scheibe (in Klammern: Zahl der Blätter)"));
    m_groups.assign(kGroups, nullptr);
    connect(this, &QChart::plotAreaChanged, this, &CItemChart::PlaceLabels);
}

QString CItemChart::EmptyText()
{
    return QStringLiteral("Für diese Auswahl gibt es keine Blätter mit Ergebnis.");
}

QString CItemChart::GroupName(int nGroup)
{
    return QString::fromUtf8(kGroupNames[nGroup]);
}

QBarSet* CItemChart::Group(int nGroup) const
{
    return m_groups[std::size_t(nGroup)];
}

int CItemChart::PreferredHeight() const
{
    // The title and the value axis take about as much as five rows.
    return (int(m_rows.size()) + 5) * kRowHeight + 60;
}

void CItemChart::SetResult(const Statistics::SResult& result)
{
    Clear();
    m_rows.clear();
    m_groups.assign(kGroups, nullptr);
    for (QGraphicsSimpleTextItem* label : m_labels)
        delete label;
    m_labels.clear();
    m_pSeries = nullptr;
    m_pValues = nullptr;
    setMargins(QMargins(20, 20, 20, 20));

    // One row per item from the top down; each group is a bar set of its own that has its value only in
    // its own rows, so stacked they show one bar per row in the colour of its group.
    struct Row
    {
        int nGroup;
        double dMean;
    };
    std::vector<Row> rows;
    double dLow = 0, dHigh = 0;
    for (int nGroup = 0; nGroup < kGroups; ++nGroup) {
        for (const Statistics::SItem& item : Items(result, nGroup)) {
            // Sheets where nothing was chosen say nothing about a condition; rows for them would only
            // crowd the chart.
            if (item.nCount <= 0 || item.nItem <= 0)
                continue;
            m_rows.append(QStringLiteral("%1: %2  %3 (%4)")
                              .arg(GroupName(nGroup), item.strName, Rings(item.dMean))
                              .arg(item.nCount));
            const double dRings = item.dMean / 10.0;
            dLow = rows.empty() ? dRings : std::min(dLow, dRings);
            dHigh = rows.empty() ? dRings : std::max(dHigh, dRings);
            rows.push_back({nGroup, dRings});
        }
    }
    if (rows.empty())
        return;
    SetFilled();

    auto* series = m_pSeries = new QHorizontalStackedBarSeries;
    series->setBarWidth(0.7);
    // The chart draws the first category at the bottom; the rows read from the top.
    for (int nGroup = 0; nGroup < kGroups; ++nGroup) {
        if (std::none_of(rows.begin(), rows.end(), [&](const Row& r) { return r.nGroup == nGroup; }))
            continue;
        auto* set = new QBarSet(GroupName(nGroup));
        set->setColor(kGroupColours[nGroup]);
        set->setBorderColor(kGroupColours[nGroup]);
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            set->append(row->nGroup == nGroup ? row->dMean : 0.0);
        m_groups[std::size_t(nGroup)] = set;
        series->append(set);
    }
    addSeries(series);
    // Every row names its list; a legend would only repeat that, cut short.
    legend()->setVisible(false);

    QStringList categories(m_rows.rbegin(), m_rows.rend());
    auto* axisY = new QBarCategoryAxis;
    axisY->append(categories);
    axisY->setLabelsVisible(false);
    addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    int nWidest = 0;
    for (const QString& row : m_rows) {
        auto* label = new QGraphicsSimpleTextItem(row, this);
        label->setBrush(axisY->labelsBrush());
        nWidest = std::max(nWidest, int(label->boundingRect().width()));
        m_labels.push_back(label);
    }
    setMargins(QMargins(20 + nWidest, 20, 20, 20));

    // The means lie close together; an axis from 0 would show bars of nearly the same length. The axis
    // starts below the lowest mean, so the differences show, and says so with its numbers.
    const double dMargin = std::max((dHigh - dLow) * 0.15, 1.0);
    auto* axisX = m_pValues = new QValueAxis;
    axisX->setTitleText(QStringLiteral("Ringe im Mittel"));
    axisX->setRange(std::max(0.0, dLow - dMargin), dHigh + dMargin / 3);
    axisX->applyNiceNumbers();
    axisX->setLabelFormat(axisX->max() - axisX->min() < 5 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    // On top, where it shows without scrolling down many rows.
    addAxis(axisX, Qt::AlignTop);
    series->attachAxis(axisX);
}

void CItemChart::PlaceLabels()
{
    if (!m_pSeries || !m_pValues)
        return;
    const int nRows = int(m_labels.size());
    for (int i = 0; i < nRows; ++i) {
        // Row i from the top is category nRows - 1 - i.
        const QPointF row = mapToPosition(QPointF(m_pValues->min(), nRows - 1 - i), m_pSeries);
        const QRectF text = m_labels[std::size_t(i)]->boundingRect();
        m_labels[std::size_t(i)]->setPos(plotArea().left() - text.width() - 8, row.y() - text.height() / 2);
    }
}
