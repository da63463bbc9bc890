// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Figures of the benchmarks: each is a ratio against a baseline measured in the same run,
// printed as one line "NAME ratio=R goal=G ok" (or "FAILS" when R is above G).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Goal
{
    std::string name;      // the figure's name
    std::string candidate; // benchmark measured
    std::string baseline;  // benchmark it is compared with
    double goal;           // the ratio candidate / baseline must not exceed this
};

// The middle of `values` (the mean of the two middle ones for an even count).
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Prints one figure line; returns whether it met its goal.
inline bool printFigure(const std::string &name, double ratio, double goal)
{
    const bool ok = ratio <= goal;
    std::printf("%s ratio=%.3f goal=%g %s\n", name.c_str(), ratio, goal, ok ? "ok" : "FAILS");
    std::fflush(stdout);
    return ok;
}

// The same for a figure that must reach its goal rather than stay under it.
inline bool printFigureAtLeast(const std::string &name, double ratio, double goal)
{
    const bool ok = ratio >= goal;
    std::printf("%s ratio=%.3f goal=%g %s\n", name.c_str(), ratio, goal, ok ? "ok" : "FAILS");
    std::fflush(stdout);
    return ok;
}

// Keeps the real time per iteration of every run, by benchmark name.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
};

// Runs the registered benchmarks and prints each goal's figure. Exit status 1 when a
// figure fails its goal.
//
// The repetitions of all benchmarks run interleaved in a random order, so a change in the
// machine's speed during the run (another job, the disk) weighs on a candidate and its
// baseline alike instead of on whichever ran at that moment. Flags given on the command
// line come later and win.
inline int runWithGoals(int argc, char **argv, const std::vector<Goal> &goals)
{
    std::vector<char *> arguments(argv, argv + argc);
    std::string interleaved = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaved.data());
    argc = int(arguments.size());
    benchmark::Initialize(&argc, arguments.data());
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool allOk = true;
    for (const Goal &goal : goals) {
        const auto candidate = reporter.seconds.find(goal.candidate);
        const auto baseline = reporter.seconds.find(goal.baseline);
        if (candidate == reporter.seconds.end() || baseline == reporter.seconds.end()) {
            std::printf("%s missing measurement\n", goal.name.c_str());
            allOk = false;
            continue;
        }
        allOk &= printFigure(goal.name, candidate->second / baseline->second, goal.goal);
    }
    benchmark::Shutdown();
    return allOk ? 0 : 1;
}

} // namespace bench
