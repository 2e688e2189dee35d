#pragma once

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

// A console reporter that keeps each benchmark's time per iteration, so that a program
// can print pairs of benchmarks side by side with their ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                perIteration[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    // "what: first 1.234, second 0.567, ratio 2.18x"; nothing when either did not run.
    void printRatio(const char *what, const std::string &first, const std::string &second) const
    {
        const auto a = perIteration.find(first);
        const auto b = perIteration.find(second);
        if (a == perIteration.end() || b == perIteration.end() || b->second <= 0)
            return;
        std::printf("%s: %s %.3f, %s %.3f, ratio %.2fx\n", what, first.c_str(), a->second, second.c_str(), b->second,
                    a->second / b->second);
    }

    std::map<std::string, double> perIteration;
};
