#include <gmock/gmock.h>

#include <cmath>

#include "characters/consumer/skeleton_consumer.h"
#include "demo/room/menus/menu_managers.h"
#include "demo/room/networking/demo_client_manager.h"
#include "demo/room/networking/serialize_binary_data.h"
#include "demo/room/scene_names.h"
#include "demo/room/shelf/character_selection_stand.h"
#include "demo/room/shelf/demo_selection_manager.h"
#include "demo/room/world/scene_components.h"
#include "devices/simulated/tracking/simulated_boundary.h"
#include "engine/device/devices.h"
#include "engine/device/fixed_device_information.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "support/engine/log_capture.h"

namespace Kivra::Tavro {
namespace {

using namespace Engine;
using namespace Managers;
using namespace Utilities::SerializeBinaryData;
using Bytes = std::vector<std::uint8_t>;
using Components::CharacterSelectionStand;
using Stage::SDK::KivraCharacter;

TEST(FieldValueTest, TravelsAsATagAndALittleEndianImage) {
    // The first byte names the type and the rest is the value, lowest byte first: -2 is
    // 0xFFFFFFFE, 1.0f is 0x3F800000 and 258 is 0x0102. An enumeration comes back as a plain
    // integer, since its type is not part of the bytes.
    const std::tuple<Value, Bytes, Value> cases[] = {
        {true, {1, 1}, true},
        {-2, {2, 0xFE, 0xFF, 0xFF, 0xFF}, -2},
        {1.0f, {3, 0, 0, 0x80, 0x3F}, 1.0f},
        {EnumValue{&EnumInfoOf<Ease>(), 258}, {4, 2, 1, 0, 0}, 258},
    };
    for (const auto& [value, bytes, decoded] : cases) {
        EXPECT_EQ(ObjectToByteArray(value), bytes);
        EXPECT_TRUE(ByteArrayToObject(bytes).value().Value == decoded);
    }
    // A double has no tag of its own and is refused, not narrowed to float.
    EXPECT_THROW(ObjectToByteArray(1.0), std::invalid_argument);
    // Bad input gives an empty result, not an exception: no bytes, a missing or short value, a
    // boolean other than 0 or 1, surplus bytes, and an unknown tag.
    for (const Bytes& bytes : {Bytes{}, {1}, {1, 2}, {2, 1}, {1, 1, 0, 0, 0}, {5, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}}) {
        EXPECT_FALSE(ByteArrayToObject(bytes)) << testing::PrintToString(bytes);
    }
}

struct PartsTest : testing::Test {
    Kivra::Testing::LogCapture log;
    Scene scene;
};

TEST_F(PartsTest, TheShelfTakesAsManyCharactersAsItHasActiveStands) {
    scene.DefineLayer(Layers::kVisuals);
    auto& consumer = scene.CreateNode("Consumer").AddComponent<Stage::SDK::SkeletonConsumer>();
    for (const char* name : {"Robot (Tavro)", "Invisible (Tavro)", "Third (Tavro)"}) {
        Node& blueprint = scene.CreateBlueprint(name);
        blueprint.CreateChild("Skin").AddComponent<SkinnedMeshRenderer>();
        consumer.CharacterBlueprints.emplace_back(blueprint.AddComponent<KivraCharacter>());
    }
    std::vector<Ref<CharacterSelectionStand>> stands;
    // Two of three stands are active, so three characters are one too many. The first goes to
    // stand 0 and the second to stand 2; the third is left over and reported.
    for (const bool isActive : {true, false, true}) {
        Node& node = scene.CreateNode("Pivot").CreateChild("Stand");
        node.AddComponent<Components::HandProximityEvent>();
        stands.emplace_back(node.AddComponent<CharacterSelectionStand>())->CharacterRoot = node.CreateChild("Root");
        node.SetActive(isActive);
    }
    Node& lowPoly = scene.CreateBlueprint("Robot_LowPoly");
    lowPoly.CreateChild("Few triangles");
    // The list of simple figures is supplied while the manager is being added. The checks follow
    // without a step, so the shelf is already filled when AddComponent returns.
    scene.CreateNode("Manager").AddComponent<DemoSelectionManager>(
        [&](auto& manager) { manager.LowpolyCharacters = {lowPoly}; });

    EXPECT_EQ(log.Count("more characters than there are available stands"), 1);
    // The path shows two effects at once: stand and pivot are renamed after their character, and
    // the robot's figure is built from the simple blueprint.
    const auto part = scene.Find("StandPivot_Robot (Tavro)/Stand_Robot (Tavro)/Root/Robot (Tavro)/Few triangles");
    EXPECT_EQ(scene.LayerName(part->Layer()), Layers::kVisuals);
    EXPECT_FALSE(stands[1]->HasCharacter());
    Node& invisible = *stands[2]->Character;
    // What stands on the shelf is a display figure without the character component. The invisible
    // one gets a faint black material so that it can be seen.
    EXPECT_FALSE(invisible.GetComponent<KivraCharacter>());
    EXPECT_EQ(invisible.FindComponent<Renderer>()->SharedMaterial()->GetColor(), kBlack.WithAlpha(0.1f));
    EXPECT_EQ(Material::Default()->GetColor().a, 1) << "The blueprint's material is not the figure's.";
    // This stand already holds the robot, and the attempt to give it another figure throws.
    EXPECT_THROW(stands[0]->SetCharacter(invisible), Components::OperationCanceledError);

    consumer.ShowSkeletonGizmo = true;
    Utilities::ChangeCharacterLocally::Perform("Nobody");
    // An unknown name is logged and changes nothing, so the gizmo setting made just before
    // survives.
    EXPECT_EQ(log.Count("failed to set character: Nobody"), 1);
    EXPECT_TRUE(consumer.ShowSkeletonGizmo);
}

TEST_F(PartsTest, TheProgressBarCutsItsPercentage) {
    Node& node = scene.CreateNode("Bar");
    auto& bar = node.AddComponent<UI::ProgressBar>([&](auto& made) {
        made.ProgressBarRect = node.AddComponent<UiRect>();
        made.ProgressText = node.AddComponent<PlainText>();
    });
    EXPECT_EQ(node.LocalScale().x, 0);
    // NaN counts as zero. As a float, 0.42 lies slightly below 0.42, about 41.9999987 percent, and
    // is cut to 41. The product needs double precision for that, because a float product would
    // round to exactly 42.
    for (const auto& [progress, text] : {std::pair{NAN, "A0%"}, {1, "A100%"}, {0.42f, "A41%"}, {0.427f, "A42%"}}) {
        bar.SetProgress(progress, "A");
        EXPECT_EQ(bar.ProgressText->Text, text);
    }
    // The cut affects the text alone; the bar keeps the full fraction.
    EXPECT_EQ(node.LocalScale().x, 0.427f);
}

TEST_F(PartsTest, HandsThatStartHiddenTakeThePanelAndEveryRendererWithThem) {
    Node& hand = scene.CreateNode("Hand");
    auto& skin = hand.CreateChild("Skin").AddComponent<SkinnedMeshRenderer>();
    Node& node = scene.CreateNode("Menu");
    node.AddComponent<Touch::CapturePointerClick>();
    auto& manager = node.AddComponent<DemoHandsManager>();
    manager.AppHandsPanel = node.AddComponent<UI::ActivationButtonPanel>().SetActivationState(true);
    // The manager's fields are set after it was added, so they have to be in place before the
    // first step, when it applies them.
    manager.HandRenderers = {hand.AddComponent<TimedStart>()};
    manager.HandsVisible = false;
    scene.Step();
    EXPECT_FALSE(manager.HandsVisible || manager.AppHandsPanel->IsActive);
    // Hiding reaches both the listed component and the renderer on a child of its node.
    EXPECT_FALSE(skin.IsEnabled() || manager.HandRenderers[0]->IsEnabled());
}

TEST_F(PartsTest, OnlyKnownHeadsetsChangeTheAntiAliasing) {
    auto& manager = scene.CreateNode("Manager").AddComponent<DemoClientManager>();
    for (const auto& [model, samples] : {std::pair{"Quest 2", 4}, {"Quest", 2}, {"Quest 3", 8}}) {
        const Subscription device = InstallDevice<IDeviceInformation>(
            std::make_shared<FixedDeviceInformation>(DeviceDescription{.Model = model}));
        // Reset to 8 on each round, so the third model's result shows that the setting was left
        // alone and not carried over from the round before.
        scene.Use<RenderSystem>().Multisampling = 8;
        manager.SetQualitySettings();
        EXPECT_EQ(scene.Use<RenderSystem>().Multisampling, samples) << model;
    }
}

TEST_F(PartsTest, AFigureHoversAndFacesTheCameraUpright) {
    // The camera stands to the right and far above. The figure must turn towards it without
    // tilting, so its forward direction is plain right.
    Camera& camera = CreateMainCamera(scene, {5, 9, 0});
    Node& figure = scene.CreateNode("Figure");
    figure.AddComponent<Utilities::LookAtPlayer>();
    auto& hover = figure.AddComponent<Utilities::Hover>();
    hover.AnimationTime = 1;
    hover.Offset = kUp;
    // A step of no duration lets the components start at time zero, so the heights below count
    // from there.
    scene.Step(0);
    // Half-second steps with an animation time of 1: the figure rises for one second to the full
    // offset, sinks for the next, and then begins again.
    for (const float height : {0.5f, 1.0f, 0.5f, 0.0f, 0.5f}) {
        scene.Step(0.5);
        EXPECT_NEAR(figure.Position().y, height, 1e-4);
    }
    EXPECT_LT(Angle(figure.Forward(), kRight), 0.1f);

    int pictures = 0;
    camera.GetNode().AddComponent<OnRenderEvent>().OnPostRenderEvent.Add([&](auto&) { ++pictures; });
    camera.PostRender.Raise();
    EXPECT_EQ(pictures, 1);
}

TEST_F(PartsTest, TheOuterBoundaryIsMarkedCornerByCorner) {
    const auto boundary = std::make_shared<Devices::SimulatedBoundary>();
    const Subscription installed = InstallDevice<IBoundary>(boundary);
    scene.CreateNode("Guardians").AddComponent<ShowGuardians>();
    scene.Step();
    std::vector<Vec3> marks;
    for (const auto& cube : scene.FindComponents<Renderer>()) marks.push_back(cube->GetNode().Position());
    // Guards the comparison below, which two empty lists would also satisfy.
    EXPECT_FALSE(marks.empty());
    // Compares order as well as positions: the markers are created in the sequence of the
    // boundary's points.
    EXPECT_EQ(marks, boundary->Points(BoundaryKind::Outer));
}

}  // namespace
}  // namespace Kivra::Tavro
