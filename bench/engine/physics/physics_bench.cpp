#include <benchmark/benchmark.h>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "support/measure.h"

namespace Kivra::Engine {
namespace {

/// A fixed step with 32 moving characters of 50 bone colliders each, among that many triggers. The floor is the same
/// movement with every bone's world transform read once, which drawing needs anyway.
void StepAmongBones(benchmark::State& state) {
    Scene scene;
    std::vector<Node*> roots;
    std::vector<Node*> bones;
    for (int i = 0; i < 32; ++i) {
        Node* bone = roots.emplace_back(&scene.CreateNode("Character", {i % 8, 0, i / 8}));
        for (int j = 0; j < 50; ++j) {
            bone = bones.emplace_back(&bone->CreateChild("Bone", {0, 0.04f, 0}));
            auto& capsule = bone->AddComponent<CapsuleCollider>();
            capsule.Radius = 0.05f;
            capsule.Height = 0.2f;
        }
    }
    for (int i = 0; i < state.range(0); ++i) {
        auto& trigger = scene.CreateNode("Trigger", {i * 0.5f, 1, 0}).AddComponent<SphereCollider>();
        trigger.IsTrigger = true;
        trigger.Radius = 0.02f;
    }
    auto move = [&, angle = 0.0f]() mutable {
        for (Node* root : roots) root->SetLocalRotation(AngleAxis(angle += 1, kUp));
        for (const Node* bone : bones) benchmark::DoNotOptimize(bone->Position());
    };
    const auto step = [&] {
        move();
        scene.Step(kFixedStep);
    };
    for (auto _ : state) step();
    state.counters["times_floor"] = Bench::SecondsPerCall(500, step) / Bench::SecondsPerCall(500, move);
}
BENCHMARK(StepAmongBones)->Arg(0)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Kivra::Engine
