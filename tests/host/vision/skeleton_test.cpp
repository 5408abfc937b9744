/*
 * Checks how a Skeleton is built from a SkeletonReply: which optional parts it keeps, and how byte
 * strings become floats. A last test adds a TaskHelper to a scene node and reads its class name.
 */
#include "host/vision/skeleton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "host/dispatch/clocks.h"
#include "host/vision/task_helper.h"

namespace Kivra::Stage::SDK {
namespace {

TEST(Skeleton, KeepsHeadAndWristsOnlyUnderTheirFlags) {
    GRPC::Velmo::SkeletonReply reply;
    reply.mutable_headlocalrotation()->set_w(1);
    reply.mutable_leftwristposition()->set_x(2);
    // The rotation and wrist are set in the reply but their flags are not, so they are ignored.
    const Skeleton unflagged(reply);
    EXPECT_FALSE(unflagged.HeadLocalRotation || unflagged.LeftWristPosition || unflagged.MultiControllerInfo);

    reply.set_hasheadlocalrotation(true);
    reply.set_haswristpositions(true);
    reply.mutable_multicontrollerinfo()->set_skeletonid("7");
    const Skeleton flagged(reply);
    EXPECT_EQ(flagged.HeadLocalRotation.value().w(), 1);
    EXPECT_EQ(flagged.LeftWristPosition.value().x(), 2);
    // One flag covers both wrists, and a wrist the reply does not contain stays empty even so.
    EXPECT_FALSE(flagged.RightWristPosition);
    EXPECT_EQ(flagged.MultiControllerInfo ? flagged.MultiControllerInfo->skeletonid() : "", "7");
}

TEST(Skeleton, DecodesWholeElementsOfEachArray) {
    // The length is given because the bytes begin with zeros, which would otherwise end the string
    // at once.
    const std::string one("\x00\x00\x80\x3F", 4);
    const std::string half("\x00\x00\x00\x3F", 4);
    GRPC::Velmo::SkeletonReply reply;
    reply.set_id("7");
    reply.set_anchorid("room");
    // 4 + 4 + 2 bytes make two whole floats, and the incomplete third is left out.
    reply.set_positions(one + half + "xy");
    reply.set_lefthandpositions(half);
    reply.set_righthandpositions(one);

    const double before = PyTime::Time();
    const Skeleton skeleton(reply);
    EXPECT_GE(skeleton.ReceivedTimestamp, before);
    EXPECT_EQ(skeleton.Source, Skeleton::Sources::Velmo);
    EXPECT_THAT(skeleton.GetLeftHandPositions<float>(), testing::ElementsAre(0.5f));
    EXPECT_THAT(skeleton.GetRightHandPositions<float>(), testing::ElementsAre(1.0f));
    EXPECT_EQ(skeleton.ToString(), "Id: 7, AnchorId: room, Positions: 1, 0.5");
    EXPECT_EQ(Skeleton::Empty().ToString(), "Id: Empty, AnchorId: , Positions: ");
}

TEST(TaskHelper, CanStandInAScene) {
    Engine::Scene scene;
    EXPECT_EQ(scene.CreateNode("Tasks").AddComponent<Tasks::TaskHelper>().ClassName(), "TaskHelper");
}

}  // namespace
}  // namespace Kivra::Stage::SDK
