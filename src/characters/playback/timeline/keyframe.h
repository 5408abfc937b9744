#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace Kivra::Stage::SDK::Playback {

/// Sets the persons of one stream apart from those of others that are played with it. Called on the main thread.
class IKeyframeSource {
public:
    virtual ~IKeyframeSource() = default;

    /// Goes in front of every skeleton id.
    virtual std::string Prefix() const = 0;
    virtual std::vector<Engine::Vec3> Transform(std::span<const Engine::Vec3> positions) const = 0;
    virtual Engine::Vec3 Transform(const Engine::Vec3& position) const = 0;
    /// Shifts a capture time.
    virtual double Offset(double time) const = 0;
};

/// One thing that a keyframe does. It runs on the main thread, each time the keyframe is played.
class KeyframeTask {
public:
    virtual ~KeyframeTask() = default;
    virtual void Execute() const = 0;

    /// May be null.
    std::shared_ptr<const IKeyframeSource> Source;
};

using KeyframeTasks = std::vector<std::shared_ptr<const KeyframeTask>>;

/// One instant of a recording; in a file, one line of five fields between tabs.
struct KeyframeCache {
    /// The line, without its end.
    std::string ToString() const;

    /// When it was captured, in seconds on the clock of the device.
    double time = 0;
    /// Its place on the timeline, in seconds.
    double delta_time = 0;
    std::string device_name;
    std::string device_ip;
    /// See payload.h.
    std::string json;

    /// Of the stream that the line came from; may be null.
    std::shared_ptr<const IKeyframeSource> Source;
    /// Made from the payload when the keyframe is first due, so that loading only has to split lines.
    std::optional<KeyframeTasks> Tasks;
};

/// In ascending delta_time. Once a clock has been given one, only that clock touches the keyframes' Tasks.
using Timeline = std::vector<KeyframeCache>;

/// Keyframes of equal time keep their order.
void SortByDeltaTime(Timeline& keyframes);

}  // namespace Kivra::Stage::SDK::Playback
