// zielheft-bench: runs every registered comparison and prints "ratio <name> <number>" per comparison,
// then opens the index dialog on a million entries in a process of its own and prints
// "figure open_1m_resident_mb <MB>" and "figure open_1m_seconds <s>", then the time a header click on
// "Veranstaltung" and the search "Kreis*" take there ("figure sort_click_1m_ms", "figure search_1m_ms").
#include "BenchLogbook.h"
#include "BenchRegistry.h"
#include "IndexDriver.h"

#include "index/MainDlg.h"
#include "platform/MessageBox.h"
#include "res/MainTemplate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <unistd.h>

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
    // Colour codes only for a terminal: in a file they are noise.
    CMedianReporter() : ConsoleReporter(isatty(fileno(stderr)) ? OO_ColorTabular : OO_Tabular)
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
    // A benchmark that meets a question keeps everything, as the box's default does.
    bool Ask(const QString& caption, const QString& text, const QString&, const QString&) override
    {
        ShowMessage(caption, text, MB_ICONQUESTION);
        return false;
    }
    void Beep() override {}
};

constexpr int kMillion = 1000000;
const char* const kOpenMillion = "--open-1m";
const char* const kWithoutMillion = "--without-1m";

// The resident memory of this process in MB, from the kernel's own account.
double ResidentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// In a process of its own, so that nothing the comparisons left behind counts: opens the index dialog
// on a million entries until its rows are painted.
int OpenMillion()
{
    CBenchLogbook::Enter(kMillion);
    QElapsedTimer timer;
    timer.start();
    CMainDlg dlg;
    if (!dlg.Create())
        return 1;
    dlg.m_List.CommitRows();
    const QPixmap shown = dlg.m_List.viewport()->grab();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("figure open_1m_rows %d\n", dlg.m_List.GetItemCount());
    std::printf("figure open_1m_seconds %.2f\n", seconds);
    std::printf("figure open_1m_resident_mb %.0f\n", ResidentMegabytes());

    // What the user does next on so many entries: sorts by "Veranstaltung" and searches for an event.
    timer.restart();
    IndexDriver::ClickHeader(dlg.m_List, 2);
    IndexDriver::PaintRows(dlg);
    std::printf("figure sort_click_1m_ms %.0f\n", double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
    const bool bSearched = IndexDriver::Search(dlg, IDC_SUCH_VERANSTALTUNG, QStringLiteral("Kreis*"));
    IndexDriver::PaintRows(dlg);
    std::printf("figure search_1m_ms %.0f\n", double(timer.nsecsElapsed()) / 1e6);
    std::printf("figure search_1m_rows %d\n", dlg.m_List.GetItemCount());
    dlg.EndDialog(IDOK);
    return shown.isNull() || !bSearched ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Our own options go before Google Benchmark sees the rest.
    bool bOpenMillion = false;
    bool bWithMillion = true;
    int nArgs = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], kOpenMillion) == 0)
            bOpenMillion = true;
        else if (std::strcmp(argv[i], kWithoutMillion) == 0)
            bWithMillion = false;
        else
            argv[nArgs++] = argv[i];
    }
    argc = nArgs;
    QApplication app(argc, argv);
    CSilentMessages silent;
    SetMessageSeam(&silent);
    if (bOpenMillion)
        return OpenMillion();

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
    std::fflush(stdout);

    if (bWithMillion) {
        // Made here, so that the measured process only opens it.
        const QString folder = CBenchLogbook::Folder(kMillion);
        QProcess child;
        // The child finds the log book this run made, also in a temporary folder of this process.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZIELHEFT_BENCH_DIR"), QFileInfo(folder).path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kOpenMillion)});
        child.waitForFinished(-1);
        std::fputs(child.readAllStandardOutput().constData(), stdout);
    }
    SetMessageSeam(nullptr);
    return 0;
}
