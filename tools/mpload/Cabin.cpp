#include "Cabin.h"

#include <algorithm>
#include <chrono>

Cabin::Cabin(int seats, int first, unsigned latency, int workers, unsigned short serverPort) {
    IPAddress server;
    server.Set("127.0.0.1", serverPort);
    for (int i = 0; i < seats; ++i) mSeats.push_back(std::make_unique<LoadSeat>(first + i, server, latency));
    mStarted = std::all_of(mSeats.begin(), mSeats.end(), [](auto& seat) { return seat->Start(); });
    workers = std::max(1, std::min(workers, seats));
    for (int w = 0; w < workers && mStarted; ++w) mWorkers.emplace_back([this, w, workers] { Work(w, workers); });
}

Cabin::~Cabin() {
    mStop = true;
    for (auto& worker : mWorkers) worker.join();
}

long Cabin::Count(const std::function<long(const LoadSeat&)>& of) const {
    long sum = 0;
    for (const auto& seat : mSeats) sum += of(*seat);
    return sum;
}

void Cabin::Work(int worker, int workers) {
    const size_t first = mSeats.size() * static_cast<size_t>(worker) / static_cast<size_t>(workers);
    const size_t last = mSeats.size() * static_cast<size_t>(worker + 1) / static_cast<size_t>(workers);
    while (!mStop.load()) {
        bool any = false;
        for (size_t i = first; i < last; ++i) any = mSeats[i]->Step() || any;
        if (!any) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

bool WaitFor(const std::function<bool()>& done, double seconds) {
    const auto deadline = LoadSeat::Clock::now() + std::chrono::duration<double>(seconds);
    while (LoadSeat::Clock::now() < deadline) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}
