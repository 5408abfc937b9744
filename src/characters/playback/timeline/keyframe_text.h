#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "characters/playback/timeline/keyframe.h"

// The keyframe text format, as pure functions of any bytes. Numbers have a dot whatever the locale, and are finite.
//
//     time <TAB> delta_time <TAB> device_name <TAB> device_ip <TAB> payload
//
// The payload looks like JSON, but is searched for fixed texts, so the one space after each colon matters:
//
//     {"skeletons": [{"skeleton_id": "7", "positions": [x, y, z, x, y, z, ...]}, ...]}
//     {"objects": [{"id": "3", "type": "Box", "position": [x, y, z], "rotation": [x, y, z, w]}, ...]}
namespace Kivra::Stage::SDK::Playback {

/// Says what is wrong without quoting the input, which may be noise.
struct KeyframeFormatError : std::runtime_error {
    using runtime_error::runtime_error;
};

struct ParsedLines {
    struct Fault {
        /// From 1.
        std::int64_t Line;
        const char* Reason;
    };

    /// In the order of the text.
    std::vector<KeyframeCache> Keyframes;
    std::vector<Fault> Faults;
    /// Blank ones included.
    std::int64_t LineCount = 0;
};

/// Lines end with LF, CR LF or CR. Blank lines and fields after the fifth are ignored, and payloads are not looked at.
ParsedLines ParseLines(std::string_view text);

/// One of the two lists is always empty.
struct Payload {
    struct SkeletonEntry {
        std::string Id;
        /// x, y and z of every joint, as the vision server would send them.
        std::vector<float> Positions;
    };
    struct ObjectEntry {
        std::string Id;
        std::string Type;
        /// In the world.
        Engine::Pose Pose;
    };

    std::vector<SkeletonEntry> Skeletons;
    std::vector<ObjectEntry> Objects;
};

/// Every opening brace after the first character starts an entry: of a skeleton when the word "skeleton" occurs
/// anywhere, else of an object when "object" does, else of nothing. A key that an entry lacks is taken from the next
/// one that has it. Throws KeyframeFormatError.
Payload ParseJson(std::string_view json);

}  // namespace Kivra::Stage::SDK::Playback
