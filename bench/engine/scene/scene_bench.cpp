#include <benchmark/benchmark.h>

#include <vector>

#include "app/launch/frame_pacer.h"
#include "engine/scene/scene.h"
#include "support/measure.h"

namespace Kivra::Engine {
namespace {

/// A trunk with a head, two legs, and two arms of five fingers each; every bone comes after its parent.
std::vector<Node*> MakeHumanoid(Scene& scene) {
    std::vector<Node*> bones{&scene.CreateNode("Hips")};
    const auto chain = [&](Node* from, int length) {
        for (int i = 0; i < length; ++i) from = bones.emplace_back(&from->CreateChild("Bone", {0, 0.1f, 0}));
        return from;
    };
    Node* chest = chain(bones[0], 3);
    chain(chest, 3);
    for (int side = 0; side < 2; ++side) {
        chain(bones[0], 5);
        Node* hand = chain(chest, 4);
        for (int finger = 0; finger < 5; ++finger) chain(hand, 4);
    }
    return bones;
}

/// Turns every bone in the world and reads where its child went, in a scene with that many other nodes.
void PoseEveryChain(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateNode("Other");
    std::vector<std::pair<Node*, Node*>> joints;
    for (Node* bone : MakeHumanoid(scene)) {
        if (bone->ChildCount() > 0) joints.emplace_back(bone, &bone->Child(0));
    }
    const Quat turn = FromEuler({10, 20, 30});
    const auto pose = [&] {
        for (const auto& [bone, child] : joints) {
            bone->SetRotation(turn);
            benchmark::DoNotOptimize(child->Position());
        }
    };
    std::vector<Mat4> matrices(joints.size() + 1, kIdentity);
    const auto composeFlat = [&] {
        for (std::size_t i = 1; i < matrices.size(); ++i) {
            matrices[i] =
                matrices[i / 2] * Trs(kUp, joints[i - 1].first->LocalRotation(), joints[i - 1].first->LocalScale());
        }
        benchmark::DoNotOptimize(matrices.data());
        benchmark::ClobberMemory();
    };

    for (auto _ : state) pose();

    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    const double seconds = Bench::SecondsPerCall(20'000, pose);
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    state.counters["allocations"] = allocations;
    state.counters["x_flat_pass"] = seconds / Bench::SecondsPerCall(20'000, composeFlat);
}
BENCHMARK(PoseEveryChain)->Arg(0)->Arg(100'000);

/// The player's loop over an empty scene. The floor is the same loop without the frame.
void EmptySceneAtFrameRate(benchmark::State& state) {
    Scene scene;
    App::FramePacer pacer;
    const double start = Bench::ThreadSeconds();
    for (auto _ : state) scene.Step(pacer.WaitForNextFrame());
    const double seconds = Bench::ThreadSeconds() - start;

    state.counters["percent_of_core"] = 100 * seconds / scene.Time().Now;
    state.counters["x_bare_loop"] = seconds / static_cast<double>(state.iterations()) /
                                    Bench::SecondsPerCall(180, [&] { pacer.WaitForNextFrame(); });
}
BENCHMARK(EmptySceneAtFrameRate)->Iterations(180);

}  // namespace
}  // namespace Kivra::Engine
