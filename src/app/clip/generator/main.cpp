// Writes the source file that defines BuiltInClip: two persons who stroll about and wave, and a drone above them.

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <numbers>

#include "app/motion/stroll.h"

namespace Kivra::App {
namespace {

using namespace Engine;

constexpr int kSeconds = 24;
constexpr int kFramesPerSecond = 60;

// Each has a circle of their own, and they are never on its near side together. They greet whoever looks along +z,
// and halfway through each other.

Stroll LeftPerson() {
    return {{.Centre = {-0.95f, 0, 0.7f},
             .Radius = 0.7f,
             .Bearing = 180,
             .Turn = -90,
             .Acts = {{.Seconds = 3, .Wave = true},
                      {.Seconds = 1.4f, .Turn = 90},
                      {.Seconds = 6, .Walk = 270},
                      {.Seconds = 1.4f, .Turn = -90},
                      {.Seconds = 2.6f, .Wave = true},
                      {.Seconds = 1.4f, .Turn = -90},
                      {.Seconds = 6, .Walk = -270},
                      {.Seconds = 1.4f, .Turn = 90},
                      {.Seconds = 0.8f}}},
            {}};
}

Stroll RightPerson() {
    return {{.Centre = {0.95f, 0, 0.7f},
             .Radius = 0.7f,
             .Bearing = 270,
             .Turn = -180,
             .Acts = {{.Seconds = 2.6f, .Walk = -90},
                      {.Seconds = 1.4f, .Turn = 90},
                      {.Seconds = 3, .Wave = true},
                      {.Seconds = 1.4f, .Turn = -90},
                      {.Seconds = 2.6f, .Walk = -90},
                      {.Seconds = 1.4f, .Turn = -90},
                      {.Seconds = 2.8f, .Wave = true},
                      {.Seconds = 1.4f, .Turn = 90},
                      {.Seconds = 4.4f, .Walk = -180},
                      {.Seconds = 2.6f, .Wave = true},
                      {.Seconds = 0.4f}}},
            {.Height = 1.66f, .Shoulders = 0.9f, .Hips = 1.06f, .Torso = 0.96f, .Legs = 1.03f}};
}

/// Two figures of eight to a loop.
Vec3 DronePosition(float seconds) {
    const float angle = 4 * std::numbers::pi_v<float> * seconds / kSeconds;
    return {1.3f * std::sin(angle), 2.2f + 0.07f * std::sin(3 * angle), 0.8f + 0.5f * std::sin(2 * angle)};
}

/// It faces where it is going, and tilts into its acceleration.
Quat DroneRotation(float seconds) {
    const Vec3 behind = DronePosition(seconds) - DronePosition(seconds - 0.5f);
    const Vec3 ahead = DronePosition(seconds + 0.5f) - DronePosition(seconds);
    return FromToRotation(kUp, kUp + 2.0f * (ahead - behind)) * LookRotation((ahead + behind) * Vec3(1, 0, 1));
}

std::string SkeletonEntry(std::string_view id, const SkeletonJoints& joints) {
    std::vector<float> numbers;
    for (const Vec3& joint : joints) numbers.insert(numbers.end(), {joint.x, joint.y, joint.z});
    return fmt::format(R"({{"skeleton_id": "{}", "positions": [{:.4f}]}})", id, fmt::join(numbers, ","));
}

std::string DroneEntry(float seconds) {
    const Vec3 p = DronePosition(seconds);
    const Quat r = DroneRotation(seconds);
    return fmt::format(R"({{"id": "drone", "type": "Drone", "position": [{:.4f}], "rotation": [{:.5f}]}})",
                       fmt::join(std::array{p.x, p.y, p.z}, ","), fmt::join(std::array{r.x, r.y, r.z, r.w}, ","));
}

/// The last frame repeats the first, because a loop plays the two at the same moment.
void WriteClip(std::ostream& out) {
    const Stroll left = LeftPerson();
    const Stroll right = RightPerson();
    for (int frame = 0; frame <= kSeconds * kFramesPerSecond; ++frame) {
        const float seconds = static_cast<float>(frame) / kFramesPerSecond;
        const std::string fields = fmt::format("{0:.4f}\t{0:.4f}\tgenerator\t127.0.0.1\t", seconds);
        out << fields << R"({"skeletons": [)" << SkeletonEntry("clip-left", left.At(seconds)) << ", "
            << SkeletonEntry("clip-right", right.At(seconds)) << "]}\n";
        out << fields << R"({"objects": [)" << DroneEntry(seconds) << "]}\n";
    }
}

}  // namespace
}  // namespace Kivra::App

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "Usage: make_clip FILE.cpp\n");
        return EXIT_FAILURE;
    }
    std::ofstream out(argv[1]);
    out << "#include \"app/clip/built_in_clip.h\"\n"
           "#pragma GCC diagnostic ignored \"-Woverlength-strings\"\n"
           "static const char kText[] = R\"clip(";
    Kivra::App::WriteClip(out);
    out << ")clip\";\n"
           "std::string_view Kivra::App::BuiltInClip() { return {kText, sizeof kText - 1}; }\n";
    if (out.flush()) return EXIT_SUCCESS;
    fmt::print(stderr, "make_clip: cannot write '{}'\n", argv[1]);
    return EXIT_FAILURE;
}
