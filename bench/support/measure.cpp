/*
 * Counts allocations for each thread by replacing the global operator new, and reads the processor
 * time of the calling thread.
 */
#include "support/measure.h"

#include <cstdlib>
#include <ctime>
#include <new>

namespace {

thread_local std::uint64_t allocations = 0;

}  // namespace

// The array and non-throwing forms call these.
void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may answer null, which would pass for a failure, so an empty request asks for one
    // byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace Kivra::Bench {

std::uint64_t AllocationCount() { return allocations; }

double ThreadSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

}  // namespace Kivra::Bench
