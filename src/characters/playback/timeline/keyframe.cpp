/*
 * Writes a keyframe back as the line of text it can be read from, and puts timelines in order.
 */
#include "characters/playback/timeline/keyframe.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/text.h"

namespace Kivra::Stage::SDK::Playback {

std::string KeyframeCache::ToString() const {
    return fmt::format("{}\t{}\t{}\t{}\t{}", Engine::ToText(time), Engine::ToText(delta_time), device_name, device_ip,
                       json);
}

void SortByDeltaTime(Timeline& keyframes) {
    const auto isEarlier = [](const KeyframeCache& a, const KeyframeCache& b) { return a.delta_time < b.delta_time; };
    // A single recording usually is in order already.
    if (std::is_sorted(keyframes.begin(), keyframes.end(), isEarlier)) return;
    // After several streams were read one after another, a tie leaves the earlier stream's
    // keyframe first.
    std::stable_sort(keyframes.begin(), keyframes.end(), isEarlier);
}

}  // namespace Kivra::Stage::SDK::Playback
