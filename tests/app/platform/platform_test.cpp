/*
 * Checks how the platform layer reacts to slow frames, which camera, hands and boundary adapters
 * it provides, and how the simulated hands pose themselves. The PlatformTest fixture puts a
 * PlatformInitializer into a scene and captures the log. Its tests then step the scene or call an
 * adapter, and judge the outcome mostly by counting exact log lines. Devices are installed through
 * a Subscription, so what an adapter can read depends on which Subscription is alive at that
 * moment. The SimulatedHands tests do without the fixture.
 */
#include <gmock/gmock.h>

#include "app/platform/platform_initializer.h"
#include "app/platform/xr_boundary_adapter.h"
#include "devices/simulated/tracking/simulated_boundary.h"
#include "devices/simulated/tracking/simulated_hands.h"
#include "engine/device/devices.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "host/entry/service_manager.h"
#include "host/platform/hands_adapter.h"
#include "support/engine/near.h"
#include "support/peers/listeners.h"
#include "support/peers/network_test.h"
#include "support/peers/test_registry.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using Devices::Gesture;
using Devices::HandPosture;
using testing::ElementsAre;
using Testing::Near;

// Counted in the log as it stands here, so the spelling has to stay the same as in the code that
// writes the line.
constexpr std::string_view kLost = "OnTrackingLost fired, diconnecting from server";
constexpr std::string_view kAcquired = "OnTrackingAcquired fired, re-connecting from server";

class PlatformTest : public testing::Test {
protected:
    PlatformTest() { World.CreateNode("Platform").AddComponent<PlatformInitializer>(); }

    void Step(int frames, double seconds) {
        while (frames-- > 0) World.Step(seconds);
    }

    // Declared before World, so the capture is constructed first and destroyed last, and sees
    // whatever the scene logs in between.
    Testing::LogCapture Log;
    Scene World;
};

TEST_F(PlatformTest, TheFourthSlowFrameInARowDisconnectsAndAFastOneReconnects) {
    // The two durations enclose the limit: 0.1 still counts as fast and 0.11 already as slow.
    constexpr double kSlow = 0.11;
    constexpr double kJustFast = 0.1;
    const Testing::TestRegistry registry;
    World.CreateNode("Persons").AddComponent<Testing::NoPersons>();
    World.CreateNode("Host").AddComponent<ServiceManager>();
    // Slow frames, because a fast one would leave a start waiting in the pause chain.
    World.Step(kSlow);
    ASSERT_TRUE(Testing::Eventually(ServiceManager::IsConnected));

    // Each run is one fast frame and three slow ones. Six slow frames in all would pass the limit
    // of four if the fast frame between them did not start the count again.
    for (int run = 0; run < 2; ++run) {
        Step(1, kJustFast);
        Step(3, kSlow);
    }
    EXPECT_EQ(Log.Count(kLost), 0);
    // The fourth slow frame in a row, following the three that ended the second run.
    Step(1, kSlow);
    EXPECT_EQ(Log.Count(kLost), 1);

    ASSERT_TRUE(Testing::Eventually([] { return !ServiceManager::IsConnected(); }));
    // Ten more slow frames after the loss must neither repeat its line nor undo it.
    Step(10, kSlow);
    EXPECT_EQ(Log.Count(kLost), 1);
    // The fast frames of the two runs came while the host was connected, and they wrote no line
    // about acquiring.
    EXPECT_EQ(Log.Count(kAcquired), 0);

    // One fast frame is enough to reconnect, although four slow ones were needed to disconnect.
    Step(1, kJustFast);
    EXPECT_EQ(Log.Count(kAcquired), 1);
    EXPECT_TRUE(Testing::Eventually(ServiceManager::IsConnected));
}

// This scene has no ServiceManager, so the line comes again with each fast frame, and three frames
// give three lines. Nothing may be logged as a failure for want of a host.
TEST_F(PlatformTest, WithoutAHostEveryFastFrameOnlyWritesItsLine) {
    Step(3, kFrameInterval);
    EXPECT_EQ(Log.Count(kAcquired), 3);
    EXPECT_THAT(Log.Failures(), ElementsAre());
}

TEST_F(PlatformTest, EveryPlatformWithACameraHasItsAdapter) {
    for (const std::string platform : {"Android", "OculusQuest", "HtcFocus3"}) {
        // No frame is stepped in this test: the registrations were logged while the fixture was
        // being built.
        EXPECT_EQ(Log.Count("RegisteringCameraAdapter: platform=" + platform + ", type=AndroidCameraAdapter"), 1);
    }
    EXPECT_EQ(Log.Count("type=DesktopCameraAdapter"), 4);
}

