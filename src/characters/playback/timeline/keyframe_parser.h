#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <istream>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

#include "characters/playback/timeline/keyframe.h"

/// Turns keyframe texts into one timeline. One thread reads blocks of lines and collects the results in order, while
/// up to half the processors parse the blocks.
namespace Kivra::Stage::SDK::Playback::KeyframeParser {

using Streams = std::vector<std::unique_ptr<std::istream>>;
/// One for each stream, as far as the list reaches.
using Sources = std::vector<std::shared_ptr<const IKeyframeSource>>;
/// Told the keyframes so far over the estimated number, which may end on either side of 1. Called by the reader.
using OnProgress = std::function<void(float)>;

inline constexpr std::int64_t AverageKeyframeTextLength = 1700;

constexpr std::int64_t EstimateKeyframeCount(std::int64_t length) { return length / AverageKeyframeTextLength; }

/// The bytes that are left in those of the streams that can tell.
std::int64_t LengthOf(const Streams& fileStreams);

struct Cancelled : std::runtime_error {
    Cancelled() : runtime_error("The load was cancelled.") {}
};

/// A malformed line is logged and skipped. `length` serves only the log and the progress. Throws Cancelled once the
/// token has fired, and std::runtime_error for a stream that cannot be read.
Timeline Parse(Streams fileStreams, std::int64_t length, const std::stop_token& token = {},
               const OnProgress& onProgress = {}, const Sources& sources = {});

/// Parse on a thread of its own, to be polled once a frame. Destroying it cancels the parse and waits for the read
/// that is under way.
class ParseAsync {
public:
    ParseAsync(Streams fileStreams, std::int64_t length, std::stop_token token = {}, OnProgress onProgress = {},
               Sources sources = {});

    bool IsDone() const;
    /// Waits, then returns or throws what Parse did. Only once.
    Timeline Take() { return _result.get(); }

private:
    std::future<Timeline> _result;
    std::jthread _thread;
};

}  // namespace Kivra::Stage::SDK::Playback::KeyframeParser
