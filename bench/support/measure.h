#pragma once

#include <cstdint>

/// What the benchmarks measure with, besides Google Benchmark's own clock.
namespace Kivra::Bench {

/// How often the calling thread has called operator new.
std::uint64_t AllocationCount();

/// The processor time that the calling thread has used. Unlike the wall clock, it does not count other programs.
double ThreadSeconds();

/// The processor seconds that one `work()` takes, as the mean of `repeats` calls.
template <class Work>
double SecondsPerCall(int repeats, Work&& work) {
    const double start = ThreadSeconds();
    for (int i = 0; i < repeats; ++i) work();
    return (ThreadSeconds() - start) / repeats;
}

}  // namespace Kivra::Bench
