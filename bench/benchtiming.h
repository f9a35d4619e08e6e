#pragma once
// Timing and failure reporting shared by the benchmarks: every figure is the
// median of repeated runs after one warm-up; a job that fails ends the
// benchmark with the failure on stderr instead of a figure.
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

constexpr int MinimumRuns = 5;

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Milliseconds of `work`, the median of `runs` timed runs after one untimed
// warm-up; `prepare` runs untimed before each of them.
inline double medianMs(const std::function<void()> &work, int runs = MinimumRuns,
                       const std::function<void()> &prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        if (i > 0)
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

[[noreturn]] inline void benchFailed(const QString &what)
{
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

// One figure: "name: value unit".
inline void printFigure(const char *name, double value, const char *unit, int decimals = 2)
{
    std::printf("%s: %.*f %s\n", name, decimals, value, unit);
    std::fflush(stdout);
}
