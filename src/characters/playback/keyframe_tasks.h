#pragma once

#include <memory>

#include "characters/objects/object_transform.h"
#include "characters/playback/timeline/keyframe.h"
#include "host/vision/skeleton.h"

namespace Kivra::Stage::SDK::Playback {

/// Hands a frame to the skeleton consumer. Through a Source only its id, time, anchor id and joints get there.
class SkeletonTask final : public KeyframeTask {
public:
    explicit SkeletonTask(std::shared_ptr<const SDK::Skeleton> skeleton) : Skeleton(std::move(skeleton)) {}
    void Execute() const override;

    const std::shared_ptr<const SDK::Skeleton> Skeleton;
};

/// Hands a pose to the object consumer. A Source does not apply to it.
class ObjectTransformTask final : public KeyframeTask {
public:
    explicit ObjectTransformTask(ObjectTransform t) : Transform(std::move(t)) {}
    void Execute() const override;

    const ObjectTransform Transform;
};

/// A recorded frame as a keyframe at its capture time.
KeyframeCache KeyframeOf(std::shared_ptr<const Skeleton> skeleton);

/// Makes the keyframe's Tasks from its payload, unless it has them. A binary payload yields none. Any thread. Throws
/// KeyframeFormatError.
void ParseTasks(KeyframeCache& keyframe, bool parseBinary);

}  // namespace Kivra::Stage::SDK::Playback
