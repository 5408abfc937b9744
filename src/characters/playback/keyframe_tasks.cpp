/*
 * Turns keyframes into tasks and runs those against the consumers. A recorded skeleton gets its
 * task at once in KeyframeOf, while a keyframe read from text has none until ParseTasks reads its
 * payload.
 */
#include "characters/playback/keyframe_tasks.h"

#include "characters/consumer/skeleton_consumer.h"
#include "characters/objects/object_transform_consumer.h"
#include "characters/playback/timeline/keyframe_text.h"
#include "host/values/byte_images.h"
#include "host/values/utf8_text.h"

namespace Kivra::Stage::SDK::Playback {

void SkeletonTask::Execute() const {
    SkeletonConsumer& consumer = *SkeletonConsumer::Instance();
    if (!Source) return consumer.OnSkeleton(*Skeleton);
    // The stored bytes are read as Vec3, moved by the Source and packed into a new skeleton. The
    // shared one is not altered, so a repeated pass starts from the same joints.
    consumer.OnSkeleton(SDK::Skeleton(Source->Offset(Skeleton->CaptureTimestamp), Source->Prefix() + Skeleton->Id,
                                      Skeleton->AnchorId,
                                      ConvertToBytes(Source->Transform(Skeleton->GetPositions<Engine::Vec3>()))));
}

void ObjectTransformTask::Execute() const { ObjectTransformConsumer::Instance()->OnObject(Transform); }

KeyframeCache KeyframeOf(std::shared_ptr<const Skeleton> skeleton) {
    const double time = skeleton->CaptureTimestamp;
    KeyframeCache keyframe{time, time, skeleton->DeviceId, skeleton->DeviceId};
    // The move comes last, because the time and DeviceId are read through the pointer before it.
    keyframe.Tasks = KeyframeTasks{std::make_shared<SkeletonTask>(std::move(skeleton))};
    return keyframe;
}

void ParseTasks(KeyframeCache& keyframe, bool parseBinary) {
    if (keyframe.Tasks || parseBinary) return;
    const Payload payload = ParseJson(keyframe.json);

    KeyframeTasks tasks;
    const auto add = [&](std::shared_ptr<KeyframeTask> task) {
        task->Source = keyframe.Source;
        tasks.push_back(std::move(task));
    };
    for (const auto& [id, positions] : payload.Skeletons) {
        add(std::make_shared<SkeletonTask>(
            std::make_shared<Skeleton>(keyframe.time, ToValidUtf8(id), std::string(), ConvertToBytes(positions))));
    }
    for (const auto& [id, type, pose] : payload.Objects) {
        add(std::make_shared<ObjectTransformTask>(
            ObjectTransform{ToValidUtf8(id), ToValidUtf8(type), pose.Position, pose.Rotation}));
    }
    // Set only once the whole payload has been read, so a throw leaves Tasks unset. A payload
    // without entries sets an empty list, which also counts as done.
    keyframe.Tasks = std::move(tasks);
}

}  // namespace Kivra::Stage::SDK::Playback
