#pragma once

// Comparisons of zielheft-bench. Run without arguments, the program makes its log books in a temporary
// folder, measures every comparison (the program's code path against its floor, the same work stepped
// through raw SQLite) as the median of several repetitions, and prints one line per comparison:
//
//     ratio <name> <program time / floor time>
//
// The measurements themselves go to stderr. Google Benchmark's options work as usual
// (--benchmark_filter=walk_by_date, --benchmark_repetitions=9).
//
// To add a comparison, write a file bench/<Something>.cpp (it is picked up by the glob) with two
// functions of the form void(benchmark::State&), each doing its work once per `for (auto _ : state)`
// turn and preparing outside that loop, and register them at namespace scope:
//
//     #include "BenchRegistry.h"
//     #include "BenchLogbook.h"
//
//     static void FillListProgram(benchmark::State& state)
//     {
//         CBenchLogbook::Enter(100000); // working folder with Zheft.mdb holding 100,000 entries
//         CMainDlg dlg;
//         ...
//         for (auto _ : state)
//             dlg.FillList();
//     }
//     static void FillListFloor(benchmark::State& state) { ... }
//     ZIELHEFT_COMPARISON(fill_list_100k, FillListProgram, FillListFloor);
//
// A QApplication (offscreen unless QT_QPA_PLATFORM says otherwise) exists while comparisons run, so
// widgets may be created; no message box ever blocks (the real ones are replaced by a silent seam).

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using BenchFunction = void (*)(benchmark::State&);

struct SBenchComparison
{
    std::string strName;
    BenchFunction program;
    BenchFunction floor;
};

// Every registered comparison, in the order of registration.
std::vector<SBenchComparison>& BenchComparisons();

class CBenchRegistrar
{
public:
    CBenchRegistrar(const char* name, BenchFunction program, BenchFunction floor)
    {
        BenchComparisons().push_back({name, program, floor});
    }
};

#define ZIELHEFT_COMPARISON(name, program, floor)                                                            \
    static const CBenchRegistrar s_benchComparison_##name(#name, program, floor)
