#include "evaluation/ResultChart.h"

#include "analysis/FiguresText.h"
#include "logbook/Score.h"

#include <QBrush>
#include <QCategoryAxis>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <unordered_set>

const QColor CResultChart::kResultColour(31, 119, 180);
const QColor CResultChart::kMeanColour(255, 127, 14);
const QColor CResultChart::kBestColour(214, 39, 40);
const QColor CResultChart::kPerShotColour(44, 160, 44);
const std::array<QColor, 8> CResultChart::kDisziplinColours = {
    CResultChart::kResultColour, QColor(44, 160, 44),   QColor(148, 103, 189), QColor(140, 86, 75),
    QColor(227, 119, 194),       QColor(127, 127, 127), QColor(188, 189, 34),  QColor(23, 190, 207)};

namespace {

using Statistics = CEvaluationStatistics;

const char* const kPositionNames[] = {"Liegend", "Stehend", "Kniend"};

// The cells of the grid a large series is thinned to: about one marker wide and high on a window of
// ordinary size.
constexpr int kThinColumns = 120;
constexpr int kThinRows = 60;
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
    SetBaseTitle(QStringLiteral("Ergebnisse im Verlauf"));
    legend()->setAlignment(Qt::AlignBottom);
}

QString CResultChart::EmptyText()
{
    return QStringLiteral("Für diese Auswahl gibt es keine Einträge mit Ergebnis.");
}

