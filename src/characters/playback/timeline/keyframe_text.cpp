#include "characters/playback/timeline/keyframe_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/text.h"

namespace Kivra::Stage::SDK::Playback {
namespace {

constexpr std::size_t kNowhere = std::string_view::npos;

/// Entries may share one array, so without a limit a line of braces would take memory by the square of its length.
constexpr std::size_t kMaxEntries = 1024;

/// Cuts off what comes before the first separator, and the separator. Nothing is left when there is none.
std::optional<std::string_view> TakeUntil(std::optional<std::string_view>& rest, char separator) {
    if (!rest) return std::nullopt;
    const std::size_t end = rest->find(separator);
    const std::string_view taken = rest->substr(0, end);
    rest = end == kNowhere ? std::nullopt : std::optional(rest->substr(end + 1));
    return taken;
}

void ParseLine(std::string_view line, ParsedLines& into) {
    ++into.LineCount;
    if (Engine::TrimBlanks(line).empty()) return;
    const auto refuse = [&](const char* reason) { into.Faults.push_back({into.LineCount, reason}); };

    std::optional<std::string_view> rest = line;
    std::string_view fields[5];
    for (std::string_view& field : fields) {
        if (!rest) return refuse("it has fewer than five fields between tabs");
        field = *TakeUntil(rest, '\t');
    }
    const std::optional<double> time = Engine::ParseDouble(fields[0]);
    const std::optional<double> deltaTime = Engine::ParseDouble(fields[1]);
    if (!time) return refuse("its time is not a finite number");
    if (!deltaTime) return refuse("its delta_time is not a finite number");
    into.Keyframes.push_back(
        {*time, *deltaTime, std::string(fields[2]), std::string(fields[3]), std::string(fields[4])});
}

/// The text between the two marks that follow the first `key` of `entry`.
std::string_view Crop(std::string_view entry, std::string_view key, char open, char close) {
    const std::string search = fmt::format("\"{}\": {}", key, open);
    const std::size_t found = entry.find(search);
    if (found == kNowhere) throw KeyframeFormatError(fmt::format("an entry has no \"{}\"", key));
    entry.remove_prefix(found + search.size());
    const std::size_t end = entry.find(close);
    if (end == kNowhere) throw KeyframeFormatError(fmt::format("the value of \"{}\" is cut short", key));
    return entry.substr(0, end);
}

std::string TextOf(std::string_view entry, std::string_view key) { return std::string(Crop(entry, key, '"', '"')); }

std::vector<float> FloatsOf(std::string_view entry, std::string_view key, std::size_t atLeast = 0) {
    std::vector<float> floats;
    std::optional<std::string_view> rest = Crop(entry, key, '[', ']');
    while (const auto element = TakeUntil(rest, ',')) {
        // Read wide, so that a number too small for a float becomes zero instead of failing.
        const std::optional<double> number = Engine::ParseDouble(*element);
        if (!number || std::abs(*number) > std::numeric_limits<float>::max()) {
            throw KeyframeFormatError(fmt::format("element {} of \"{}\" is not a finite number", floats.size(), key));
        }
        floats.push_back(static_cast<float>(*number));
    }
    if (floats.size() < atLeast) {
        throw KeyframeFormatError(fmt::format("\"{}\" has fewer than {} numbers", key, atLeast));
    }
    return floats;
}

Payload::ObjectEntry ObjectOf(std::string_view entry) {
    const std::vector<float> p = FloatsOf(entry, "position", 3);
    const std::vector<float> r = FloatsOf(entry, "rotation", 4);
    return {
        TextOf(entry, "id"), TextOf(entry, "type"), {{p[0], p[1], p[2]}, Engine::QuatFromXyzw(r[0], r[1], r[2], r[3])}};
}

}  // namespace

ParsedLines ParseLines(std::string_view text) {
    ParsedLines parsed;
    // Each kind of line end is searched for on its own, which is many times faster than searching for either.
    std::size_t lf = text.find('\n');
    std::size_t cr = text.find('\r');
    for (std::size_t start = 0; start < text.size();) {
        if (lf < start) lf = text.find('\n', start);
        if (cr < start) cr = text.find('\r', start);
        const std::size_t end = std::min({lf, cr, text.size()});
        ParseLine(text.substr(start, end - start), parsed);
        start = end + (end == cr && lf == end + 1 ? 2 : 1);
    }
    return parsed;
}

Payload ParseJson(std::string_view json) {
    Payload payload;
    const bool isOfSkeletons = json.find("skeleton") != kNowhere;
    if (!isOfSkeletons && json.find("object") == kNowhere) return payload;

    std::size_t count = 0;
    for (std::size_t brace = json.find('{', 1); brace != kNowhere; brace = json.find('{', brace + 1)) {
        if (++count > kMaxEntries) throw KeyframeFormatError(fmt::format("it has more than {} entries", kMaxEntries));
        const std::string_view entry = json.substr(brace);
        if (isOfSkeletons) {
            std::string id = TextOf(entry, "skeleton_id");
            payload.Skeletons.push_back({std::move(id), FloatsOf(entry, "positions")});
        } else {
            payload.Objects.push_back(ObjectOf(entry));
        }
    }
    return payload;
}

}  // namespace Kivra::Stage::SDK::Playback
