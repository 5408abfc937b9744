#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

#include "app/characters/blueprints.h"
#include "app/motion/movements.h"
#include "characters/consumer/skeleton_consumer.h"
#include "engine/scene/scene.h"
#include "host/values/byte_images.h"
#include "scene_services/anchors/anchor_service.h"
#include "support/measure.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;

/// Dancing persons of 67 joints under a moved and turned anchor, with the consumer's settings as the scenes have them.
class Crowd {
public:
    Crowd(int persons, AutoScaleMode mode) : _consumer(_scene.CreateNode("Runtime").AddComponent<SkeletonConsumer>()) {
        auto& anchors = _consumer.GetNode().AddComponent<AnchorService>();
        anchors.AnchorVisualization = _scene.CreateBlueprint("Anchor");
        anchors.Create("room", "", {1, 0, 2}, FromEuler({0, 40, 0}), false);
        _consumer.CharacterBlueprints = {App::CreateCharacterBlueprints(_scene)[0]->GetComponent<KivraCharacter>()};
        _consumer.MinSkeletonUpdateBeforeBirth = 1;
        _consumer.AutoScaleMode = mode;
        for (int i = 0; i < kPoses * persons; ++i) {
            const auto joints = App::JointsOf(App::Dancing(0.37f * static_cast<float>(i)));
            _frames[i / persons].emplace_back(Skeleton(0, std::to_string(i % persons), "room", ConvertToBytes(joints)));
        }
        _scene.Step();
        for (int i = 0; i < kPoses; ++i) Pose();
    }

    /// A frame for each person and one whole frame of the engine. World matrices are computed only when they are
    /// read, so every bone's is read, as drawing would.
    void Pose() {
        for (const SkeletonEventArgs& frame : _frames[_next++ % kPoses]) _consumer.OnSkeleton(frame);
        _scene.Step();
        for (const auto& person : _consumer.Persons()) {
            for (const Ref<Node>& bone : person->RootBoneDFS()) benchmark::DoNotOptimize(bone->LocalToWorld());
        }
    }

    const Person& First() const { return *_consumer.Persons().at(0); }

private:
    static constexpr int kPoses = 16;

    Scene _scene;
    SkeletonConsumer& _consumer;
    std::array<std::vector<SkeletonEventArgs>, kPoses> _frames;
    std::size_t _next = 0;
};

/// The floor: the world matrices of a person's bones, composed in one pass over an array of their local poses.
class FlatPass {
public:
    explicit FlatPass(const Person::Nodes& bones) : _world(bones.size() + 1, kIdentity) {
        for (const Ref<Node>& bone : bones) {
            const auto parent = std::ranges::find(bones, bone->Parent());
            _locals.push_back({bone->LocalPosition(), bone->LocalRotation(), bone->LocalScale(),
                               parent == bones.end() ? 0 : 1 + static_cast<std::size_t>(parent - bones.begin())});
        }
    }

    void Run() {
        Mat4* world = _world.data();
        for (const Local& bone : _locals) {
            *++world = _world[bone.Parent] * Trs(bone.Position, bone.Rotation, bone.Scale);
        }
        benchmark::DoNotOptimize(_world.data());
        benchmark::ClobberMemory();
    }

private:
    struct Local {
        Vec3 Position;
        Quat Rotation;
        Vec3 Scale;
        /// Into the matrices, the first of which is the model's.
        std::size_t Parent;
    };

    std::vector<Local> _locals;
    std::vector<Mat4> _world;
};

void PosePersons(benchmark::State& state, AutoScaleMode mode) {
    // Handles are counted atomically only once a process has had a second thread, as the player has.
    std::jthread([] {}).join();
    const auto persons = static_cast<int>(state.range(0));
    Crowd crowd(persons, mode);
    FlatPass floor(crowd.First().RootBoneDFS());
    for (auto _ : state) crowd.Pose();

    // The best of many short turns each, so that both are measured under the same load of the machine.
    double person = std::numeric_limits<double>::max();
    double flat = person;
    const std::uint64_t allocationsBefore = Bench::AllocationCount();
    for (int turn = 0; turn < 50; ++turn) {
        person = std::min(person, Bench::SecondsPerCall(256 / persons, [&] { crowd.Pose(); }) / persons);
        flat = std::min(flat, Bench::SecondsPerCall(2048, [&] { floor.Run(); }));
    }
    const auto allocations = static_cast<double>(Bench::AllocationCount() - allocationsBefore);
    state.counters["allocations"] = allocations;
    state.counters["us_per_person"] = person * 1e6;
    state.counters["x_flat_pass"] = person / flat;
}
BENCHMARK_CAPTURE(PosePersons, Unscaled, AutoScaleMode::Disabled)->RangeMultiplier(4)->Range(1, 64);
BENCHMARK_CAPTURE(PosePersons, Uniform, AutoScaleMode::Uniform)->Arg(1);
BENCHMARK_CAPTURE(PosePersons, NonUniform, AutoScaleMode::NonUniform)->Arg(1);

}  // namespace
}  // namespace Kivra::Stage::SDK
