// Birth, hiding and death, and what happens to frames on the way.

#include <gmock/gmock.h>

#include "app/characters/blueprints.h"
#include "characters/rig/components/joint_gizmo.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "host/conversions/protocol_values.h"
#include "host/values/byte_images.h"
#include "host/values/float_arrays.h"
#include "support/engine/near.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using namespace Joints;
using testing::ElementsAre;
using Testing::FrameOf;
using testing::IsEmpty;
using Testing::Near;
using Testing::Standing;

using LifecycleTest = Testing::ConsumerTest;

TEST_F(LifecycleTest, BirthNeedsFramesThatOutrunTheEngine) {
    Consumer.MinSkeletonUpdateBeforeBirth = 5;
    // Returns the number of the frame that brought the birth, or -1 if 50 frames were not enough.
    // The check comes before the engine step, so a birth has to happen inside OnSkeleton.
    const auto framesUntilBirth = [&](int perEngineFrame) {
        // Starts each run from nothing, since persons and progress left by the run before would
        // shorten this one.
        Consumer.ResetCharacters();
        for (int frames = 1; frames <= 50; ++frames) {
            Consumer.OnSkeleton(FrameOf(Standing()));
            if (!Ids().empty()) return frames;
            if (frames % perEngineFrame == 0) Scene.Step();
        }
        return -1;
    };
    EXPECT_EQ(framesUntilBirth(1), -1);
    // The results fit a count that rises by one per frame and falls by one per engine step. With
    // two frames per step it stands at 1, 2 and 3 after the first three steps, and frames 7 and 8
    // bring it to 5. With one frame per step it falls back to 0 each time.
    EXPECT_EQ(framesUntilBirth(2), 8);
    EXPECT_EQ(framesUntilBirth(100), 5);
}

TEST_F(LifecycleTest, SilenceHidesAndThenDestroys) {
    const Ref<Node> model = Show(Standing()).Model();
    EXPECT_EQ(model->Name(), "Skeleton Id: p1");
    // A silence of exactly 0.25 s is still tolerated; only a longer one hides the model.
    Scene.Step(0.25);
    EXPECT_TRUE(model->IsActive());
    Scene.Step(0.01);
    EXPECT_FALSE(model->IsActive());
    // The same node comes back, so hiding keeps the model and the next frame merely switches it on
    // again.
    EXPECT_EQ(Show(Standing()).Model(), model);
    EXPECT_TRUE(model->IsActive());

    // With updates off, even five seconds of silence hide nothing. The time still counts: the
    // first step after updates are back on hides the model at once.
    Consumer.UpdateSkeleton = false;
    Scene.Step(5);
    EXPECT_TRUE(model->IsActive());
    Consumer.UpdateSkeleton = true;
    Consumer.DestroyInactivePersons = false;
    Scene.Step();
    EXPECT_FALSE(model->IsActive());

    Consumer.DestroyInactivePersons = true;
    Show(Standing());
    // Destruction has its own limit of one second, which again must be exceeded. The Ref turns
    // false once its node is gone, which is how the test sees the destruction.
    Scene.Step(1);
    EXPECT_TRUE(model);
    Scene.Step(0.01);
    EXPECT_FALSE(model);
    EXPECT_THAT(Ids(), IsEmpty());
}

TEST_F(LifecycleTest, APersonWhoWasHiddenCatchesUpWithShowModel) {
    const Ref<Renderer> skin = Show(Standing()).Model()->FindComponent<Renderer>();
    for (const bool show : {false, true}) {
        // 0.3 s is past the limit for hiding but short of destruction, so ShowModel changes while
        // the person is hidden, and the renderer must have the new value once the person returns.
        Scene.Step(0.3);
        Consumer.ShowModel = show;
        Scene.Step();
        Show(Standing());
        EXPECT_EQ(skin->IsEnabled(), show);
    }
}

TEST_F(LifecycleTest, AConsumerOnAnInactiveNodeGivesNoBirth) {
    Consumer.GetNode().SetActive(false);
    Consumer.OnSkeleton(FrameOf(Standing()));
    EXPECT_EQ(ModelCount(), 0u);
}

