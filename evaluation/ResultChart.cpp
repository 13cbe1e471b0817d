#include "evaluation/ResultChart.h"

#include "logbook/Score.h"

#include <QBrush>
#include <QCategoryAxis>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

const QColor CResultChart::kResultColour(31, 119, 180);
const QColor CResultChart::kMeanColour(255, 127, 14);
const QColor CResultChart::kBestColour(214, 39, 40);
const std::array<QColor, 3> CResultChart::kSheetColours = {QColor(44, 160, 44), QColor(148, 103, 189),
                                                           QColor(140, 86, 75)};

namespace {

using Statistics = CEvaluationStatistics;

const char* const kPositionNames[] = {"Liegend", "Stehend", "Kniend"};

// The cells of the grid a large series is thinned to: about one marker wide and high on a window of
// ordinary size, where the totals and the sheets each take half of the plot's height. The three sheet
// series share their half, so each keeps fewer points.
constexpr int kThinColumns = 120;
constexpr int kThinRows = 40;
constexpr int kThinSheetColumns = 100;
constexpr int kThinSheetRows = 20;
// A line keeps at most this many points; more only darken the same pixels.
constexpr int kMaxLinePoints = 1000;

QScatterSeries* NewScatter(const QString& name, const QColor& colour, qreal dSize,
                           QScatterSeries::MarkerShape shape = QScatterSeries::MarkerShapeCircle)
{
    auto* series = new QScatterSeries;
    series->setName(name);
    series->setColor(colour);
    series->setBorderColor(colour);
    series->setMarkerSize(dSize);
    series->setMarkerShape(shape);
    return series;
}

// The lowest and highest y of points; points must not be empty.
std::pair<double, double> Span(const QList<QPointF>& points)
{
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    return {low->y(), high->y()};
}

// Room around the values, so that no marker sits on the frame.
double Margin(double dLow, double dHigh)
{
    return std::max((dHigh - dLow) * 0.08, 0.5);
}

} // namespace

CResultChart::CResultChart() : CEvaluationChart(EmptyText())
{
    setTitle(QStringLiteral("Ergebnisse im Verlauf"));
    legend()->setAlignment(Qt::AlignBottom);
}

QString CResultChart::EmptyText()
{
    return QStringLiteral("Für diese Auswahl gibt es keine Einträge mit Ergebnis.");
}

void CResultChart::Clear()
{
    CEvaluationChart::Clear();
    m_pResults = nullptr;
    m_pMean = nullptr;
    m_pBest = nullptr;
    m_sheets = {};
}

QCategoryAxis* CResultChart::NewDateAxis(const QDate& first, const QDate& last, int nMaxTicks)
{
    std::vector<QDate> ticks;
    if (first.daysTo(last) <= 60) {
        for (int nStep : {1, 2, 7, 14, 28}) {
            ticks.clear();
            for (QDate day = first.addDays(-1);; day = day.addDays(nStep)) {
                ticks.push_back(day);
                if (day > last)
                    break;
            }
            if (int(ticks.size()) <= nMaxTicks)
                break;
        }
    } else {
        for (int nStep : {1, 2, 3, 6, 12, 24, 60, 120}) {
            // Quarters start in January, April, July and October; years and decades on their first.
            const int nMonths = nStep <= 12 ? nStep : 12;
            QDate start(first.year(), (first.month() - 1) / nMonths * nMonths + 1, 1);
            if (nStep > 12)
                start = QDate(first.year() / (nStep / 12) * (nStep / 12), 1, 1);
            ticks.clear();
            for (QDate day = start;; day = day.addMonths(nStep)) {
                ticks.push_back(day);
                if (day > last)
                    break;
            }
            if (int(ticks.size()) <= nMaxTicks + 1)
                break;
        }
    }
    auto* axis = new QCategoryAxis;
    axis->setTitleText(QStringLiteral("Datum"));
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const qreal dStart = X(ticks.front());
    // The first mark needs a category that ends on it to carry its label.
    axis->setStartValue(dStart - 1);
    for (const QDate& tick : ticks)
        axis->append(tick.toString(QStringLiteral("dd.MM.yy")), X(tick));
    axis->setRange(dStart, X(ticks.back()));
    return axis;
}

