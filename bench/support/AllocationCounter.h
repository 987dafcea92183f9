// Counts every operator new of the program, so a benchmark can show that a
// loop allocates nothing. The replacement operators may be defined once per
// program: include this header in one source file only.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace bench {

inline long gAllocations = 0;

// Runs step once per iteration and reports, under counter, how many
// allocations an iteration made.
template <typename Step>
void runCountingAllocations(benchmark::State& state, const char* counter, Step step) {
    long before = gAllocations;
    for (auto _ : state) step();
    state.counters[counter] =
        benchmark::Counter(static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations()));
}

}  // namespace bench

// GCC pairs the replaced operators with their callers and mistakes free()
// here for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++bench::gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++bench::gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
