/*
 * Times how long the streamer takes to serialise the transforms of a number of persons, and sets
 * that against a plain memory copy of the same bytes. One skeleton per person is fed in and a few
 * frames are run before timing starts. Allocations are counted across the copies, the repeated
 * serialisation and a hundred whole frames.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/characters/blueprints.h"
#include "app/motion/movements.h"
#include "characters/consumer/skeleton_consumer.h"
#include "characters/web/skeleton_web_streamer.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "host/values/byte_images.h"
#include "support/measure.h"

namespace Kivra::Stage::SDK::WebServers {
namespace {

using namespace Engine;

/// Times the serialisation against a copy of its result, and counts what whole frames allocate on the main thread while
/// the streamer runs. Its server is on this machine and absent.
void SerializeWebFrame(benchmark::State& state) {
    const Subscription quiet = Log::Listen([](const LogLine&) {});
    Scene scene;
    auto& consumer = scene.CreateNode("Runtime").AddComponent<SkeletonConsumer>();
    consumer.CharacterBlueprints = {App::CreateCharacterBlueprints(scene)[0]->GetComponent<KivraCharacter>()};
    consumer.MinSkeletonUpdateBeforeBirth = 1;
    auto& streamer = consumer.GetNode().AddComponent<SkeletonWebStreamer>();
    scene.Step();
    for (int i = 0; i < state.range(0); ++i) {
        const auto joints = App::JointsOf(App::Dancing(static_cast<float>(i)));
        consumer.OnSkeleton(Skeleton(0, std::to_string(i), "room", ConvertToBytes(joints)));
    }
    // Steps of zero length run whole frames while scene time stands still, so the persons do not
    // age although no more skeletons come.
    for (int i = 0; i < 4; ++i) scene.Step(0);

    const auto serialize = [&] { benchmark::DoNotOptimize(streamer.SerializeTransforms()); };
    for (auto _ : state) serialize();

    // The span does not own its bytes. They are read only by the copy loop, before the streamer
    // serialises again; afterwards just the size is used, which the span holds itself.
    const std::span<const std::byte> frame = streamer.SerializeTransforms();
    // Allocated before the count is read, so this buffer is not in it.
    std::vector<std::byte> copy(frame.size());
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    const double floor = Bench::SecondsPerCall(10'000, [&] {
        std::memcpy(copy.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(copy.data());
        // Together with the line above, keeps the compiler from dropping copies that nobody reads.
        benchmark::ClobberMemory();
    });
    const double seconds = Bench::SecondsPerCall(10'000, serialize);
    for (int i = 0; i < 100; ++i) scene.Step(0);
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);

    state.counters["allocations"] = allocations;
    state.counters["bytes"] = static_cast<double>(frame.size());
    state.counters["x_copy"] = seconds / floor;
}
BENCHMARK(SerializeWebFrame)->Arg(1)->Arg(32);

}  // namespace
}  // namespace Kivra::Stage::SDK::WebServers