TEST_F(LifecycleTest, WhatFollowsTheHandsInAFrameIsIgnored) {
    Skeleton frame = FrameOf(Standing());
    // Positions beyond the hands are cut off, so an oversized frame does not make the person store
    // a million entries.
    frame.RawPositions.resize(1'000'001);
    EXPECT_EQ(std::ssize(Show(frame).RawPositions()), CountWithHands);
}

TEST_F(LifecycleTest, AFrameThatWaitedOutAStallKeepsItsPersonAlive) {
    const Ref<Node> model = Show(Standing()).Model();
    // The frame arrives before the step that lasts three seconds. That is longer than the limits
    // for hiding and destroying, so the waiting frame has to count as fresh in that step.
    Consumer.OnSkeleton(FrameOf(Standing()));
    Scene.Step(3);
    EXPECT_TRUE(model && model->IsActive());
}

TEST_F(LifecycleTest, FiltersDropFramesButTheEventsSeeThemAll) {
    int live = 0;
    int all = 0;
    Consumer.OnVelmoSkeletonReceived.Add([&](const SkeletonEventArgs&) { ++live; });
    Consumer.OnSkeletonReceived.Add([&](const Skeleton&) { ++all; });
    const auto receive = [&](const char* id, const Vec3& position = kZero) {
        Consumer.OnSkeleton(SkeletonEventArgs(FrameOf(Standing(position), id)));
    };

    Consumer.IgnoreUntitledSkeletonds = true;
    // An id that is only a number counts as untitled, so "7" is dropped while "p7" is born.
    receive("7");
    receive("p7");
    Consumer.IgnoreOutOfBounds = true;
    // The bounds reach one unit either way from their centre, so x runs from 9 to 11. They are
    // tested after the anchor has moved the frame: "inside" stands at 0 + 10 = 10, "outside" at 10
    // + 10 = 20.
    Consumer.ActiveBounds = {{10, 1, 0}, kOne};
    PlaceAnchor({{10, 0, 0}});
    receive("inside");
    receive("outside", {10, 0, 0});
    // This stops frames that come as SkeletonEventArgs. A plain Skeleton still gets through, which
    // is why "replayed" is born and "live" is not.
    Consumer.IgnoreIncomingSkeleton = true;
    receive("live");
    Consumer.OnSkeleton(FrameOf(Standing(), "replayed"));

    EXPECT_THAT(Ids(), ElementsAre("p7", "inside", "replayed"));
    // The five calls of receive all raise the live event. The other total fits the four calls made
    // before IgnoreIncomingSkeleton was set, plus "replayed".
    EXPECT_EQ(live, 5);
    EXPECT_EQ(all, 5);
}

TEST_F(LifecycleTest, TheOriginBeatsTheAnchorAndTheScaleComesLast) {
    const auto joints = Standing();
    PlaceAnchor({{10, 0, 0}});
    Consumer._origin = Scene.CreateNode("Origin", {0, 0, 4});
    Consumer.UniformScale = 0.5f;
    // The anchor's 10 along x must not show up. The order matters too: a joint at z = 0 lands at
    // (0 + 4) * 0.5 = 2, whereas scaling first would leave it at 4.
    EXPECT_TRUE(Near(Show(joints).GetRawPosition(Nose), (joints[Nose] + Vec3(0, 0, 4)) * 0.5f));
}

TEST_F(LifecycleTest, NormalizingTheOriginStandsTheFirstPersonOnIt) {
    const auto joints = App::JointsOf({.Position = {3, 0.5f, -2}, .Pelvis = {0, 70, 0}});
    Show(joints);
    // The origin is worked out from the person already shown, so a frame must come before this
    // call, and another after it to be placed by the result.
    Consumer.NormlizeSkeletonOrigin();
    const Person& person = Show(joints);
    const Vec3 hips = person.GetRawPosition(MidHip);
    EXPECT_TRUE(Near({hips.x, 0, hips.z}, kZero, 1e-3f));
    // The tolerance allows -0.125 to 0.175, which is loose enough for the pose but still notices
    // if the starting height of 0.5 were left in.
    EXPECT_NEAR(person.GetRawPosition(LAnkle).y, 0.025f, 0.15f);
    EXPECT_TRUE(Near(Normalize(person.GetRawPosition(LHip) - person.GetRawPosition(RHip)), kRight, 1e-3f));
}

