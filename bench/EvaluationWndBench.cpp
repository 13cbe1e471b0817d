// One "Aktualisieren" of the evaluation window over 100,000 entries with their three sheets: the figures,
// the table, both charts filled and drawn, against the figures alone. The ratio is what the window adds
// to the reading and counting.
#include "BenchLogbook.h"
#include "BenchRegistry.h"

#include "analysis/EvaluationStatistics.h"
#include "evaluation/EvaluationWnd.h"

#include <QApplication>
#include <QChartView>

namespace {

constexpr int kEntries = 100000;

void EvaluationWndProgram(benchmark::State& state)
{
    CBenchLogbook::Enter(kEntries);
    CEvaluationWnd wnd;
    wnd.resize(1100, 800);
    wnd.show();
    QApplication::processEvents();
    for (auto _ : state) {
        wnd.OnRefresh();
        // Drawn as the user sees it: the chart of the tab in front, painted now.
        wnd.repaint();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void EvaluationWndFloor(benchmark::State& state)
{
    CBenchLogbook::Enter(kEntries);
    for (auto _ : state) {
        const CEvaluationStatistics::SResult result =
            CEvaluationStatistics::Compute({}, CEvaluationStatistics::AlleStellungen);
        benchmark::DoNotOptimize(result.all.dMean);
    }
}

} // namespace

ZIELHEFT_COMPARISON(evaluation_window_100k, EvaluationWndProgram, EvaluationWndFloor);