TEST_F(PlatformTest, TheHeadsetsHandsAreReadByItsOwnJointNumbers) {
    /// Each joint stands at its number, on the side of its hand.
    struct Numbered : IHandTracking {
        // Joint 5 of the left hand stands at (5, -1, 0) and is turned by 5 about the up axis, so a
        // position or rotation that comes out of the adapter tells which joint and which hand it
        // was read from.
        HandState GetHand(HandSide side) override {
            HandState hand{.Confidence = 0.7f};
            for (float number = 0; Pose & joint : hand.Joints) {
                joint = {{number, side == HandSide::Left ? -1 : 1, 0}, AngleAxis(number, kUp)};
                ++number;
            }
            return hand;
        }
    };
    const auto adapter = HandsAdapterFactory::GetAdapter(PlatformType::HtcFocus3);
    EXPECT_EQ(adapter->SourceDevice(), "HtcVive");
    {
        // Lives only to the end of this block, so that the read after it finds no hand tracking
        // installed.
        const Subscription installed = InstallDevice<IHandTracking>(std::make_shared<Numbered>());
        const auto left = adapter->GetLeftJointInfos();
        const auto right = adapter->GetRightJointInfos();
        // The source joint for each place in the adapter's list. Places 0 and 1 both read joint 1,
        // and joints 0, 6, 11 and 16 are left out, so that place 6, for example, reads joint 7.
        const float numbers[] = {1, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25};
        ASSERT_EQ(left.size(), std::size(numbers));
        for (std::size_t i = 0; i < left.size(); ++i) {
            EXPECT_TRUE(Near(left[i].Position, {numbers[i], -1, 0}));
            EXPECT_TRUE(Near(right[i].Position, {numbers[i], 1, 0}));
            EXPECT_TRUE(Near(right[i].Rotation, AngleAxis(numbers[i], kUp)));
            EXPECT_EQ(std::tuple(left[i].HandType, IndexOf(left[i].JointType), left[i].Confidence),
                      std::tuple(HandType::LeftHand, i, 0.7f));
        }
    }
    // With the device gone the list keeps its full length, and its joints have zero confidence and
    // neutral poses. Joint 9 is looked at as a sample.
    const auto unseen = adapter->GetLeftJointInfos();
    ASSERT_EQ(unseen.size(), kHandJointCount);
    EXPECT_EQ(std::tuple(unseen[9].Confidence, unseen[9].Position, unseen[9].Rotation),
              std::tuple(0.0f, kZero, kNoRotation));
}

TEST_F(PlatformTest, TheBoundaryIsATrapezoidUntilTheHeadsetHasOneAndThenTheLastThatItHad) {
    const auto adapter = BoundaryAdapterFactory::GetAdapter(PlatformType::HtcFocus3);
    EXPECT_EQ(adapter->BoundaryName(), "Native XR Chaperone");
    // Two calls, because the failure is logged at each of them but the fallback shape only once.
    for (int call = 0; call < 2; ++call) {
        EXPECT_THAT(adapter->GetPoints(),
                    ElementsAre(Vec3(-1, 0, 1), Vec3(0.5f, 0, 1), Vec3(1, 0, -1), Vec3(-1, 0, -1)));
    }
    EXPECT_EQ(Log.Count("GetPoints: Failed getting boundary points. InputSubsystem is NULL."), 2);
    EXPECT_EQ(Log.Count("GetPoints: Defaulting boundary points to tripesoid: (-1.00, 0.00, 1.00), (0.50,"), 1);

    const auto boundary = std::make_shared<Devices::SimulatedBoundary>();
    const Subscription installed = InstallDevice<IBoundary>(boundary);
    // A copy of the outline, which stays as it was when the boundary is redrawn below.
    const std::vector<Vec3> drawn = boundary->Points(BoundaryKind::Outer);
    EXPECT_EQ(boundary->Dimensions(BoundaryKind::Outer), Vec3(7, 0, 8));
    EXPECT_EQ(adapter->GetPoints(), drawn);

    // Redrawn with no points, the boundary has nothing to offer, and the adapter has to answer
    // with the outline it read before.
    boundary->Redraw({}, {});
    EXPECT_EQ(adapter->GetPoints(), drawn);
    EXPECT_EQ(Log.Count("inputSubsystem.GetTrackingOriginMode(): Floor"), 1);
    EXPECT_EQ(Log.Count("inputSubsystem.running: True"), 1);
}

TEST_F(PlatformTest, AStartedBoundaryAdapterFollowsOnlyTheSubsystemThatTheHeadsetReports) {
    BoundaryAdapters::XRBoundaryAdapter adapter;
    adapter.Start();
    EXPECT_EQ(Log.Count("Start: Could not get active Loader."), 1);

    const auto boundary = std::make_shared<Devices::SimulatedBoundary>();
    // The loader knows the boundary, but it is not yet installed as the IBoundary device. The
    // second Start therefore finds the input, yet the redraw after it goes unreported.
    const Subscription loaded = InstallDevice<XrLoader>(std::make_shared<XrLoader>(XrLoader{{boundary}}));
    adapter.Start();
    boundary->Redraw({kZero, kRight}, {});
    EXPECT_EQ(Log.Count("GetInputSubsystem: Found Headset Input."), 1);
    EXPECT_EQ(Log.Count("Boundary was changed in headset."), 0);

    // Now the boundary is installed as well, so after another Start a redraw with three points is
    // reported, and only once.
    const Subscription installed = InstallDevice<IBoundary>(boundary);
    adapter.Start();
    boundary->Redraw({kZero, kRight, kForward}, {});
    EXPECT_EQ(Log.Count("GetPoints: Boundary was found with 3 points."), 1);
}

