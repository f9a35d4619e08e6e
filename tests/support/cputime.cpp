/*
 * Measures the calling thread's CPU time around a job through CLOCK_THREAD_CPUTIME_ID. It then
 * compares sizes n and 4n, taking the least of three runs each after one warm-up run.
 */
#include "tests/support/cputime.h"

#include <algorithm>
#include <ctime>

double threadCpuSeconds(const std::function<void()> &work)
{
    timespec before{}, after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    return double(after.tv_sec - before.tv_sec) + double(after.tv_nsec - before.tv_nsec) / 1e9;
}

double growthOfFourfoldWork(const std::function<void(int)> &work, int n)
{
    const auto leastOfThree = [&](int size) {
        double least = 1e300;
        for (int i = 0; i < 3; ++i)
            least = std::min(least, threadCpuSeconds([&] { work(size); }));
        return least;
    };
    work(n);   // warm caches and fonts
    const double small = leastOfThree(n);
    const double large = leastOfThree(4 * n);
    // The 1e-6 floor keeps a run too fast to measure from dividing by zero.
    return large / std::max(small, 1e-6);
}