void CResultChart::Clear()
{
    CEvaluationChart::Clear();
    m_results.clear();
    m_pMean = nullptr;
    m_pBest = nullptr;
    m_pValues = nullptr;
    m_pPerShot = nullptr;
    m_pPerShotMean = nullptr;
    m_pPerShotValues = nullptr;
    // A chart of one shot count keeps the axis as the program writes scores; only a chart with an axis
    // per shot writes its numbers with a decimal comma, and the next result may have none.
    setLocalizeNumbers(false);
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

void CResultChart::SetResult(const Statistics::SResult& result, Statistics::Position position)
{
    Clear();

    // The results in the order of their date, one list per Disziplin in the order of its name; 0 is an
    // entry without a result and no point.
    std::vector<std::pair<QString, QList<QPointF>>> byDisziplin;
    for (const Statistics::SGroup& group : result.byDisziplin)
        byDisziplin.emplace_back(group.strName, QList<QPointF>());
    QList<QPointF> all;
    // The results per shot, of the entries that have a shot count.
    QList<QPointF> perShot;
    QDate firstDay, lastDay;
    for (const Statistics::SPoint& point : result.points) {
        if (!point.datum.isValid() || point.nResult == 0)
            continue;
        const QPointF value(X(point.datum), point.nResult / 10.0);
        if (point.nShots > 0)
            perShot.append(QPointF(value.x(), value.y() / double(point.nShots)));
        auto group = std::find_if(byDisziplin.begin(), byDisziplin.end(),
                                  [&](const auto& g) { return g.first == point.strDisziplin; });
        if (group == byDisziplin.end()) {
            byDisziplin.emplace_back(point.strDisziplin, QList<QPointF>());
            group = byDisziplin.end() - 1;
        }
        group->second.append(value);
        all.append(value);
        firstDay = firstDay.isValid() ? std::min(firstDay, point.datum) : point.datum;
        lastDay = std::max(lastDay, point.datum);
    }
    if (all.isEmpty())
        return;
    SetFilled();
    std::erase_if(byDisziplin, [](const auto& g) { return g.second.isEmpty(); });
    const bool bSeveral = byDisziplin.size() > 1;

    QCategoryAxis* axisX = NewDateAxis(firstDay, lastDay);
    addAxis(axisX, Qt::AlignBottom);

    // The range fits the results shown; a result is never below 0, so neither is the axis.
    const auto [dLow, dHigh] = Span(all);
    const double dMargin = Margin(dLow, dHigh);
    auto* axisY = m_pValues = new QValueAxis;
    axisY->setTitleText(position == Statistics::AlleStellungen
                            ? QStringLiteral("Ringe")
                            : QStringLiteral("Ringe ") + QString::fromLatin1(kPositionNames[position]));
    axisY->setRange(std::max(0.0, dLow - dMargin), dHigh + dMargin);
    axisY->applyNiceNumbers();
    if (axisY->min() < 0)
        axisY->setMin(0);
    axisY->setLabelFormat(axisY->max() - axisY->min() < 5 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
    addAxis(axisY, Qt::AlignLeft);

    auto attach = [&](QAbstractSeries* series) {
        addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    };
    auto thinned = [](const QList<QPointF>& points) {
        return points.size() > kMaxPointsUnthinned ? Thinned(points, kThinColumns, kThinRows) : points;
    };

    const QString strResult =
        position == Statistics::AlleStellungen
            ? QStringLiteral("Gesamtergebnis")
            : QStringLiteral("Ergebnis ") + QString::fromLatin1(kPositionNames[position]);
    for (std::size_t i = 0; i < byDisziplin.size(); ++i) {
        const QString& strName = byDisziplin[i].first;
        auto* series = NewScatter(
            bSeveral ? (strName.isEmpty() ? QStringLiteral("(ohne Disziplin)") : strName) : strResult,
            kDisziplinColours[i % kDisziplinColours.size()], 7);
        series->replace(thinned(byDisziplin[i].second));
        attach(series);
        m_results.push_back(series);
    }
    // A mean or a best across Disziplinen would compare what cannot be compared.
    if (bSeveral)
        return;

    // Of mixed shot counts, only the results per shot compare: the mean runs over them, and the best
    // total, most likely one of the longest, is no best at all.
    const bool bMixed = CFiguresText::ShowsPerShot(result.all) && !perShot.isEmpty();
    QValueAxis* axisMean = axisY;
    if (bMixed) {
        const auto [dShotLow, dShotHigh] = Span(perShot);
        // Room around the values as on the totals' axis, scaled to rings per shot.
        const double dShotMargin = std::max((dShotHigh - dShotLow) * 0.08, 0.05);
        auto* axisShot = axisMean = m_pPerShotValues = new QValueAxis;
        axisShot->setTitleText(
            QStringLiteral("Ringe je Schuss (%1)").arg(CFiguresText::MixedText(result.all)));
        axisShot->setRange(std::max(0.0, dShotLow - dShotMargin), dShotHigh + dShotMargin);
        axisShot->applyNiceNumbers();
        if (axisShot->min() < 0)
            axisShot->setMin(0);
        // One decimal more than the totals' axis.
        axisShot->setLabelFormat(QStringLiteral("%.2f"));
        addAxis(axisShot, Qt::AlignRight);
        setLocalizeNumbers(true);
        setLocale(QLocale(QLocale::German, QLocale::Germany));

        m_pPerShot = NewScatter(QStringLiteral("Ergebnis je Schuss"), kPerShotColour, 7,
                                QScatterSeries::MarkerShapeRectangle);
        m_pPerShot->replace(thinned(perShot));
        addSeries(m_pPerShot);
        m_pPerShot->attachAxis(axisX);
        m_pPerShot->attachAxis(axisShot);

        const double dLevel = *result.all.perShot / 10.0;
        m_pPerShotMean = new QLineSeries;
        m_pPerShotMean->setName(
            QStringLiteral("Mittel je Schuss: %1").arg(CFiguresText::PerShotText(*result.all.perShot)));
        m_pPerShotMean->setPen(QPen(kPerShotColour, 2, Qt::DashLine));
        m_pPerShotMean->append(X(firstDay), dLevel);
        m_pPerShotMean->append(X(lastDay), dLevel);
        addSeries(m_pPerShotMean);
        m_pPerShotMean->attachAxis(axisX);
        m_pPerShotMean->attachAxis(axisShot);
    }

    QList<QPointF> mean = MovingMeanOf(bMixed ? perShot : all);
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
        m_pMean->setName(QStringLiteral("Mittel der letzten %1").arg(kMeanWindow) +
                         (bMixed ? QStringLiteral(" je Schuss") : QString()));
        m_pMean->setPen(QPen(kMeanColour, 2));
        m_pMean->replace(mean);
        addSeries(m_pMean);
        m_pMean->attachAxis(axisX);
        m_pMean->attachAxis(axisMean);
    }

    // The best result is marked where it first occurred, named with its value and day.
    if (!bMixed && result.all.HasFigures() && result.all.bestDate.isValid()) {
        m_pBest =
            NewScatter(QStringLiteral("Bestes Ergebnis"), kBestColour, 15, QScatterSeries::MarkerShapeStar);
        m_pBest->append(X(result.all.bestDate), result.all.nBest / 10.0);
        m_pBest->setPointLabelsFormat(QStringLiteral("%1 am %2")
                                          .arg(FormatScore(result.all.nBest),
                                               result.all.bestDate.toString(QStringLiteral("dd.MM.yyyy"))));
        m_pBest->setPointLabelsVisible(true);
        m_pBest->setPointLabelsColor(kBestColour);
        m_pBest->setPointLabelsClipping(false);
        attach(m_pBest);
    }
}
