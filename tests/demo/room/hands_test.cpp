/*
 * Checks hand interaction from tracking input to what the room shows: grabbing, proximity,
 * selection buttons and helpers that follow a hand. A scripted device supplies the pose, and each
 * scene step carries it through the tracked hand and its skeleton to the grab and the components
 * under test. HandsTest owns that chain, and several cases record events as characters in one
 * string, so that order and number are compared together. The device must be installed before the
 * scene runs.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "demo/room/hands/hand_grabbable.h"
#include "demo/room/hands/hand_proximity_event.h"
#include "demo/room/menus/menu_parts.h"
#include "demo/room/scene_names.h"
#include "demo/room/testing/test_components.h"
#include "demo/room/world/scene_components.h"
#include "devices/simulated/tracking/simulated_hands.h"
#include "engine/device/devices.h"
#include "engine/hands/hands_manager.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "support/engine/log_capture.h"

namespace Kivra::Tavro {
namespace {

using namespace Components;
using namespace Engine;
using Devices::Gesture;
using testing::ElementsAre;
using testing::IsEmpty;

/// A hand whose fist and pinch can overlap, which a simulated one's cannot.
struct ScriptedHand : IHandTracking {
    // The posture shapes the whole hand first and the index pinch is then overwritten, so a fist
    // can be combined with a pinch or go without one.
    HandState GetHand(HandSide side) override {
        HandState hand = Devices::ShapeHand(side, Posture);
        hand.Pinches.set(static_cast<std::size_t>(Finger::Index), IsPinching);
        return hand;
    }

    Devices::HandPosture Posture;
    bool IsPinching = false;
};

// Members are built in the order written: the device is installed before the scene exists, and the
// scene precedes the references taken from it. The string outlives the scene whose listeners
// append to it.
struct HandsTest : testing::Test {
    HandsTest() {
        for (const char* layer : Layers::kAll) scene.DefineLayer(layer);
        grab.TipRadius = 0.012f;
        grab.PalmRadius = 0.03f;
        grab.OnGrabCaptured.AddListener([this](const auto&) { heard += '+'; });
        grab.OnGrabReleased.AddListener([this](const auto&) { heard += '-'; });
        // Initialize needs bones and throws without them, so it is tied to their creation instead
        // of being called here.
        skeleton.BonesCreated.Add([this] { grab.Initialize(); });
    }

    // Any failure logged during a case fails it, even when its own expectations hold.
    void TearDown() override { EXPECT_THAT(log.Failures(), IsEmpty()); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Step(kFixedStep);
    }

    Node& AddTrigger(Node& node, float radius) {
        auto& sphere = node.AddComponent<SphereCollider>();
        sphere.IsTrigger = true;
        sphere.Radius = radius;
        return node;
    }

    Kivra::Testing::LogCapture log;
    std::shared_ptr<ScriptedHand> device = std::make_shared<ScriptedHand>();
    Subscription installed = InstallDevice<IHandTracking>(device);
    std::string heard;
    Scene scene;
    Node& hand = scene.CreateNode("Hand").AddComponent<TrackedHand>().GetNode();
    HandSkeleton& skeleton = hand.AddComponent<HandSkeleton>();
    HandGrab& grab = hand.AddComponent<HandGrab>();
};

TEST_F(HandsTest, APinchAndAFistAreOneGrabWhichEndsWithTheConfidence) {
    EXPECT_THROW(grab.Initialize(), NullReferenceError) << "There are no bones yet.";
    // The rows run on one hand, each starting from the state the row before left. With low
    // confidence a pinch or fist starts nothing, yet opening the hand in row 2 is heard as a
    // release without an earlier capture. In rows 3 to 5 a pinch passes into a fist through an
    // overlap and stays one grab. The last row ends a grab by confidence alone, with the pinch
    // still held.
    const std::tuple<bool, bool, float, std::string> script[] = {
        // Pinch, fist, confidence, and what is heard.
        {true, false, 0.2f, ""}, {false, true, 0.2f, ""}, {false, false, 0.2f, "-"}, {true, false, 1, "+"},
        {true, true, 1, ""},     {false, true, 1, ""},    {false, false, 1, "-"},    {false, true, 1, "+"},
        {true, true, 1, ""},     {true, false, 1, ""},    {true, false, 0.2f, "-"},
    };
    int row = 0;
    for (const auto& [isPinching, isFist, confidence, expected] : script) {
        device->IsPinching = isPinching;
        device->Posture = {.Gesture = isFist ? Gesture::Fist : Gesture::Open, .Confidence = confidence};
        Step(3);
        // Taking the string and emptying it in one go keeps the events of one row out of the next.
        EXPECT_EQ(std::exchange(heard, ""), expected) << "Row " << row;
        ++row;
    }
    EXPECT_FALSE(grab.IsGrabbing());
    EXPECT_TRUE(scene.Find("Wrist/HandRightPalm/PalmProximity_R"));
}

TEST_F(HandsTest, AGrabbedThingKeepsItsOffsetAndFallsOnlyWhenLetGo) {
    Node& thing = scene.CreateNode("Thing", kForward);
    auto& body = thing.AddComponent<RigidBody>();
    thing.AddComponent<SphereCollider>().Radius = 0.1f;
    auto& grabbable = thing.AddComponent<HandGrabbable>();
    device->IsPinching = true;
    Step();
    // The body falls freely during the step above, so it is put back before its offset from the
    // hand is taken.
    thing.SetPosition(kForward);
    grabbable.PerformGrab(skeleton);

    // The thing was one unit ahead of the hand. A quarter turn about the vertical carries that
    // offset from forward to right, so it must arrive at up plus right.
    device->Posture.Wrist = {kUp, AngleAxis(90, kUp)};
    Step(20);
    EXPECT_LT(glm::distance(thing.Position(), kUp + kRight), 1e-4f);
    EXPECT_FALSE(body.UseGravity);

    device->IsPinching = false;
    Step(20);
    EXPECT_FALSE(grabbable.IsGrabbed());
    // From height 1 it has to drop below 0.5, so gravity is acting again after the release.
    EXPECT_LT(thing.Position().y, 0.5f);
}

TEST_F(HandsTest, ATouchIsAPulseAndTheRealExitIsHeardAgain) {
    Node& cube = AddTrigger(CreatePrimitive(scene, Primitive::Cube), 0.5f);
    cube.SetPosition(kUp * 5.0f);
    auto& proximity = cube.AddComponent<HandProximityEvent>();
    cube.AddComponent<Testing::InteractiveCubeTest>();
    proximity.OnProximityEnter.AddListener([this](const auto&) { heard += '>'; });
    proximity.OnProximityExit.AddListener([this](const auto&) { heard += '<'; });
    proximity.OnProximityExitAll.AddListener([this] { heard += '.'; });
    const auto color = [&] { return cube.GetComponent<Renderer>()->SharedMaterial()->GetColor(); };

    // Lacks the tag, so its overlap with the cube must not be heard; a second '>' would give it
    // away.
    AddTrigger(scene.CreateNode("Not a hand", cube.Position()), 0.1f);
    Node& finger = AddTrigger(scene.CreateNode("Finger", cube.Position()), 0.1f);
    finger.SetTag(Tags::kHandProximity);
    Step();
    EXPECT_EQ(heard, ">");
    EXPECT_EQ(color(), kYellow);
    Step(3);
    // The finger has not moved: the exit comes by itself soon after the enter. When the finger
    // really leaves, the exit is raised once more, so one enter can be followed by two exits.
    EXPECT_EQ(heard, "><.");
    EXPECT_EQ(color(), kWhite);
    finger.SetPosition(kZero);
    Step(3);
    EXPECT_EQ(heard, "><.<.");
}

TEST_F(HandsTest, ASelectionButtonFollowsAFingertipFromProximityToAction) {
    AddTrigger(hand.CreateChild("Tool"), 0.01f).AddComponent<InteractableTool>();
    Node& node = AddTrigger(scene.CreateNode("Button", kForward), 0.2f);
    auto& source = node.AddComponent<Interactable>();
    node.AddComponent<UI::SelectionButton>([&](auto& button) { button.Source = source; });
    Step();
    log.Clear();
    // The fingertip approaches the button at z = 1, touches it, pinches, lets go and withdraws.
    // Six poses give seven lines because the end of the action also logs the tool state.
    for (const auto& [z, isPinching] :
         {std::pair{0.9f, false}, {1, false}, {1, true}, {1, false}, {0.9f, false}, {0, false}}) {
        device->Posture.Wrist.Position.z = z;
        device->IsPinching = isPinching;
        Step(3);
    }
    const auto line = [](const std::string& text) { return "SelectionButton::" + text + " [Button]"; };
    EXPECT_THAT(log.Lines(), ElementsAre(line("Proximity"), line("Contact"), line("Action"), line("Contact"),
                                         line("TOOL-STATE-UP"), line("Proximity"), line("Default")));
}

TEST_F(HandsTest, WhatFollowsAHandWaitsForItAndIgnoresAPoseThatIsNotFinite) {
    device->Posture = {.Wrist = {kUp}, .Confidence = 0};
    hand.AddComponent<Utilities::UpdateSkeletonLayer>().LayerName = Layers::kHands;
    Node& wrist = scene.CreateNode("Follower", kOne).AddComponent<TrackViveHand>().GetNode();
    auto& manager = scene.CreateNode("Manager").AddComponent<HandsManager>();
    // One hand stands in for both sides, which is why the display lists the same grab twice.
    manager.LeftHand = manager.RightHand = hand.GetComponent<TrackedHand>();
    Node& display = scene.CreateNode("Display");
    auto& text = display.AddComponent<PlainText>();
    display.AddComponent<Testing::GrabTest>().GrabDisplay =
        display.AddComponent<Kivra::UI::Textual::TextOutputComponent>();
    Step(2);
    // Without confidence the follower sits at the origin instead of keeping its starting point,
    // and the layer is not applied yet.
    EXPECT_EQ(wrist.Position(), kZero);
    EXPECT_EQ(hand.Layer(), 0);

    device->Posture.Confidence = 1;
    device->IsPinching = true;
    Step();
    EXPECT_EQ(wrist.Position(), kUp);
    EXPECT_EQ(scene.LayerName(skeleton.Bones().back().Transform->Layer()), Layers::kHands);
    // The layer component removes itself once the bones exist and have their layer.
    EXPECT_FALSE(hand.GetComponent<Utilities::UpdateSkeletonLayer>());
    EXPECT_EQ(text.Text, "LeftHand: Grabbing=True\nRightHand: Grabbing=True");

    wrist.DestroyImmediate();
    // A single NaN coordinate discards the pose: the hand stays where it last was, and the grab
    // ends although the pinch is still held.
    device->Posture.Wrist.Position.x = NAN;
    Step();
    EXPECT_EQ(hand.Position(), kUp);
    EXPECT_FALSE(grab.IsGrabbing());
}

}  // namespace
}  // namespace Kivra::Tavro
