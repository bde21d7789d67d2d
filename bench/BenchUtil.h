#pragma once
// Tiny timing helpers for the benchmark programs: median and range of repeated
// runs, printed next to a baseline measured in the same run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

struct Stats {
    double median = 0;
    double low = 0;
    double high = 0;
};

inline Stats Summarize(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return Stats{values[values.size() / 2], values.front(), values.back()};
}

inline Stats MeasureMicroseconds(int runs, const std::function<void()>& fn)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        fn();
        auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    return Summarize(std::move(times));
}

inline double MedianMicroseconds(int runs, const std::function<void()>& fn)
{
    return MeasureMicroseconds(runs, fn).median;
}

inline void Report(const char* what, double micros, double baseline = 0)
{
    if (baseline > 0)
        std::printf("%-52s median %10.2f us   ratio %.2f\n", what, micros, micros / baseline);
    else
        std::printf("%-52s median %10.2f us\n", what, micros);
    std::fflush(stdout);
}

// A figure with its range and, when a baseline is given, the ratio of the medians.
inline void Report(const char* what, const Stats& s, const char* unit, const Stats* baseline = nullptr)
{
    std::printf("%-52s median %10.2f %s (%.2f..%.2f)", what, s.median, unit, s.low, s.high);
    if (baseline && baseline->median > 0)
        std::printf("   ratio %.2f", s.median / baseline->median);
    std::printf("\n");
    std::fflush(stdout);
}

} // namespace bench
