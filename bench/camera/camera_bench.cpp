#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <random>
#include <thread>

#include "camera/frames/frame_encoder.h"
#include "engine/image/codec.h"
#include "engine/render/heap_tuning.h"
#include "support/measure.h"

namespace Kivra::Stage::SDK {
namespace {

constexpr int kQuality = 70;

/// Gradients with a sensor's noise.
Engine::Image CameraPicture() {
    Engine::Image picture(1280, 720);
    std::minstd_rand noise;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const float grain = noise() % 100 / 2000.0f;
            picture.SetPixel(x, y, {x / 1280.0f + grain, y / 720.0f + grain, 0.5f + grain});
        }
    }
    return picture;
}

double ProcessSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

/// Frames, of the given width, that nobody takes. The ratios are to the bare JPEG encoding of the picture:
/// of the processor time of all threads, and of the main thread's share.
void PictureToFrame(benchmark::State& state) {
    Engine::TuneHeapForDrawing();
    const Engine::Image picture = CameraPicture();
    const glm::ivec2 size = GetActualStreamResolution({1280, 720}, {static_cast<int>(state.range(0)), 0});
    const auto feed = MakeLiveFeed<CameraFrame>(4);
    FrameEncoder encoder;
    double floor = 0;
    double all = 0;
    double main = 0;
    for (auto _ : state) {
        floor += Bench::SecondsPerCall(1, [&] { benchmark::DoNotOptimize(Engine::EncodeJpeg(picture, kQuality)); });
        const double start = ProcessSeconds();
        main += Bench::SecondsPerCall(1, [&] { encoder.Encode({}, picture, size, kQuality, feed); });
        while (encoder.IsBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        all += ProcessSeconds() - start;
    }
    state.counters["ratio"] = all / floor;
    state.counters["main_thread_ratio"] = main / floor;
    state.counters["floor_ms"] = floor * 1000 / state.iterations();
    state.counters["frames_held"] = feed->Count();
}
BENCHMARK(PictureToFrame)->Arg(1280)->Arg(960)->Arg(640)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Kivra::Stage::SDK
