// Figures the real-clock loopback benchmarks share: percentiles of a set of
// durations, the process's processor time, the heap in use, and a raw UDP
// socket on loopback for the hostile peer.
#pragma once

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// The p-th percentile (0 to 100) of the samples, nearest rank; 0 for none.
inline double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t rank = static_cast<size_t>(p / 100.0 * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

// User and system time of the whole process, in microseconds.
inline double ProcessCpuMicros() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Bytes the C heap has handed out and not taken back.
inline double HeapInUse() { return static_cast<double>(::mallinfo2().uordblks); }

// Processor time over a stretch of wall time, as a share of one core.
class CpuShare {
public:
    CpuShare() : mCpu(ProcessCpuMicros()), mStart(Clock::now()) {}
    double Percent() const { return 100.0 * (ProcessCpuMicros() - mCpu) / MicrosSince(mStart); }
    double CpuMicros() const { return ProcessCpuMicros() - mCpu; }

private:
    double mCpu;
    Clock::time_point mStart;
};

inline void ReportPercentiles(benchmark::State& state, const std::string& name, const std::vector<double>& micros) {
    state.counters[name + "_p50_us"] = Percentile(micros, 50);
    state.counters[name + "_p90_us"] = Percentile(micros, 90);
    state.counters[name + "_p99_us"] = Percentile(micros, 99);
    state.counters[name + "_max_us"] = Percentile(micros, 100);
}

// A bare UDP socket sending to a loopback port (host order).
class RawSender {
public:
    explicit RawSender(unsigned short port) : mSocket(::socket(AF_INET, SOCK_DGRAM, 0)) {
        mTo.sin_family = AF_INET;
        mTo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        mTo.sin_port = htons(port);
    }
    ~RawSender() {
        if (mSocket >= 0) ::close(mSocket);
    }
    RawSender(const RawSender&) = delete;
    RawSender& operator=(const RawSender&) = delete;
    void Send(const std::vector<unsigned char>& bytes) {
        ::sendto(mSocket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&mTo), sizeof mTo);
    }

private:
    int mSocket;
    sockaddr_in mTo{};
};

}  // namespace bench
