/*
 * Drives the operator's panel on a server and the debug panel on a headset through their visible
 * controls, then checks settings, texts and the log. With a server present, a change travels from
 * a panel through the network to the headsets, so the tests wait with Until. A headset that is
 * alone writes its settings directly and is checked at once. Both fixture names are aliases of
 * PanelsTest, so each test starts with no machines and an empty list of its own.
 */
#include "app/panels/debug_panel.h"
#include "app/panels/panels_fixture.h"
#include "demo/panels/demo_debug_manager.h"
#include "demo/panels/demo_server_ui_manager.h"
#include "demo/panels/hand_pointer.h"
#include "devices/simulated/tracking/simulated_boundary.h"
#include "devices/simulated/tracking/simulated_hands.h"
#include "engine/device/devices.h"
#include "engine/ui/builders.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::App {
namespace {

using namespace Engine;
using namespace Tavro::UI;
using Stage::SDK::AutoScaleMode;
using Tavro::Managers::DemoDebugManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum Machine::Role;

using OperatorPanel = PanelsTest;
using DebugPanel = PanelsTest;

/// How many of the address and the two ports are not locked.
int OpenInputs(const Machine& server) {
    int count = 0;
    // Adds each flag as 0 or 1, so the result runs from 0, all locked, to 3, all open.
    for (const auto& input : server["ServerPanel"].FindComponents<TextInput>()) count += input->IsInteractable;
    return count;
}

TEST_F(PanelsTest, EveryOfferedSettingHasARowThatCanBeReachedAndReadWhole) {
    for (const Machine::Role role : {Server, Headset}) {
        Machine& machine = Boot(role);
        std::vector<std::string> expected;
        for (const Member* field : machine.Consumer->Class().Fields()) {
            const bool isPlain = field->Holds<bool>() || field->Holds<float>() || field->Holds<std::int32_t>();
            // Booleans, floats and integers are expected on both panels. Vectors are expected only
            // on the server's, and enumerations only on the headset's.
            if (isPlain || (role == Server ? field->Holds<Vec3>() : field->Holds<EnumValue>())) {
                expected.push_back(field->Name());
            }
        }
        // Keeps the comparison below from passing on two empty or nearly empty lists.
        ASSERT_GT(expected.size(), 40u);

        Testing::Desk desk(machine.World);
        std::vector<std::string> labels;
        for (Node& row : machine["Settings/Viewport/Content"].Children()) {
            if (!row.IsActive()) continue;
            labels.push_back(row.FindComponent<CanvasText>()->Text);
            EXPECT_TRUE(ScrollTo(desk, row)) << row.Name();
            const Vec2 low = desk.PixelOf(row, {0, 0}), high = desk.PixelOf(row, {1, 1});
            // The row must lie wholly inside the 1280 by 720 screen and be more than 30 pixels
            // high.
            EXPECT_TRUE(low.x > 0 && low.y > 0 && high.x < 1280 && high.y < 720 && high.y - low.y > 30) << row.Name();
            for (const Ref<CanvasText>& text : row.FindComponents<CanvasText>()) {
                const float room = text->GetNode().GetComponent<UiRect>()->Area().Width();
                // Line widths are measured in multiples of the font size, so a width of 6 at size
                // 20 takes up 120 and must fit the room the text's own rectangle offers.
                EXPECT_LE(text->Layout(room).Lines()[0].Width * text->Style.FontSize, room) << text->Text;
            }
        }
        // Compares order as well as content: rows must appear in the order in which the class
        // lists its fields.
        EXPECT_EQ(labels, expected);
    }
    // All settings are expected within a single log entry, one per line with the type's name in
    // brackets, starting from the consumer's name.
    EXPECT_THAT(log.Lines(), testing::Contains(testing::AllOf(
                                 testing::StartsWith("SkeletonConsumer\nIgnoreIncomingSkeleton=False [Boolean]\n"),
                                 HasSubstr("\nModelLayer=0 [Int32]\n"), HasSubstr("\nControllerSize=0.01 [Single]\n"),
                                 HasSubstr("\nAutoScaleMode=Disabled [AutoScaleMode]\n"))));
    EXPECT_THAT(log.Failures(), IsEmpty());
}

TEST_F(OperatorPanel, AnEditReachesBothHeadsetsAndNotTheServer) {
    Machine& server = Boot(Server);
    Machine& one = Join();
    Machine& two = Join();
    // Two texts that must be refused come first: a fraction for a whole number, and a decimal
    // comma for a point. The valid edit is made last, so waiting for it gives the refused ones
    // time to show up if they had been sent after all.
    server.Edit("IntegerField_ModelLayer", "1.5");
    server.Edit("FloatField_JointSize", "0,5");
    server.Edit("FloatField_ControllerSize", "0.05");
    ASSERT_TRUE(Until([&] { return one.Consumer->ControllerSize == 0.05f && two.Consumer->ControllerSize == 0.05f; }));
    // The server passes the value on without applying it to its own consumer, while its input
    // keeps showing what was typed.
    EXPECT_EQ(server.Consumer->ControllerSize, 0.01f);
    EXPECT_EQ(server.TextOf("FloatField_ControllerSize/Input"), "0.05");

    EXPECT_EQ(one.Consumer->ModelLayer, 0);
    EXPECT_EQ(one.Consumer->JointSize, server.Consumer->JointSize);
    EXPECT_THAT(log.Failures(), ElementsAre("IntegerField::'1.5' is not a whole number [IntegerField_ModelLayer]",
                                            "FloatField::'0,5' is not a number [FloatField_JointSize]"));
}

TEST_F(OperatorPanel, HasARowForEachHeadsetWhileItIsConnected) {
    Machine& server = Boot(Server);
    const auto rows = [&] { return server.World.FindComponents<Tavro::Networking::ClientField>(); };
    Machine& one = Join();
    // Joins the second headset and keeps its id, because the first one is about to leave and the
    // remaining row must belong to this one.
    const std::string id = GetClientIdString(Join().Client->LocalUser());
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(server.TextOf("ClientCountText"), "2 connected");

    one.Client->StopClient();
    ASSERT_TRUE(Until([&] { return rows().size() == 1; }));
    EXPECT_EQ(server.TextOf("ConnectedClient_" + id + "/IdText"), id);
    std::vector<std::string> selected;
    // The row hands its client's id to the listener when it is clicked. The ids are kept as text
    // so that they compare directly with the string form above.
    rows()[0]->AddSelectionListener([&](std::uint64_t client) { selected.push_back(std::to_string(client)); });
    server.Click("ConnectedClient_" + id);
    EXPECT_THAT(selected, ElementsAre(id));

    // The server has been running since it booted, so this click stops it. The rows and the count
    // must then be gone without a wait for the headset.
    server.Click("ServerButton");
    EXPECT_THAT(rows(), IsEmpty());
    EXPECT_EQ(server.TextOf("ClientCountText"), "");
    EXPECT_THAT(log.Failures(), IsEmpty());
}

TEST_F(OperatorPanel, TakesAddressAndPortsOnlyWhileStoppedAndOnlyValidOnes) {
    Machine& server = Boot(Server);
    EXPECT_EQ(server.TextOf("ServerButton"), "Stop");
    EXPECT_EQ(OpenInputs(server), 0);
    // The input is locked while the server listens, so this edit must leave the port at its
    // default of 1511.
    server.Edit("ServerListenPortPanel", "7000");
    EXPECT_EQ(server.Transport->ListenPort, 1511);

    server.Click("ServerButton");
    EXPECT_EQ(server.TextOf("ServerButton"), "Start");
    server.Edit("ConnectionAddressPanel", "10.0.0.7");
    server.Edit("ConnectionPortPanel", "65535");
    server.Edit("ServerListenPortPanel", "7777");
    // Tries values just outside the range 1 to 65535 on both sides, plus letters, a sign, a blank
    // and a number too large for 32 bits. The log is cleared each time, so each text must cause
    // exactly one error of its own.
    for (const char* text : {"77a7", "0", "65536", "-1", " ", "99999999999"}) {
        log.Clear();
        server.Edit("ServerListenPortPanel", text);
        EXPECT_THAT(log.Lines(LogType::Error), ElementsAre(HasSubstr("is not a port"))) << text;
    }
    EXPECT_EQ(server.Transport->ConnectAddress, "10.0.0.7");
    EXPECT_EQ(server.Transport->ConnectPort, 65535);

    server.Click("ServerButton");
    EXPECT_EQ(server.TextOf("ServerButton"), "Stop");
    // The last valid port has survived all the refused texts, both in the input and in what the
    // restarted server listens on.
    EXPECT_EQ(server.TextOf("ServerListenPortPanel/Input"), "7777");
    EXPECT_EQ(server.TextOf("StatusText"), "Listening on port 7777.");
    EXPECT_EQ(OpenInputs(server), 0);
}

TEST_F(OperatorPanel, SaysThatAPortIsTakenAndStaysEditable) {
    Boot(Server);
    // Both servers start on the same default port, so the second fails once while booting and once
    // more on the click, which gives the two failures expected below.
    Machine& second = Boot(Server);
    second.Click("ServerButton");
    EXPECT_THAT(log.Failures(), ElementsAre(HasSubstr("1511"), HasSubstr("1511")));
    EXPECT_THAT(second.TextOf("StatusText"), HasSubstr("1511"));
    EXPECT_EQ(second.TextOf("ServerButton"), "Start");
    // A failed start must leave the address and both ports open, or the operator could not choose
    // another port.
    EXPECT_EQ(OpenInputs(second), 3);

    second.Edit("ServerListenPortPanel", "1600");
    second.Click("ServerButton");
    EXPECT_EQ(second.TextOf("ServerButton"), "Stop");
}

TEST_F(DebugPanel, InARoomAToggleTravelsThroughTheServerToBothHeadsets) {
    Machine& server = Boot(Server);
    Machine& one = Join();
    Machine& two = Join();
    one.Click("ToggleField_ShowModel");
    // Nothing has been stepped through Until yet, so the setting still has its old value: the
    // click sends a request and does not write locally.
    EXPECT_TRUE(one.Consumer->ShowModel) << "not before the server has passed it on";
    EXPECT_TRUE(Until([&] { return !one.Consumer->ShowModel && !two.Consumer->ShowModel; }));
    EXPECT_TRUE(server.Consumer->ShowModel);
}

TEST_F(DebugPanel, AloneItWritesAtOnceAndAnEnumerationStepsAndWraps) {
    Machine& headset = Boot(Headset);
    headset.Edit("FloatField_PredictionWeight", "0.25");
    headset.Edit("IntegerField_AutoScaleMaxSamples", "7");
    EXPECT_EQ(headset.Consumer->PredictionWeight, 0.25f);
    EXPECT_EQ(headset.Consumer->AutoScaleMaxSamples, 7);
    // The mode starts as Disabled and three clicks lead back to it, so the last of the steps or an
    // earlier one has to wrap round the end of the enumeration.
    for (const AutoScaleMode mode : {AutoScaleMode::NonUniform, AutoScaleMode::Uniform, AutoScaleMode::Disabled}) {
        headset.Click("EnumField_AutoScaleMode/Button");
        EXPECT_EQ(headset.Consumer->AutoScaleMode, mode);
        EXPECT_EQ(headset.TextOf("EnumField_AutoScaleMode/Button"), EnumName(mode));
    }

    const auto row = DemoDebugManager::Instance()->GetField<EnumField>("AutoScaleMode");
    // 9 is not a value of the enumeration. The click handler must throw before it changes
    // anything, so that both the row and the setting keep what they had.
    row->Value.Number = 9;
    EXPECT_THAT([&] { row->HandleButtonClicked(); },
                testing::ThrowsMessage<std::out_of_range>("enumfield value is missing from enum array: 9"));
    EXPECT_EQ(row->Value.Number, 9);
    EXPECT_EQ(headset.Consumer->AutoScaleMode, AutoScaleMode::Disabled);
    EXPECT_FALSE(DemoDebugManager::Instance()->GetField<ToggleField>("LineMaterial"));

    const auto toggle = DemoDebugManager::Instance()->GetField<ToggleField>("ShowModel");
    headset.Click("ToggleField_ShowModel");
    EXPECT_FALSE(headset.Consumer->ShowModel);
    EXPECT_EQ(toggle->TickBox->Tint, toggle->OffColor);
    // Changes the setting behind the row's back. The row itself still holds false from the click,
    // so setting it to false again reports Unchanged, and the true written here stays.
    headset.Consumer->ShowModel = true;
    EXPECT_EQ(toggle->SetValueDirect(false), ToggleField::OperationResult::Unchanged);
    EXPECT_TRUE(headset.Consumer->ShowModel) << "a direct set tells nobody";
}

TEST_F(DebugPanel, RowsThatNoSettingUsesShowTheirValuesToo) {
    Machine& headset = Boot(Headset);
    Node& vector = DemoDebugManager::Instance()->AddRow("Offset", Vec3(0.5f, -2, 3), nullptr);
    EXPECT_EQ(vector.Name(), "Vector3Field_Offset");
    EXPECT_EQ(headset.TextOf("Vector3Field_Offset/InputY"), "-2");
    EXPECT_FALSE(vector.GetComponent<Vector3Field>()->InputZ->IsInteractable);

    auto& boolean = vector.AddComponent<BooleanField>();
    boolean.Toggle = Ui::AddToggle(vector, "Toggle", "");
    IValueField& field = boolean;
    // The value is a variant and the field asks for a boolean, so an integer throws. The call
    // after it shows that the failed attempt leaves the field usable.
    EXPECT_THROW(field.Initialize("Flag", 1), std::bad_variant_access);
    field.Initialize("Flag", true);
    EXPECT_TRUE(boolean.Toggle->IsOn());
}

TEST_F(DebugPanel, TheConsoleHasWhatWasLoggedBeforeItWasFirstShown) {
    Machine& headset = Boot(Headset);
    // Logged while the console tab has not been opened yet, so the text can appear there only if
    // earlier lines are kept for it.
    Log::Warning("early");
    headset.Click("LogTab");
    EXPECT_FALSE(headset["Body/Settings"].IsActive());
    EXPECT_TRUE(Until([&] { return headset.TextOf("Content/Output").find("early") != std::string::npos; }));
    headset.Click("Close");
    EXPECT_FALSE(headset["DebugPanel"].IsActive());
}

TEST_F(DebugPanel, TheInformationFollowsItsSourcesAndSaysWhenOneIsMissing) {
    Machine& headset = Boot(Headset);
    headset.Click("InformationTab");
    // The texts are refreshed as frames run, so a step is needed after the tab opens and again
    // after each change of a source below.
    headset.World.Step();
    EXPECT_THAT(headset.TextOf("System/SystemInformationText"), testing::StartsWith("Platform: Linux\nDeviceType: "));
    EXPECT_THAT(headset.TextOf("Runtime/Text"), HasSubstr("\nProcessArchitecture: "));
    // No server was booted in this test, so the client goes on looking for one.
    EXPECT_EQ(headset.TextOf("ClientInformationText"), "ManagerState: LookingForServer");
    EXPECT_EQ(headset.TextOf("First anchor/Text"), "anchor service is missing");
    EXPECT_THAT(headset.TextOf("Boundary/SystemInformationText"), testing::EndsWith(".Boundary: NULL"));

    const auto boundary = std::make_shared<Devices::SimulatedBoundary>();
    const Subscription installed = InstallDevice<IBoundary>(boundary);
    // The outer boundary gets two corners, from (0, 0, 0) to (2.5, 0, 4), which gives the
    // dimensions 2.5, 0, 4 and a count of 2. The play area gets none and must read as zeros.
    boundary->Redraw({{0, 0, 0}, {2.5f, 0, 4}}, {});
    auto& anchors = headset.World.CreateNode("Anchors").AddComponent<Stage::SDK::AnchorService>();
    anchors.AnchorVisualization = headset.World.CreateBlueprint("Anchor");
    anchors.Create("first", "", {1, 0.5f, -2}, kNoRotation, false);
    // Takes one source away while the panel is showing it; the text must then say so instead of
    // using the destroyed client.
    headset.Client->DestroyImmediate();
    headset.Consumer->SetCharacter("Invisible (Tavro)");
    headset.World.Step();
    EXPECT_EQ(headset.TextOf("ClientInformationText"), "client manager is missing from scene!");
    EXPECT_EQ(headset.TextOf("First anchor/Text"), "1, 0.5, -2");
    EXPECT_EQ(
        headset.TextOf("Boundary/SystemInformationText"),
        "Guardian Boundary Information\nConfigured: True\nVisible: False\n"
        "OuterBoundary\n  Dimensions: 2.5, 0, 4\n  PointCount: 2\nPlayArea\n  Dimensions: 0, 0, 0\n  PointCount: 0\n"
        "OUTER BOUNDARY POINTS\n[0]: 0, 0, 0\n[1]: 2.5, 0, 4");
    EXPECT_EQ(headset.TextOf("SkeletonInformationText"), "Invisible (Tavro)");
    // Choosing the invisible character switches the skeleton drawing on, and moving on to another
    // character must switch it off again.
    EXPECT_TRUE(headset.Consumer->ShowSkeletonGizmo);

    headset.Consumer->NextCharacter(1);
    headset.World.Step();
    EXPECT_FALSE(headset.Consumer->ShowSkeletonGizmo);
    EXPECT_THAT(log.Failures(), IsEmpty());
}

TEST_F(DebugPanel, APinchClicksWhereAHandPointsAndTheMenuHidesWithItsHand) {
    const auto hands = std::make_shared<Devices::SimulatedHands>();
    const Subscription installed = InstallDevice<IHandTracking>(hands);
    Machine& headset = Boot(Headset);
    Scene& scene = headset.World;
    Ref<HandsManager> manager;
    scene.Load([&] {
        auto& left = scene.CreateNode("Left").AddComponent<TrackedHand>();
        left.Side = HandSide::Left;
        // The side is left at its default here, which has to be the right one, as the postures
        // below are driven for that side.
        auto& right = scene.CreateNode("Right").AddComponent<TrackedHand>();
        manager = scene.CreateNode("Hands").AddComponent<HandsManager>();
        manager->LeftHand = left;
        manager->RightHand = right;
        Ui::AddWorldCanvas(left.GetNode().CreateChild("HandMenu"), "HandUICanvas", {10, 10});
        AddHandPointer(scene);
    });
    scene.Step();
    const Ref<RayInputModule> ray = scene.FindComponent<RayInputModule>();
    // With both hands present, the ray belongs to the right one.
    EXPECT_TRUE(ray->RayNode == manager->RightHand->PointerPose());
    EXPECT_TRUE(headset["HandUICanvas"].IsActive());

    // The hand is moved so that its ray, wherever on the hand that starts, meets the row from half a metre.
    Node& row = headset["ToggleField_ShowModel/Label"];
    // Lays the canvas out now, so that the row's position and pose are up to date when they are
    // read below.
    Canvas::Holding(row)->Arrange();
    Devices::HandPosture posture{.Wrist = row.GetPose()};
    const auto hold = [&](Devices::Gesture gesture) {
        posture.Gesture = gesture;
        hands->Drive(HandSide::Right, posture);
        scene.Step();
    };
    // One frame has to pass with the hand in its first pose, because only then does the ray have a
    // position and direction to measure the correction from.
    hold(Devices::Gesture::Open);
    // Shifts the wrist by the gap between where the ray starts and where it should start. With the
    // row at z = 2 and the ray at z = 1.9 pointing along z, the shift is 2 - 0.5 - 1.9 = -0.4,
    // which puts the ray at 1.5. The rotation stays the same, so the direction does too.
    posture.Wrist.Position += row.Position() - 0.5f * ray->RayNode->Forward() - ray->RayNode->Position();
    // The first open frame brings the hand to its new place, the pinch presses and the last open
    // frame releases, which together make one click on the toggle.
    for (const auto gesture : {Devices::Gesture::Open, Devices::Gesture::Pinch, Devices::Gesture::Open}) hold(gesture);
    EXPECT_FALSE(headset.Consumer->ShowModel);

    // Losing the right hand passes the ray to the left one. Once that is gone as well, no hand is
    // left to point or to carry the menu.
    manager->RightHand->SetEnabled(false);
    scene.Step();
    EXPECT_TRUE(ray->RayNode == manager->LeftHand->PointerPose());
    manager->LeftHand->SetEnabled(false);
    scene.Step();
    // Holds only if both are gone: the ray has no node and the menu is hidden.
    EXPECT_FALSE(ray->RayNode || headset["HandUICanvas"].IsActive());
    EXPECT_THAT(log.Failures(), IsEmpty());
}

}  // namespace
}  // namespace Kivra::App
