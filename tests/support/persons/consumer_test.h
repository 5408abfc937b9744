#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "app/motion/human_pose.h"
#include "characters/consumer/skeleton_consumer.h"
#include "engine/scene/scene.h"
#include "support/engine/log_capture.h"

namespace Kivra::Testing {

/// A frame of those joints.
Stage::SDK::Skeleton FrameOf(std::span<const Engine::Vec3> joints, std::string id = "p1", std::string blueprint = {});

/// Somebody who stands at `position` with bent elbows and knees.
App::SkeletonJoints Standing(const Engine::Vec3& position = Engine::kZero, const App::Physique& physique = {});

/// The local rotation and position of every bone.
std::vector<Engine::Pose> PoseOf(const Stage::SDK::Person& person);
testing::AssertionResult IsPosedAs(const Stage::SDK::Person& person, const std::vector<Engine::Pose>& expected);

/// A scene that is stepped by hand, with a started consumer of the application's characters. A first frame gives
/// birth, and silence hides after 0.25 s.
class ConsumerTest : public testing::Test {
protected:
    ConsumerTest();

    /// Hands over one frame, runs one engine frame, and answers the person of that id. Throws when there is none.
    Stage::SDK::Person& Show(const Stage::SDK::Skeleton& frame);
    Stage::SDK::Person& Show(std::span<const Engine::Vec3> joints) { return Show(FrameOf(joints)); }

    /// Makes the scene's first anchor, or moves it.
    Engine::Node& PlaceAnchor(const Engine::Pose& pose);

    /// The ids of the persons, in order.
    std::vector<std::string> Ids() const;
    /// The copies of characters in the scene, whether or not a person has them.
    std::size_t ModelCount() const;

    LogCapture Log;
    Engine::Scene Scene;
    Stage::SDK::SkeletonConsumer& Consumer;
};

}  // namespace Kivra::Testing
