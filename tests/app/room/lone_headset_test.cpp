// The headset's scene without a server.

#include <gmock/gmock.h>

#include "app/room/peer.h"
#include "demo/room/menus/menu_managers.h"
#include "engine/render/planar_mirror.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/pointer/ray_input_module.h"
#include "scene_services/anchors/anchor_service.h"
#include "support/engine/log_capture.h"
#include "support/ui/desk.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using namespace Tavro::Managers;
using Devices::Gesture;
using testing::IsEmpty;

// Every test here also passes only if the log holds no failure and no warning at its end, so an
// unexpected warning anywhere in the scene breaks it.
struct LoneHeadsetTest : testing::Test {
    // Three frames let the scene finish starting, since parts such as the mirror are switched on
    // only in the second one.
    void SetUp() override { headset.Step(3); }

    void TearDown() override {
        EXPECT_THAT(log.Failures(), IsEmpty());
        EXPECT_THAT(log.Lines(LogType::Warning), IsEmpty());
    }

    /// Aims a ray along the right hand's pointer, as the scene's hand pointer does.
    void AddRay() {
        headset.World.CreateNode("Ray").AddComponent<RayInputModule>().RayNode =
            headset.NodeNamed("RightHand/PointerPose");
    }

    // Comes before the headset so that what is logged while its scene is built is captured too.
    Kivra::Testing::LogCapture log;
    Peer headset;
};

TEST_F(LoneHeadsetTest, OnlyTheInvisibleCharacterShowsItsSkeleton) {
    // An open hand at the figure is enough to choose the character. No grab is needed.
    headset.Reach(headset.FigureOf("Invisible"));
    EXPECT_EQ(headset.Avatar(), "Invisible (Tavro)");
    EXPECT_TRUE(headset.Consumer->ShowSkeletonGizmo);
    headset.Reach(headset.FigureOf("Milo"));
    EXPECT_EQ(headset.Avatar(), "Milo (Tavro)");
    EXPECT_FALSE(headset.Consumer->ShowSkeletonGizmo);
}

TEST_F(LoneHeadsetTest, AFistCarriesAStandWhichGoesHomeWhenTheHandIsLostOrDestroyed) {
    const Node& stand = headset.StandOf("Milo").GetNode();
    // The order matters: the second loss destroys the right hand for good, so no round could carry
    // a stand after it. The first only hides the hand, and the next Reach brings it back.
    const std::function<void()> losses[] = {
        [&] { headset.Hands->Drive(HandSide::Right, Devices::HandPosture{.Confidence = 0}); },
        [&] { headset.NodeNamed("RightHand").Destroy(); },
    };
    for (const auto& lose : losses) {
        const Vec3 figure = headset.FigureOf("Milo");
        headset.Reach(figure);
        // The fist closes where the hand already is, and only then moves. The stand follows by the
        // same one unit, which gives its local z of -1.
        headset.Reach(figure, Gesture::Fist);
        headset.Reach(figure - kForward, Gesture::Fist);
        EXPECT_NEAR(stand.LocalPosition().z, -1, 1e-3);
        lose();
        headset.Step(4);
        EXPECT_EQ(stand.LocalPosition(), kZero);
    }
}

TEST_F(LoneHeadsetTest, OneClickOfTheMouseIsOneClickThoughTheHandPinchesToo) {
    AddRay();
    // Peer::Step installs the hands for its own frames only. The desk works on the world directly,
    // so they have to stay installed for the whole test.
    const Subscription worn = headset.Wear();
    Kivra::Testing::Desk desk(headset.World);
    desk.Click(headset.NodeNamed("HandsToggle"));
    // Pressing the mouse also makes the simulated right hand pinch. If that counted as a second
    // click, the toggle would be back where it began and the renderer enabled.
    EXPECT_FALSE(headset.NodeNamed("LeftHand").FindComponent<SkinnedMeshRenderer>()->IsEnabled());
    EXPECT_TRUE(headset.NodeNamed("HandsToggle/Off").IsActive());

    // Down and up within one slow frame.
    desk.Devices().Press(Key::MouseLeft);
    desk.Release();
    desk.Step();
    EXPECT_TRUE(headset.NodeNamed("LeftHand").FindComponent<SkinnedMeshRenderer>()->IsEnabled());

    desk.Click(headset.NodeNamed("CalibrationToggle"));
    EXPECT_TRUE(headset.NodeNamed("CalibrationToggle/On").IsActive());
    // Made only now, long after the scene has started, so the button has to cope with a panel that
    // was not there before.
    Node& debugPanel = headset.World.CreateNode("DebugPanel");
    desk.Click(headset.NodeNamed("DebugButton"));
    EXPECT_FALSE(debugPanel.IsActive());
}

