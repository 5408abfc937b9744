/*
 * Measures the renderer in two ways. The first draws the same skinned characters through the
 * engine's camera and through a bare OpenGL loop, alternating between two offscreen contexts, and
 * reports the ratios of processor and wall time. The second steps a scene without drawing, before
 * and after many renderers are added. For the first, both sides must show the same picture, so the
 * bare loop takes its mesh, bone matrices and camera matrix from the engine's scene.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "bare_loop.h"
#include "devices/desktop/window/sdl_display.h"
#include "engine/device/devices.h"
#include "engine/render/heap_tuning.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene.h"
#include "support/measure.h"

namespace Kivra::Engine {
namespace {

using Bench::BareLoop;

constexpr float kBoneLength = 0.03f;

/// A column as tall as a person, of 3,000 triangles, each ring shared by two bones.
MeshPtr MakeBody() {
    constexpr std::uint32_t kRound = 25;
    MeshData body;
    // There is one more ring than there are bones, because 60 segments need 61 edges. The column
    // is 60 x 0.03 = 1.8 high.
    for (int ring = 0; ring <= BareLoop::kBones; ++ring) {
        const Vec3 centre = kUp * (kBoneLength * static_cast<float>(ring));
        if (ring < BareLoop::kBones) body.BindPoses.push_back(Trs(-centre, kNoRotation));
        for (std::uint32_t i = 0; i < kRound; ++i) {
            body.Positions.push_back(centre +
                                     AngleAxis(-360.0f * static_cast<float>(i) / kRound, kUp) * kRight * 0.17f);
            // Ring 30 follows bones 29 and 30 equally. At the ends both indices are clamped to one
            // bone, 0 or 59, so the weights still add up to 1.
            body.Skin.push_back({{std::max(ring - 1, 0), std::min(ring, BareLoop::kBones - 1)}, {0.5f, 0.5f}});
            const std::uint32_t here = ring * kRound + i;
            // The remainder closes the ring: after vertex 24 comes vertex 0.
            const std::uint32_t next = ring * kRound + (i + 1) % kRound;
            // Each ring is joined to the one below, so the first adds no triangles: 60 x 25 x 2 =
            // 3,000.
            if (ring > 0)
                body.Indices.insert(body.Indices.end(),
                                    {here - kRound, here, next, here - kRound, next, next - kRound});
        }
    }
    return Mesh::Create(std::move(body));
}

// Places characters in rows of eight, 0.8 apart: index 9 is in column 1 of row 1, at (-2, 0, 0.8).
// Returns the bone matrices for the bare loop.
BareLoop::Palette AddCharacter(Scene& scene, const MeshPtr& body, int index) {
    Node* bone = &scene.CreateNode("Character", Vec3(index % 8 - 3.5f, 0, index / 8) * 0.8f);
    auto& skin = bone->AddComponent<SkinnedMeshRenderer>();
    skin.SharedMesh = body;
    BareLoop::Palette palette;
    for (int i = 0; i < BareLoop::kBones; ++i) {
        // Each bone is the child of the one before, so the small turns add up: 60 x 0.2 gives 12
        // degrees at the top.
        bone = &bone->CreateChild("Bone", kUp * kBoneLength);
        bone->SetLocalRotation(AngleAxis(0.2f, kForward));
        skin.Bones.emplace_back(bone);
        // A snapshot, taken once the bone and its parents are in place. Moving bones later would
        // change the engine's picture but not the bare loop's.
        palette[i] = bone->LocalToWorld() * body->BindPoses()[i];
    }
    return palette;
}

/// Processor time counts every thread, because the driver rasterises on several.
struct Cost {
    template <class Work>
    void Add(Work&& work) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t ticks = std::clock();
        work();
        // Left in clock ticks, as only the ratio of two costs is used.
        Processor += static_cast<double>(std::clock() - ticks);
        Wall += std::chrono::steady_clock::now() - start;
    }

    double Processor = 0;
    std::chrono::duration<double> Wall{0};
};

// Looks at the red byte of each four-byte pixel, so it relies on a background without red.
double CoveredPixels(const Image& image) {
    int count = 0;
    for (std::size_t i = 0; i < image.Bytes().size(); i += 4) count += image.Bytes()[i] > 0;
    return count;
}

/// 1280 x 720 with read-back. The two loops take turns, so that both meet the same load.
void SkinnedCharacters(benchmark::State& state) {
    TuneHeapForDrawing();
    const auto bareDisplay = Devices::SdlDisplay::Offscreen();
    const auto display = Devices::SdlDisplay::Offscreen();
    const Subscription installed = InstallDevice<IDisplay>(display);
    Scene scene;
    Camera& camera = CreateMainCamera(scene, {0, 1.6f, -4});
    // A sky would count as covered pixels and spoil the comparison below.
    camera.ShowsSky = false;
    const MeshPtr body = MakeBody();
    std::vector<BareLoop::Palette> palettes;
    palettes.reserve(static_cast<std::size_t>(state.range(0)));
    for (int i = 0; i < state.range(0); ++i) palettes.push_back(AddCharacter(scene, body, i));

    RenderTarget target(1280, 720);
    camera.Render(target);
    // The bare loop creates its objects in the current context, so its own display must be current
    // first.
    bareDisplay->MakeCurrent();
    BareLoop bareLoop(body->Data(), camera.ProjectionMatrix() * camera.WorldToView(), 1280, 720);
    // A value near 1 shows that both loops draw the same characters, without which the cost ratios
    // would mean little.
    state.counters["same_coverage"] = CoveredPixels(target.Pixels()) / CoveredPixels(bareLoop.Draw(palettes));

    Cost ours, bare;
    for (auto _ : state) {
        // Switching contexts is done outside Add, so neither side is charged for it.
        display->MakeCurrent();
        const auto before = ours.Wall;
        ours.Add([&] { camera.Render(target); });
        state.SetIterationTime((ours.Wall - before).count());
        bareDisplay->MakeCurrent();
        bare.Add([&] { bareLoop.Draw(palettes); });
    }
    state.counters["x_bare_cpu"] = ours.Processor / bare.Processor;
    state.counters["x_bare_wall"] = ours.Wall / bare.Wall;
}
BENCHMARK(SkinnedCharacters)->Arg(1)->Arg(8)->Arg(32)->Iterations(150)->UseManualTime()->Unit(benchmark::kMillisecond);

/// A frame that draws nothing, with an instanced draw and that many renderers. The floor has no renderer.
void HeadlessFrame(benchmark::State& state) {
    Scene scene;
    CreateMainCamera(scene);
    const std::vector<Mat4> places(200, kIdentity);
    const auto frame = [&] {
        scene.Use<RenderSystem>().DrawInstanced(PrimitiveMesh(Primitive::Cube), Material::Default(), places, 0);
        scene.Step();
    };
    // Has to be measured before the primitives are added, since the same scene serves for both.
    const double floor = Bench::SecondsPerCall(100'000, frame);
    for (int i = 0; i < state.range(0); ++i) CreatePrimitive(scene, Primitive::Cube);
    for (auto _ : state) frame();

    // Counted after the benchmark loop, so what the first frames allocate for the new renderers is
    // left out.
    const std::uint64_t before = Bench::AllocationCount();
    const double seconds = Bench::SecondsPerCall(100'000, frame);
    const auto allocations = static_cast<double>(Bench::AllocationCount() - before);
    state.counters["allocations"] = allocations;
    state.counters["x_no_renderers"] = seconds / floor;
}
BENCHMARK(HeadlessFrame)->Arg(10'000);

}  // namespace
}  // namespace Kivra::Engine