QList<QPointF> CResultChart::MovingMeanOf(const QList<QPointF>& values)
{
    QList<QPointF> mean;
    double dSum = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        dSum += values[i].y();
        if (i >= kMeanWindow)
            dSum -= values[i - kMeanWindow].y();
        if (i >= kMeanWindow - 1)
            mean.append(QPointF(values[i].x(), dSum / kMeanWindow));
    }
    return mean;
}

QList<QPointF> CResultChart::Thinned(const QList<QPointF>& points, int nColumns, int nRows)
{
    if (points.isEmpty())
        return {};
    double dLeft = points.front().x(), dRight = dLeft, dBottom = points.front().y(), dTop = dBottom;
    for (const QPointF& p : points) {
        dLeft = std::min(dLeft, p.x());
        dRight = std::max(dRight, p.x());
        dBottom = std::min(dBottom, p.y());
        dTop = std::max(dTop, p.y());
    }
    const double dWidth = std::max(dRight - dLeft, 1e-9);
    const double dHeight = std::max(dTop - dBottom, 1e-9);
    std::unordered_set<long long> taken;
    QList<QPointF> kept;
    for (const QPointF& p : points) {
        const long long nColumn =
            std::min<long long>(nColumns - 1, (long long)((p.x() - dLeft) / dWidth * nColumns));
        const long long nRow =
            std::min<long long>(nRows - 1, (long long)((p.y() - dBottom) / dHeight * nRows));
        if (taken.insert(nRow * nColumns + nColumn).second)
            kept.append(p);
    }
    return kept;
}

QValueAxis* CResultChart::AddValueAxis(const QString& title, double dLow, double dHigh,
                                       Qt::Alignment alignment)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setRange(dLow, dHigh);
    axis->applyNiceNumbers();
    axis->setLabelFormat(axis->max() - axis->min() < 5 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    addAxis(axis, alignment);
    return axis;
}