float Distance(const HandState& hand, HandJoint a, HandJoint b) {
    return glm::distance(hand[a].Position, hand[b].Position);
}

TEST(SimulatedHands, GesturesMoveTheFingertipsAndKeepTheBones) {
    using enum HandJoint;
    for (const HandSide side : {HandSide::Left, HandSide::Right}) {
        const HandState open = Devices::ShapeHand(side, {});
        // An open hand in the default posture has its thumb on the inner side: towards positive x
        // for the left hand, and away from it for the right.
        EXPECT_EQ(open[ThumbTip].Position.x > 0, side == HandSide::Left);
        for (const Gesture gesture : {Gesture::Open, Gesture::Pinch, Gesture::Fist}) {
            const HandState hand = Devices::ShapeHand(side, {{{1, 2, 3}, FromEuler({20, 70, 40})}, gesture});
            // Comparing two conditions checks both directions: a pinch must bring the tips
            // together, and an open hand or a fist must not.
            EXPECT_EQ(hand.IsPinching(Finger::Index), gesture == Gesture::Pinch);
            EXPECT_EQ(Distance(hand, ThumbTip, IndexTip) < 0.01f, gesture == Gesture::Pinch);
            EXPECT_EQ(Distance(hand, MiddleTip, Palm) < 0.03f, gesture == Gesture::Fist);
            // Only joints whose successor in the enum belongs to the same finger may be listed.
            // After a tip, the next number would lead to another finger.
            for (const HandJoint bone : {ThumbMetacarpal, ThumbDistal, IndexProximal, LittleMetacarpal, RingDistal}) {
                const auto next = static_cast<HandJoint>(static_cast<int>(bone) + 1);
                // The length comes from the open hand and the direction from the posed joint, so a
                // gesture may turn a bone but not stretch it.
                const Vec3 along = hand[bone].Rotation * kForward * Distance(open, bone, next);
                EXPECT_TRUE(Near(hand[next].Position, hand[bone].Position + along));
            }
        }
    }
}

TEST(SimulatedHands, RestInViewUntilTheMouseOrAScriptTakesThem) {
    const auto input = std::make_shared<Input>();
    const Subscription installed = InstallDevice<Input>(input);
    Scene scene;
    Camera& camera = CreateMainCamera(scene, {1, 1.7f, 2});
    // Turned away from the world's axes, so that the hands are found in view only if they follow
    // the camera.
    camera.GetNode().SetRotation(FromEuler({15, 130, 0}));
    Devices::SimulatedHands hands;
    for (const HandSide side : {HandSide::Left, HandSide::Right}) {
        for (const Pose& joint : hands.GetHand(side).Joints) {
            const Vec3 seen = camera.WorldToScreenPoint(joint.Position);
            // A positive z means in front of the camera. The two hands share the width of 1280
            // between them, divided at 640.
            EXPECT_TRUE(seen.x > 0 && seen.x < 1280 && seen.y > 0 && seen.y < 360 && seen.z > 0);
            EXPECT_EQ(seen.x < 640, side == HandSide::Left);
        }
    }

    input->MoveMouse({300, 500});
    // Pressed and released before the hands are read, and still the next read has to show the
    // pinch.
    input->Press(Key::MouseLeft);
    input->Release(Key::MouseLeft);
    const HandState right = hands.GetHand(HandSide::Right);
    EXPECT_TRUE(right.IsPinching(Finger::Index));
    EXPECT_FALSE(hands.GetHand(HandSide::Left).IsPinching(Finger::Index));
    const Vec3 pointedAt = right.Pointer.value().Position + right.Pointer->Rotation * kForward * 5.0f;
    // Both the fingertip and a point 5 units along the pointer must appear within one pixel of the
    // mouse. The fingertip alone would say nothing about the pointer's direction.
    for (const Vec3& point : {right[HandJoint::IndexTip].Position, pointedAt}) {
        EXPECT_LT(glm::distance(Vec2(camera.WorldToScreenPoint(point)), Vec2(300, 500)), 1);
    }

    hands.Drive(HandSide::Right, HandPosture{.Confidence = 0});
    EXPECT_FALSE(hands.GetHand(HandSide::Right).IsTracked());
    // An empty posture ends the script's hold, and the hand is tracked again without being given a
    // new pose.
    hands.Drive(HandSide::Right, std::nullopt);
    EXPECT_TRUE(hands.GetHand(HandSide::Right).IsHighConfidence());
}

}  // namespace
}  // namespace Kivra::Stage::SDK
