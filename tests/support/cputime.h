#pragma once
// Guards against quadratic work without depending on the machine's speed: the
// CPU time of the calling thread (other programs running in parallel do not
// count) for a job of size n and of size 4n.
#include <functional>

// CPU seconds the calling thread spends in work.
double threadCpuSeconds(const std::function<void()> &work);

// CPU time of work(4 × n) divided by that of work(n), each the least of three
// runs. Linear work gives about 4, quadratic work about 16.
double growthOfFourfoldWork(const std::function<void(int)> &work, int n);

// The factor below which work counts as linear: well above 4 (caches and a
// machine busy with other programs stretch the larger run), well below 16.
constexpr double LinearGrowthLimit = 10.0;
