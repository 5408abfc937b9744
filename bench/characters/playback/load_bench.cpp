/*
 * Compares parsing a large keyframe text with merely reading its lines. The file is written once
 * to the temporary directory, then each iteration runs the parser and the plain reader in turn
 * through the same helper, which adds up wall and processor time for each. Only the parser's wall
 * time is reported as the iteration's time; the reader appears in the ratios.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "characters/playback/timeline/keyframe_parser.h"
#include "engine/core/log.h"

namespace Kivra::Stage::SDK::Playback {
namespace {

constexpr std::int64_t kTextSize = 200'000'000;

// Whole lines are written until the size is reached, so the file can exceed it by part of a line.
// The stream is tested too, because a failed one reports position -1 and the loop would not end.
void WriteText(const std::filesystem::path& path) {
    const std::vector<double> positions(201, -0.1234);
    const std::string json =
        fmt::format(R"({{"skeletons": [{{"skeleton_id": "1", "positions": [{}]}}]}})", fmt::join(positions, ","));
    std::ofstream file(path);
    for (double time = 0; file && file.tellp() < kTextSize; time += 1.0 / 60) {
        file << fmt::format("{:.6f}\t{:.6f}\tcamera\t10.0.0.1\t{}\n", 1.7e9 + time, time, json);
    }
}

// Linux gives the peak in kibibytes after the word VmHWM. If the word is not found, the stream has
// failed, the number stays 0 and so does the result.
double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmHWM:") continue;
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes * 1024;
}

struct Cost {
    double Wall = 0;
    /// Of all threads.
    double Processor = 0;
};

/// Adds what `work` takes when it starts, like a first load, on a heap with nothing to reuse.
template <class Work>
void Measure(Cost& cost, Work work) {
    malloc_trim(0);
    const auto wall = std::chrono::steady_clock::now();
    const std::clock_t processor = std::clock();
    // The result lives until both clocks have been read, so freeing it is not part of the cost.
    auto result = work();
    benchmark::DoNotOptimize(result);
    cost.Processor += static_cast<double>(std::clock() - processor) / CLOCKS_PER_SEC;
    cost.Wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
}

/// Loads a 200 MB file. The floor reads it into a list of lines on one thread. The peak is the whole process's.
void LoadKeyframeText(benchmark::State& state) {
    const auto silence = Engine::Log::Listen([](const Engine::LogLine&) {});
    // The process id keeps benchmarks running at the same time from writing to one file.
    const auto path = std::filesystem::temp_directory_path() / fmt::format("kivra-keyframes-{}.txt", getpid());
    WriteText(path);

    Cost load;
    Cost floor;
    for (auto _ : state) {
        const double before = load.Wall;
        Measure(load, [&] {
            KeyframeParser::Streams streams;
            streams.push_back(std::make_unique<std::ifstream>(path));
            return KeyframeParser::Parse(std::move(streams), kTextSize);
        });
        // The cost accumulates over iterations, so the difference gives this one alone.
        state.SetIterationTime(load.Wall - before);
        Measure(floor, [&] {
            std::ifstream file(path);
            std::vector<std::string> lines;
            for (std::string line; std::getline(file, line);) lines.push_back(line);
            return lines;
        });
    }
    std::filesystem::remove(path);
    state.counters["times_floor"] = load.Wall / floor.Wall;
    state.counters["processor_times_floor"] = load.Processor / floor.Processor;
    state.counters["peak_times_size"] = PeakResidentBytes() / kTextSize;
}
BENCHMARK(LoadKeyframeText)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Kivra::Stage::SDK::Playback
