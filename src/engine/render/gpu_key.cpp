/*
 * Counts the keys that have died, across all threads.
 */
#include "engine/render/gpu_key.h"

#include <atomic>

namespace Kivra::Engine {
namespace {

std::atomic<std::uint64_t> deathCount{0};

}  // namespace

GpuKey::~GpuKey() {
    // Before the count, so that whoever sees the new number finds the token expired.
    _token.reset();
    ++deathCount;
}

std::uint64_t GpuKey::DeathCount() { return deathCount; }

}  // namespace Kivra::Engine
