#include "evaluation/ItemChart.h"

#include "logbook/Score.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBrush>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QLegend>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

using Statistics = CEvaluationStatistics;

constexpr int kGroups = CItemChart::kGroups;
const char* const kGroupNames[kGroups] = {"Wetter",   "Bewölkung", "Wind",    "Beleuchtung", "Temperatur",
                                          "Befinden", "Waffe",     "Scheibe", "Munition"};

// One colour per list, dark enough for a bar on white and apart from each other.
const QColor kGroupColours[kGroups] = {QColor(31, 119, 180),  QColor(23, 190, 207), QColor(44, 160, 44),
                                       QColor(188, 189, 34),  QColor(255, 127, 14), QColor(214, 39, 40),
                                       QColor(148, 103, 189), QColor(140, 86, 75),  QColor(227, 119, 194)};

const std::vector<Statistics::SItem>& Items(const Statistics::SResult& result, int nGroup)
{
    if (nGroup < 6)
        return result.byCondition[std::size_t(nGroup)];
    if (nGroup == 6)
        return result.byWeapon;
    return nGroup == 7 ? result.byTarget : result.byMunition;
}

// A mean in rings with one decimal, as results are shown.
QString Rings(double dTenths)
{
    return FormatScore(std::lround(dTenths));
}

} // namespace

const QColor CItemChart::kFewColour(190, 190, 190);

CItemChart::CItemChart() : CEvaluationChart(EmptyText())
{
    setTitle(
        QStringLiteral("Mittleres Ergebnis je Bedingung und Ausrüstung (in Klammern: Zahl der Blätter)"));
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

QString CItemChart::DeviationText(double dTenths)
{
    const long nTenths = std::lround(dTenths);
    if (nTenths == 0)
        return QStringLiteral("0,0");
    // A true minus sign, as wide as the plus, so that the numbers line up.
    return (nTenths > 0 ? QStringLiteral("+") : QStringLiteral("−")) +
           QString::number(std::labs(nTenths) / 10.0, 'f', 1).replace(u'.', u',');
}

int CItemChart::PreferredHeight() const
{
    // The title and the value axis take about as much as five rows.
    return (int(m_rows.size()) + 5) * kRowHeight + 60;
}

void CItemChart::SetResult(const Statistics::SResult& result, bool bDeviations)
{
    Clear();
    m_bDeviations = bDeviations;
    SetBaseTitle(bDeviations ? QStringLiteral("Abweichung vom Mittel der eigenen Disziplin")
                             : QStringLiteral("Mittleres Ergebnis je Bedingung und Ausrüstung"));
    m_rows.clear();
    m_few.clear();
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
            const double dTenths = bDeviations ? item.dDeviation : item.dMean;
            m_rows.append(QStringLiteral("%1: %2  %3 (%4)")
                              .arg(GroupName(nGroup), item.strName,
                                   bDeviations ? DeviationText(dTenths) : Rings(dTenths),
                                   QString::number(item.nCount)));
            m_few.append(item.nCount < kFewResults);
            const double dRings = bDeviations ? std::lround(dTenths) / 10.0 : dTenths / 10.0;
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
        // A few sheets make a bar in grey: the selected bars of a set have a colour of their own.
        set->setSelectedColor(kFewColour);
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[rows.size() - 1 - std::size_t(i)].nGroup == nGroup && m_few[int(rows.size()) - 1 - i])
                set->selectBar(i);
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
    for (int i = 0; i < m_rows.size(); ++i) {
        auto* label = new QGraphicsSimpleTextItem(m_rows[i], this);
        label->setBrush(m_few[i] ? QBrush(kFewColour.darker(130)) : axisY->labelsBrush());
        nWidest = std::max(nWidest, int(label->boundingRect().width()));
        m_labels.push_back(label);
    }
    setMargins(QMargins(20 + nWidest, 20, 20, 20));

    // The means lie close together; an axis from 0 would show bars of nearly the same length. The axis
    // starts below the lowest mean, so the differences show, and says so with its numbers.
    const double dMargin = std::max((dHigh - dLow) * 0.15, 1.0);
    auto* axisX = m_pValues = new QValueAxis;
    if (bDeviations) {
        // Deviations lie either side of 0, which the axis always holds.
        const double dReach = std::max({std::abs(dLow), std::abs(dHigh), 0.5}) * 1.1;
        axisX->setTitleText(QStringLiteral("Ringe über (+) oder unter (−) dem Mittel der Disziplin; in "
                                           "Klammern: Zahl der Blätter"));
        axisX->setRange(-dReach, dReach);
    } else {
        axisX->setTitleText(QStringLiteral("Ringe im Mittel; in Klammern: Zahl der Blätter"));
        axisX->setRange(std::max(0.0, dLow - dMargin), dHigh + dMargin / 3);
    }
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