TEST_F(LoneHeadsetTest, APinchClicksWhatTheHandPointsAt) {
    AddRay();
    // The toggle's place is known only after the canvas has been laid out, and the next line
    // depends on it.
    headset.NodeNamed("HandUICanvas").GetComponent<Canvas>()->Arrange();
    // The fingertips stop 0.2 in front of the toggle, so it is the ray and not a touch that
    // reaches it.
    const Vec3 before = headset.NodeNamed("GuardiansToggle").TransformPoint({0, -18, 0}) - kForward * 0.2f;
    // The final open hand ends the pinch, as letting go of a button completes a click.
    for (const Gesture gesture : {Gesture::Open, Gesture::Pinch, Gesture::Open}) headset.Reach(before, gesture);
    EXPECT_TRUE(headset.The<DemoGuardianManager>().IsVisible);
}

TEST_F(LoneHeadsetTest, TheWorldGoesToTheFirstAnchorAndStaysWhenThatIsGone) {
    auto& anchors = headset.World.CreateNode("Anchors").AddComponent<Stage::SDK::AnchorService>();
    anchors.AnchorVisualization = headset.World.CreateBlueprint("Anchor");
    anchors.Create("first", "", {1, 0, 2}, AngleAxis(90, kUp), false);
    // Both anchors exist before a frame is stepped, so the world has a choice between them and has
    // to take the first.
    anchors.Create("second", "", {5, 0, 5}, kNoRotation, false);
    headset.Step(2);
    anchors.Clear();
    headset.Step(2);
    // Clear has removed both anchors by now, and the root keeps the pose it took. The 90 degrees
    // about the up axis turn its forward direction to the right.
    EXPECT_TRUE(NearlyEqual(headset.NodeNamed("WorldRoot").Position(), {1, 0, 2}));
    EXPECT_LT(Angle(headset.NodeNamed("WorldRoot").Forward(), kRight), 0.1f);
}

TEST_F(LoneHeadsetTest, TheMirrorComesWithTheSecondFrameAndTheBonesReachTheirLayerWhenTheyExist) {
    // A new peer, because the fixture's headset has already gone through its first three frames.
    Peer late;
    // Untracked from the beginning, so the left hand's model is still hidden after five frames.
    // The layers can then be checked in the very frame after the hand appears.
    late.Hands->Drive(HandSide::Left, Devices::HandPosture{.Confidence = 0});
    late.Step();
    EXPECT_FALSE(late.The<PlanarMirror>().IsEnabled());
    late.Step();
    EXPECT_TRUE(late.The<PlanarMirror>().IsEnabled());

    late.Step(3);
    EXPECT_FALSE(late.NodeNamed("LeftHand/Model").IsActive());
    late.Hands->Drive(HandSide::Left, std::nullopt);
    late.Step();
    EXPECT_EQ(late.World.LayerName(late.NodeNamed("LeftHand/Bones/Wrist").Layer()), "Hands");
    EXPECT_EQ(late.World.LayerName(late.NodeNamed("TipProximity_L").Layer()), "Grab");
}

TEST_F(LoneHeadsetTest, AnyOfItsMainPartsMayBeMissingFromTheFirstFrameOn) {
    for (const char* name :
         {"Main Camera", "SkeletonConsumer", "WorldRoot", "Hands", "HandMenu", "Managers", "Mirror"}) {
        Peer peer;
        // Removed before the first step, so the other parts have to start without it. The check
        // itself is in TearDown, which finds whatever they logged as a failure or warning.
        peer.NodeNamed(name).DestroyImmediate();
        peer.Step(4);
    }
}

}  // namespace
}  // namespace Kivra::App
