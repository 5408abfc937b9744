// The input is a keyframe file, in any of its encodings. It is also tried as one payload.

#include <algorithm>
#include <cmath>
#include <sstream>

#include "characters/playback/timeline/keyframe_text.h"
#include "characters/playback/timeline/text_block_reader.h"
#include "fuzz/require.h"

namespace Kivra::Stage::SDK::Playback {
namespace {

using Testing::Require;

// A format error is a proper answer to bad input. Other exceptions leave the function and end the
// run as a finding.
void CheckPayload(std::string_view json) {
    try {
        const Payload payload = ParseJson(json);
        for (const auto& skeleton : payload.Skeletons) {
            Require(std::ranges::all_of(skeleton.Positions, [](float x) { return std::isfinite(x); }),
                    "joints are finite");
        }
        for (const auto& object : payload.Objects) Require(Engine::IsFinite(object.Pose.Position), "places are finite");
    } catch (const KeyframeFormatError&) {
    }
}

void CheckKeyframe(const KeyframeCache& keyframe) {
    Require(std::isfinite(keyframe.time) && std::isfinite(keyframe.delta_time), "times are finite");
    const std::string line = keyframe.ToString();
    const ParsedLines again = ParseLines(line);
    // Compares the written text and not the fields, so a line must come back as exactly one
    // keyframe that is written the same way again.
    Require(again.Keyframes.size() == 1 && again.Keyframes[0].ToString() == line, "a written line reads back");
    CheckPayload(keyframe.json);
}

struct Reading {
    std::string Text;
    std::int64_t LineCount = 0;
    std::size_t KeyframeCount = 0;

    bool operator==(const Reading&) const = default;
};

Reading Read(const std::string& file, std::size_t readSize) {
    std::istringstream stream(file);
    TextBlockReader reader(stream, readSize);
    Reading reading;
    // An empty block means the end of the stream.
    for (std::string block; !(block = reader.Next()).empty();) {
        const ParsedLines lines = ParseLines(block);
        reading.Text += block;
        reading.LineCount += lines.LineCount;
        reading.KeyframeCount += lines.Keyframes.size();
    }
    return reading;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const std::string file(data, size);
    // The extra 4 keeps the read size above zero for an empty file and lets one read take in the
    // whole file.
    const Reading whole = Read(file, size + 4);
    // Gives sizes from 4 to 64, so lines are cut at many places. For 100 bytes it is 4 + 39 = 43,
    // and the same input always gets the same size.
    Require(Read(file, 4 + size % 61) == whole, "where the blocks end makes no difference");
    // Uses the text the reader returned, not the raw bytes of the file.
    std::ranges::for_each(ParseLines(whole.Text).Keyframes, CheckKeyframe);
    CheckPayload(file);
    return 0;
}

}  // namespace Kivra::Stage::SDK::Playback