void CResultChart::SetResult(const Statistics::SResult& result, Statistics::Position position)
{
    Clear();

    // The results in the order of their date; 0 is an entry without a result and no point.
    QList<QPointF> results;
    std::array<QList<QPointF>, 3> sheets;
    QDate firstDay, lastDay;
    for (const Statistics::SPoint& point : result.points) {
        if (!point.datum.isValid())
            continue;
        const qreal x = X(point.datum);
        bool bShown = false;
        if (point.nResult != 0) {
            results.append(QPointF(x, point.nResult / 10.0));
            bShown = true;
        }
        if (position == Statistics::AlleStellungen)
            for (std::size_t p = 0; p < 3; ++p)
                if (point.sheets[p] != 0) {
                    sheets[p].append(QPointF(x, point.sheets[p] / 10.0));
                    bShown = true;
                }
        if (bShown) {
            firstDay = firstDay.isValid() ? std::min(firstDay, point.datum) : point.datum;
            lastDay = std::max(lastDay, point.datum);
        }
    }
    if (results.isEmpty())
        return;
    SetFilled();

    const bool bSheets =
        std::any_of(sheets.begin(), sheets.end(), [](const auto& s) { return !s.isEmpty(); });

    QCategoryAxis* axisX = NewDateAxis(firstDay, lastDay);
    addAxis(axisX, Qt::AlignBottom);

    // With the sheets beside them, the totals take the upper half of the plot and the sheets, on the
    // right axis, the lower half, so that neither squeezes the other into a line.
    const auto [dLow, dHigh] = Span(results);
    const double dMargin = Margin(dLow, dHigh);
    const double dHeight = dHigh - dLow + 2 * dMargin;
    QValueAxis* axisY =
        AddValueAxis(bSheets ? QStringLiteral("Ringe (Gesamt)") : QStringLiteral("Ringe"),
                     dLow - dMargin - (bSheets ? dHeight : 0), dHigh + dMargin, Qt::AlignLeft);
    QValueAxis* axisSheets = nullptr;
    if (bSheets) {
        double dSheetLow = std::numeric_limits<double>::max(),
               dSheetHigh = std::numeric_limits<double>::lowest();
        for (const auto& s : sheets)
            if (!s.isEmpty()) {
                const auto [low, high] = Span(s);
                dSheetLow = std::min(dSheetLow, low);
                dSheetHigh = std::max(dSheetHigh, high);
            }
        const double dSheetMargin = Margin(dSheetLow, dSheetHigh);
        const double dSheetHeight = dSheetHigh - dSheetLow + 2 * dSheetMargin;
        axisSheets = AddValueAxis(QStringLiteral("Ringe je Stellung"), dSheetLow - dSheetMargin,
                                  dSheetHigh + dSheetMargin + dSheetHeight, Qt::AlignRight);
        axisSheets->setGridLineVisible(false);
    }

    auto attach = [&](QAbstractSeries* series, QValueAxis* axis) {
        addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axis);
    };
    auto thinned = [](const QList<QPointF>& points, int nColumns, int nRows) {
        return points.size() > kMaxPointsUnthinned ? Thinned(points, nColumns, nRows) : points;
    };

    if (bSheets) {
        for (std::size_t p = 0; p < 3; ++p) {
            if (sheets[p].isEmpty())
                continue;
            m_sheets[p] =
                NewScatter(QString::fromLatin1(kPositionNames[p]) + QStringLiteral(" (rechte Achse)"),
                           kSheetColours[p], 5);
            m_sheets[p]->replace(thinned(sheets[p], kThinSheetColumns, kThinSheetRows));
            attach(m_sheets[p], axisSheets);
        }
    }

    const QString strResult =
        position == Statistics::AlleStellungen
            ? QStringLiteral("Gesamtergebnis")
            : QStringLiteral("Ergebnis ") + QString::fromLatin1(kPositionNames[position]);
    m_pResults = NewScatter(strResult, kResultColour, 7);
    m_pResults->replace(thinned(results, kThinColumns, kThinRows));
    attach(m_pResults, axisY);

    QList<QPointF> mean = MovingMeanOf(results);
    if (!mean.isEmpty()) {
        if (mean.size() > kMaxLinePoints) {
            const qsizetype nStep = (mean.size() + kMaxLinePoints - 1) / kMaxLinePoints;
            QList<QPointF> every;
            for (qsizetype i = 0; i < mean.size(); i += nStep)
                every.append(mean[i]);
            every.append(mean.back());
            mean = std::move(every);
        }
        m_pMean = new QLineSeries;
        m_pMean->setName(QStringLiteral("Mittel der letzten %1").arg(kMeanWindow));
        m_pMean->setPen(QPen(kMeanColour, 2));
        m_pMean->replace(mean);
        attach(m_pMean, axisY);
    }

    // The best result is marked where it first occurred, named with its value and day.
    if (result.all.nCount > 0 && result.all.bestDate.isValid()) {
        m_pBest =
            NewScatter(QStringLiteral("Bestes Ergebnis"), kBestColour, 15, QScatterSeries::MarkerShapeStar);
        m_pBest->append(X(result.all.bestDate), result.all.nBest / 10.0);
        m_pBest->setPointLabelsFormat(QStringLiteral("%1 am %2")
                                          .arg(FormatScore(result.all.nBest),
                                               result.all.bestDate.toString(QStringLiteral("dd.MM.yyyy"))));
        m_pBest->setPointLabelsVisible(true);
        m_pBest->setPointLabelsColor(kBestColour);
        m_pBest->setPointLabelsClipping(false);
        attach(m_pBest, axisY);
    }
}