TEST_F(LifecycleTest, ShortFramesAreDroppedWithOneWarning) {
    const auto joints = Standing();
    const Ref<Node> model = Show(joints).Model();
    Consumer.IgnoreOutOfBounds = true;
    // The p1 frames also name another character. If that name were read before the length is
    // checked, the living person would be removed. Six short frames in all must leave a single
    // warning.
    for (const std::size_t count : {0, 3, 24}) {
        Consumer.OnSkeleton(FrameOf(std::span(joints).first(count), "p1", "another character"));
        Consumer.OnSkeleton(FrameOf(std::span(joints).first(count), "p2"));
        Scene.Step();
    }
    EXPECT_THAT(Ids(), ElementsAre("p1"));
    EXPECT_TRUE(model);
    EXPECT_EQ(Log.Lines(LogType::Warning).size(), 1u);
    EXPECT_THAT(Log.Failures(), IsEmpty());
}

TEST_F(LifecycleTest, MalformedHandsAndAnAbsentHeadRotationCountAsAbsent) {
    const auto joints = Standing();
    const auto expected = Testing::PoseOf(Show(joints));
    Skeleton frame = FrameOf(joints);
    // The flag promises a head rotation that the frame does not carry, and the pose must stay the
    // same as without the flag.
    frame.HasHeadLocalRotation = true;
    // 22 and 24 lie on either side of the 23 joints of a full hand, so a hand that is one joint
    // short or long is treated as missing rather than read in part.
    for (const std::size_t count : {1, 22, 24}) {
        frame.RawLeftHandPositions = frame.RawRightHandPositions = ConvertToBytes(std::span(joints).first(count));
        EXPECT_TRUE(Testing::IsPosedAs(Show(frame), expected));
    }
    EXPECT_THAT(Log.Failures(), IsEmpty());
}

TEST_F(LifecycleTest, AnotherHeadsetsHeadAndControllersArePlacedThroughTheAnchor) {
    Node& blueprint = Consumer.DefaultCharacter()->GetNode();
    // The controller node has to be in place before the first birth, because each person uses the
    // node in its own copy of the blueprint.
    Consumer.DefaultCharacter()->LeftDeviceController = blueprint.CreateChild("Left");
    const Node& anchor = PlaceAnchor({{1, 2, 3}, FromEuler({0, 90, 0})});
    const Quat head = FromEuler({10, 20, 30});
    const Mat4 controller = Trs({0.1f, 1, 0.4f}, FromEuler({40, 0, 0}));

    GRPC::Velmo::SkeletonReply reply;
    reply.set_positions(ConvertToByteString(Standing()));
    reply.set_hasheadlocalrotation(true);
    *reply.mutable_headlocalrotation() = ToCore(head);
    auto& left = *reply.mutable_multicontrollerinfo()->mutable_leftcontroller();
    left.set_isdetected(true);
    left.set_localtoanchorlh(ConvertToByteString(ToArray(controller)));
    left.add_buttons(GRPC::Velmo::ControllerButton::Trigger);
    left.add_buttonstatus(GRPC::Velmo::ControllerButtonStatus::Pressed);

    const Person& person = Show(Skeleton(reply));
    EXPECT_TRUE(Near(person.GetHeadRotation(), anchor.Rotation() * head));
    EXPECT_TRUE(Near(person.Character()->LeftDeviceController->LocalToWorld(), anchor.LocalToWorld() * controller));
    EXPECT_EQ(person.Character()->GetButtonStatus(left.buttons(0), true), left.buttonstatus(0));

    // Five bytes cannot hold a matrix of sixteen floats, so OnSkeleton throws. The device id is
    // stored before the matrix is read, and so it is found under the same character afterwards.
    left.set_localtoanchorlh("short");
    reply.set_deviceid("taken all the same");
    EXPECT_THAT([&] { Consumer.OnSkeleton(Skeleton(reply)); },
                testing::ThrowsMessage<std::exception>("Array size must be 16"));
    EXPECT_EQ(Consumer.GetDeviceCharacter("taken all the same"), person.Character());
}

