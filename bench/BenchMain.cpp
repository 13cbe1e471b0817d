// zielheft-bench: runs every registered comparison and prints "ratio <name> <number>" per comparison.
#include "BenchRegistry.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <cstdio>
#include <iostream>
#include <map>

std::vector<SBenchComparison>& BenchComparisons()
{
    static std::vector<SBenchComparison> s_comparisons;
    return s_comparisons;
}

namespace {

// Shows the measurements on stderr and keeps the medians for the ratios.
class CMedianReporter : public benchmark::ConsoleReporter
{
public:
    CMedianReporter()
    {
        SetOutputStream(&std::cerr);
        SetErrorStream(&std::cerr);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                m_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    const std::map<std::string, double>& Medians() const { return m_medians; }

private:
    std::map<std::string, double> m_medians;
};

// A benchmark never waits for a click.
class CSilentMessages : public CMessageSeam
{
public:
    void ShowMessage(const QString& caption, const QString& text, unsigned) override
    {
        std::fprintf(stderr, "zielheft-bench: message box \"%s\": %s\n", qPrintable(caption),
                     qPrintable(text));
    }
    void Beep() override {}
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CSilentMessages silent;
    SetMessageSeam(&silent);

    for (const SBenchComparison& c : BenchComparisons()) {
        for (const auto& [side, fn] : {std::pair{"program", c.program}, std::pair{"floor", c.floor}}) {
            benchmark::RegisterBenchmark((c.strName + "/" + side).c_str(), fn)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true)
                ->MinTime(0.3)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const SBenchComparison& c : BenchComparisons()) {
        const auto program = reporter.Medians().find(c.strName + "/program");
        const auto floor = reporter.Medians().find(c.strName + "/floor");
        if (program == reporter.Medians().end() || floor == reporter.Medians().end() || floor->second <= 0)
            continue;
        std::printf("ratio %s %.2f\n", c.strName.c_str(), program->second / floor->second);
    }
    SetMessageSeam(nullptr);
    return 0;
}
