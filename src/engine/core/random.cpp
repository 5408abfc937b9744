#include "engine/core/random.h"

#include <fmt/format.h>

#include <cmath>
#include <random>

namespace Kivra::Engine::Random {
namespace {

std::mt19937_64& Generator() {
    thread_local std::mt19937_64 generator = [] {
        std::random_device entropy;
        std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

}  // namespace

float Between(float min, float max) {
    constexpr int kSteps = 1 << 24;
    return std::lerp(min, max, static_cast<float>(Below(0, kSteps + 1)) / kSteps);
}

int Below(int min, int max) {
    if (min == max) return min;
    using Uniform = std::uniform_int_distribution<int>;
    return (min < max ? Uniform(min, max - 1) : Uniform(max + 1, min))(Generator());
}

std::string Guid() {
    const std::uint64_t high = Generator()();
    const std::uint64_t low = Generator()();
    // The fixed bits mark version 4, the random kind.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xfff,
                       0x8000 | (low >> 50), low & 0xffff'ffff'ffff);
}

}  // namespace Kivra::Engine::Random
