#pragma once
// Tiny timing helpers for the benchmark programs: median of repeated runs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

inline double MedianMicroseconds(int runs, const std::function<void()>& fn)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        fn();
        auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

inline void Report(const char* what, double micros, double baseline = 0)
{
    if (baseline > 0)
        std::printf("%-48s median %10.2f us   ratio %.2f\n", what, micros, micros / baseline);
    else
        std::printf("%-48s median %10.2f us\n", what, micros);
}

} // namespace bench
