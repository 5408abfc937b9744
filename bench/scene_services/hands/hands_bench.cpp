#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>

#include "host/platform/hands_adapter.h"
#include "protocol/core.h"
#include "scene_services/hands/hand_skeleton_service.h"
#include "support/measure.h"

namespace Kivra::Stage::SDK {
namespace {

struct TrackedHands : IHandsAdapter {
    std::string SourceDevice() const override { return "Tracked"; }
    std::span<const HandJointInfo> GetRightJointInfos() override { return Joints; }
    std::span<const HandJointInfo> GetLeftJointInfos() override { return Joints; }

    std::array<HandJointInfo, kHandJointCount> Joints{{{.Confidence = 1}}};
};

double HeapBytes() { return static_cast<double>(mallinfo2().uordblks); }

/// A frame of a hand stream whose caller has read nothing for a minute. The floor is a frame whose message is taken at
/// once. The heap is compared with what it was one second into the silence.
void FrameOfAnUnreadStream(benchmark::State& state) {
    constexpr int kSecond = 90;
    constexpr int kMinute = 60 * kSecond;
    const auto quiet = Engine::Log::Listen([](const Engine::LogLine&) {});
    Engine::Scene scene;
    HandsAdapterFactory::Register<TrackedHands>(PlatformType::PC);
    HandsAdapterFactory::GetAdapter(PlatformType::PC);
    auto& service = scene.CreateNode("Hands").AddComponent<HandSkeletonService>();
    service.StartStreaming();
    const auto feed = service.GetStream();
    const auto unread = [&] { scene.Step(); };

    const double floor = Bench::SecondsPerCall(kMinute, [&] {
        scene.Step();
        feed->TryTake();
    });
    Bench::SecondsPerCall(kSecond, unread);
    const double heap = HeapBytes();
    Bench::SecondsPerCall(kMinute, unread);
    const double growth = HeapBytes() - heap;
    const double afterAMinute = Bench::SecondsPerCall(kMinute, unread);

    for (auto _ : state) unread();
    state.counters["heap_growth_bytes"] = growth;
    state.counters["ratio_to_read"] = afterAMinute / floor;
}
BENCHMARK(FrameOfAnUnreadStream)->Iterations(10000);

}  // namespace
}  // namespace Kivra::Stage::SDK
