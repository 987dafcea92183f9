#pragma once

// How a cost grows with the size of the work: the same work timed at a
// small and at a large size in each iteration, and the exponent of the
// growth between them (log of the time ratio over log of the size ratio):
// 1 for a cost in proportion to the size, 2 for its square.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace bench {

// A stopwatch the measured work starts and stops itself, so that building
// and tearing down what it works on stays out of the figure.
class Stopwatch {
public:
    void start() { mStart = std::chrono::steady_clock::now(); }
    void stop() { mSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - mStart).count(); }
    // For work timed by other means.
    void addSeconds(double seconds) { mSeconds += seconds; }
    double seconds() const { return mSeconds; }

private:
    std::chrono::steady_clock::time_point mStart;
    double mSeconds = 0;
};

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// run(size, stopwatch) does the work once at that size. The benchmark's
// time is the large size's (manual time: register with UseManualTime());
// the counters give both sizes' medians and the exponent between them.
template <typename Run>
void measureGrowth(benchmark::State& state, long small, long large, Run run) {
    std::vector<double> smallTimes, largeTimes;
    for (auto _ : state) {
        Stopwatch atSmall, atLarge;
        run(small, atSmall);
        run(large, atLarge);
        smallTimes.push_back(atSmall.seconds());
        largeTimes.push_back(atLarge.seconds());
        state.SetIterationTime(atLarge.seconds());
    }
    const double smallTime = median(smallTimes);
    const double largeTime = median(largeTimes);
    state.counters["small"] = static_cast<double>(small);
    state.counters["large"] = static_cast<double>(large);
    state.counters["small_ms"] = smallTime * 1e3;
    state.counters["large_ms"] = largeTime * 1e3;
    state.counters["exponent"] =
        smallTime > 0 ? std::log(largeTime / smallTime) / std::log(static_cast<double>(large) / small) : 0;
}

}  // namespace bench