TEST_F(LifecycleTest, AFailedBirthLeavesNoCopyBehind) {
    const auto birth = [&] { Consumer.OnSkeleton(FrameOf(Standing())); };
    const Ref<KivraCharacter> blueprint = Consumer.DefaultCharacter();

    // Losing the child of the bone passes the blueprint check and fails only while the person is
    // being built. Losing the bone itself fails the check, so the two cases must run in this
    // order.
    blueprint->GetBone(HumanBodyBones::LeftRingDistal)->Child(0).DestroyImmediate();
    EXPECT_THAT(birth,
                testing::ThrowsMessage<std::exception>("request child for bone transform LeftRingDistal is null"));
    blueprint->GetBone(HumanBodyBones::LeftRingDistal)->DestroyImmediate();
    EXPECT_THAT(birth, testing::ThrowsMessage<std::exception>(
                           "failed to validate current character blueprint for person creation"));

    // The first failure comes after work on a copy may have begun, so the count shows that no
    // half-built model stays in the scene.
    EXPECT_EQ(ModelCount(), 0u);
    EXPECT_THAT(Ids(), IsEmpty());
}

TEST_F(LifecycleTest, ADamagedOrDestroyedModelHoldsUpNobodyElse) {
    Show(FrameOf(Standing(), "damaged")).Character()->Bones.LeftElbow->Destroy();
    Show(FrameOf(Standing(), "destroyed")).Model()->DestroyImmediate();

    for (int i = 1; i <= 5; ++i) {
        const auto joints = Standing({static_cast<float>(i), 0, 0});
        Consumer.OnSkeleton(FrameOf(joints, "damaged"));
        Consumer.OnSkeleton(FrameOf(joints, "destroyed"));
        // The whole person comes after the two broken ones in every round, so an error that ended
        // the update early would leave its hip behind.
        EXPECT_TRUE(Near(Show(FrameOf(joints, "whole")).Character()->Bones.LeftHip->Position(), joints[LHip]));
    }
    EXPECT_THAT(Ids(), ElementsAre("damaged", "destroyed", "whole"));
    // Three models means that the destroyed one was replaced. Five rounds with the damaged person
    // add just one line to the failures.
    EXPECT_EQ(ModelCount(), 3u);
    EXPECT_THAT(Log.Failures(), ElementsAre(testing::HasSubstr("for person damaged")));
}

TEST_F(LifecycleTest, APersonWithoutAFrameIsReportedUntilItsNextFrameMakesItAnew) {
    // Takes away the frame that the update works from while leaving the person in the list.
    Show(FrameOf(Standing(), "lost")).LastSkeleton.reset();
    const auto joints = Standing({1, 0, 0});
    EXPECT_TRUE(Near(Show(FrameOf(joints, "other")).Character()->Bones.LeftHip->Position(), joints[LHip]));
    EXPECT_THAT(Log.Failures(), ElementsAre("Failed in ApplyHeadRotationWristPositionAndFingerRotations. Person: lost "
                                            "does not have a skeleton"));

    Log.Clear();
    EXPECT_TRUE(Show(FrameOf(joints, "lost")).LastSkeleton);
    // "lost" has moved behind "other", which shows that it was removed and born again instead of
    // being repaired in place.
    EXPECT_THAT(Ids(), ElementsAre("other", "lost"));
    EXPECT_THAT(Log.Failures(), IsEmpty());
}

