#include "evaluation/ItemChart.h"

#include "data/Score.h"

#include <QBarCategoryAxis>
#include <QBarSet>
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
    legend()->setAlignment(Qt::AlignBottom);
    m_groups.assign(kGroups, nullptr);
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
    // Title, legend and the value axis take about as much as five rows.
    return (int(m_rows.size()) + 5) * kRowHeight + 60;
}

void CItemChart::SetResult(const Statistics::SResult& result)
{
    Clear();
    m_rows.clear();
    m_groups.assign(kGroups, nullptr);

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

    auto* series = new QHorizontalStackedBarSeries;
    series->setBarWidth(0.7);
    // The chart draws the first category at the bottom; the rows read from the top.
    for (int nGroup = 0; nGroup < kGroups; ++nGroup) {
        if (std::none_of(rows.begin(), rows.end(), [&](const Row& r) { return r.nGroup == nGroup; }))
            continue;
        auto* set = new QBarSet(GroupName(nGroup));
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            set->append(row->nGroup == nGroup ? row->dMean : 0.0);
        m_groups[std::size_t(nGroup)] = set;
        series->append(set);
    }
    addSeries(series);

    QStringList categories(m_rows.rbegin(), m_rows.rend());
    auto* axisY = new QBarCategoryAxis;
    axisY->append(categories);
    addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);

    // The means lie close together; an axis from 0 would show bars of nearly the same length. The axis
    // starts below the lowest mean, so the differences show, and says so with its numbers.
    const double dMargin = std::max((dHigh - dLow) * 0.15, 1.0);
    auto* axisX = new QValueAxis;
    axisX->setTitleText(QStringLiteral("Ringe im Mittel"));
    axisX->setRange(std::max(0.0, dLow - dMargin), dHigh + dMargin / 3);
    axisX->applyNiceNumbers();
    axisX->setLabelFormat(axisX->max() - axisX->min() < 5 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
}