TEST_F(LifecycleTest, TheLookOfPersonsFollowsTheSettings) {
    Consumer.ModelLayer = 9;
    Consumer.IsCreateBoneColliders = true;
    Consumer.BoundsGO = Scene.CreateNode("Bounds");
    const auto joints = Standing();
    const Person& person = Show(joints);
    const RenderSystem& render = Scene.Use<RenderSystem>();

    for (const Node& node : person.Model()->Subtree()) EXPECT_EQ(node.Layer(), 9) << node.Name();
    // A collider leads back to the id of the person it belongs to, while a node outside any person
    // gives no id.
    EXPECT_EQ(Consumer.GetPersonId(Consumer.GetPersonCollider("p1", 3)->GetNode()), "p1");
    EXPECT_EQ(Consumer.GetPersonId(*Consumer.BoundsGO), std::nullopt);
    EXPECT_THROW(Consumer.GetPersonCollider("p1", -1), std::out_of_range);
    EXPECT_TRUE(person.JointGizmos().back()->IsEnabled());
    EXPECT_FALSE(Consumer.BoundsGO->IsActive());
    // One instance is drawn for each joint, in joint order, so a joint's number also finds its
    // matrix.
    ASSERT_EQ(render.InstanceMatrices().size(), joints.size());
    EXPECT_TRUE(Near(render.InstanceMatrices()[LElbow], Trs(joints[LElbow], kNoRotation, Vec3(0.01f))));

    Consumer.ShowModel = Consumer.ShowSkeleton = Consumer.ShowControllers = false;
    Consumer.ShowSkeletonGizmo = Consumer.ShowBounds = true;
    Consumer.ActiveBounds = {{1, 2, 3}, kOne};
    Scene.Step();
    EXPECT_FALSE(person.Model()->FindComponent<Renderer>()->IsEnabled());
    EXPECT_FALSE(person.JointGizmos().back()->IsEnabled());
    // The bounds are given as half sizes and the node is scaled to the full size, so one becomes
    // two.
    EXPECT_TRUE(Near(Consumer.BoundsGO->LocalToWorld(), Trs({1, 2, 3}, kNoRotation, Vec3(2))));
    ASSERT_EQ(render.InstanceMatrices().size(), GizmoLineConnections.size());
    // Each line is a unit shape stretched along z, so its local z = 0.5 is the end of the
    // connection. The first connection ends at the neck.
    EXPECT_TRUE(Near(TransformPoint(render.InstanceMatrices()[0], {0, 0, 0.5f}), joints[Neck]));
    EXPECT_EQ(render.InstancedDraws()[0].Layer, 9);
}

TEST(ConsumerStartTest, WithoutBlueprintsItDisablesItselfUntilItIsGivenSome) {
    const Testing::LogCapture log;
    // Uses a scene of its own, because the consumer must take its first step without any
    // blueprints.
    Scene scene;
    auto& consumer = scene.CreateNode("Runtime").AddComponent<SkeletonConsumer>();
    consumer.MinSkeletonUpdateBeforeBirth = 1;
    scene.Step();
    consumer.OnSkeleton(FrameOf(Standing()));
    EXPECT_THAT(consumer.Persons(), IsEmpty());
    EXPECT_THAT(log.Lines(), ElementsAre("SkeletonConsumer cannot start. No character blueprints were set!"));

    const auto blueprints = App::CreateCharacterBlueprints(scene);
    consumer.CharacterBlueprints = {blueprints[2]->GetComponent<KivraCharacter>(),
                                    blueprints[0]->GetComponent<KivraCharacter>()};
    // Validation brings the consumer back to work and makes the first entry of the new list the
    // default. The complaint about starting is not logged again.
    EXPECT_TRUE(consumer.ValidateCharacters());
    EXPECT_EQ(consumer.DefaultCharacter(), consumer.CharacterBlueprints[0]);
    consumer.OnSkeleton(FrameOf(Standing()));
    ASSERT_THAT(consumer.Persons(), testing::SizeIs(1));
    EXPECT_EQ(consumer.Persons()[0]->Model()->Name(), "Skeleton Id: p1");
    EXPECT_EQ(log.Count("cannot start"), 1);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
