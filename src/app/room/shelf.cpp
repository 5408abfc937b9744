/*
 * Builds the sideboard against the back wall and one selection stand per caption, with the caption
 * on the cabinet's front below it. The number of captions sets the width, and each caption's place
 * in the list sets both the stand's position and its network id. A stand is one node that carries
 * the colliders, sound, networking and selection logic, with the base, glow and figure root as
 * children. The sizes below are shared between these parts, so a change to one moves several of
 * them.
 */
#include "app/room/shelf.h"

#include <utility>

#include "app/room/interior.h"
#include "app/room/shapes.h"
#include "demo/common/extensions/node_extensions.h"
#include "demo/room/scene_names.h"
#include "demo/room/shelf/character_selection_stand.h"
#include "demo/room/world/scene_components.h"
#include "engine/multiuser/network_transform.h"
#include "engine/render/renderer.h"

namespace Kivra::App {

using namespace Engine;
using namespace Tavro;
using Tavro::Components::CharacterSelectionStand;

namespace {

// In metres. The shelf's origin is on the floor, under the middle of its row of stands.
constexpr Vec3 kShelfPosition{-2.15f, 0, kBackWallZ - 0.42f};
constexpr float kTopHeight = 0.95f;
constexpr float kFrontZ = -0.27f;
// The wall as seen from the shelf's origin, 0.42 behind it. With the front at -0.27 the top is
// 0.69 deep.
constexpr float kWallZ = kBackWallZ - kShelfPosition.z;
// Wider than two reaches of 0.28, so that the touch zones of neighbours stay 0.12 apart.
constexpr float kSpacing = 0.68f;
constexpr float kBaseRadius = 0.19f;
constexpr float kBaseHeight = 0.06f;
constexpr float kFigureScale = 0.45f;
constexpr float kLightHeight = 0.95f;
constexpr int kRoundness = 32;

constexpr Color kWalnut{0.50f, 0.34f, 0.23f};
constexpr Color kOak{0.86f, 0.70f, 0.50f};
constexpr Color kSlate{0.20f, 0.22f, 0.26f};
constexpr Color kBrass{0.96f, 0.72f, 0.30f};
constexpr Color kCream{1, 0.96f, 0.88f};

Data::CharacterStandAudioPack MakeSounds() {
    return {
        .Touched = GenerateClip({{.Frequency = 880, .Duration = 0.25f}}),
        .Selected = GenerateClip({{.Frequency = 660}, {.Frequency = 990, .Duration = 0.3f, .Start = 0.08f}}),
        .HitGround = GenerateClip({{.Frequency = 120, .Volume = 0.7f, .Glide = 0.5f}}),
    };
}

// Four bands follow the outline from the middle of the underside, up the side, over a narrow brass
// bevel and in to the middle of the top. Each starts at the radius and height where the last one
// ended, or a gap would show. The bands share no vertices, so colours can change sharply between
// them.
void AddBase(Node& stand) {
    const Color side = Shaded(kSlate, 0.7f);
    MeshData mesh;
    AddBand(mesh, {0, 0, side}, {kBaseRadius, 0, side}, kRoundness);
    AddBand(mesh, {kBaseRadius, 0, side}, {kBaseRadius, kBaseHeight - 0.015f, kSlate}, kRoundness);
    AddBand(mesh, {kBaseRadius, kBaseHeight - 0.015f, kBrass}, {kBaseRadius - 0.012f, kBaseHeight, kBrass}, kRoundness);
    AddBand(mesh, {kBaseRadius - 0.012f, kBaseHeight, Shaded(kSlate, 1.5f)}, {0, kBaseHeight, side}, kRoundness);
    AddPainted(stand, "Base", std::move(mesh));
}

/// A glow that rises from the base's rim and fades.
void AddLight(Node& stand) {
    MeshData mesh;
    AddBand(mesh, {kBaseRadius, kBaseHeight, kWhite}, {kBaseRadius * 1.5f, kLightHeight, kWhite.WithAlpha(0)},
            kRoundness);
    Node& light = AddPainted(stand, "SelectionCylinder", std::move(mesh));
    Material& glow = *light.GetComponent<Renderer>()->SharedMaterial();
    // The fade is in the vertices' alpha, which needs a transparent material. The band is open at
    // the top, so its inner side is seen too.
    glow.IsTransparent = glow.IsDoubleSided = true;
    light.AddComponent<SelectionCylinder>().SelectedColor = {0.1f, 0.7f, 1, 0.55f};
}

Node& AddCharacterRoot(Node& stand) {
    Node& root = stand.CreateChild("CharacterRoot", kUp * kBaseHeight);
    root.SetLocalScale(Vec3(kFigureScale));
    // These sit on the figure's root and not on the stand, so that turning and hovering leave the
    // base and the colliders where they are.
    root.AddComponent<Tavro::Utilities::LookAtPlayer>();
    auto& hover = root.AddComponent<Tavro::Utilities::Hover>();
    hover.Ease = Ease::InOutSine;
    hover.AnimationTime = 1.6f;
    hover.Offset = kUp * 0.015f;
    return root;
}

void AddColliders(Node& stand) {
    // Kinematic at first, so gravity does not act on the stand while it waits on the shelf.
    stand.AddComponent<RigidBody>().IsKinematic = true;
    auto& base = stand.AddComponent<BoxCollider>();
    // A square of about 0.32 stands in for the round base, which is 0.38 across: its sides lie
    // within the rim and its corners a little outside.
    base.Size = {1.7f * kBaseRadius, kBaseHeight, 1.7f * kBaseRadius};
    base.Center = kUp * kBaseHeight / 2.0f;
    // A stand that is dropped onto another has come to rest as well.
    stand.SetTag(Tags::kShelf);

    // The zone in which a hand counts as near; as a trigger it stops nothing. It is 1.1 high about
    // 0.425, so it runs from 0.125 below the stand's foot to 0.975, just above the glow.
    auto& reach = stand.AddComponent<CapsuleCollider>();
    reach.IsTrigger = true;
    reach.Radius = 0.28f;
    reach.Height = kLightHeight + 0.15f;
    reach.Center = kUp * (kLightHeight - 0.1f) / 2.0f;
    stand.AddComponent<Tavro::Components::HandProximityEvent>();
}

void AddStand(Node& pivot, int sceneId, const Data::CharacterStandAudioPack& sounds) {
    Node& node = pivot.CreateChild("Stand");
    AddBase(node);
    AddLight(node);
    AddColliders(node);
    node.AddComponent<AudioSource>();
    // Headset and server each build their own shelf, so ids match only if both list the characters
    // in the same order.
    node.AddComponent<NetworkObject>().SceneId = sceneId;
    node.AddComponent<NetworkTransform>().SetEnabled(false);
    auto& stand = node.AddComponent<CharacterSelectionStand>();
    stand.CharacterRoot = AddCharacterRoot(node);
    stand.Audio = sounds;
    Common::SetLayer(node, Layers::kInteractive);
}

/// With a lit panel behind, against which even the invisible figure shows.
void AddSideboard(Node& shelf, float halfWidth) {
    constexpr float kPanelTop = 2.44f;
    constexpr float kBoard = 0.05f;
    AddBlock(shelf, "Plinth", {0.08f - halfWidth, 0, kFrontZ + 0.1f}, {halfWidth - 0.08f, 0.1f, kWallZ}, kSlate);
    Node& body = AddBlock(shelf, "Cabinet", {-halfWidth, 0.1f, kFrontZ + 0.02f},
                          {halfWidth, kTopHeight - kBoard, kWallZ}, kWalnut);
    Node& top = AddBlock(shelf, "Top", {-halfWidth - 0.03f, kTopHeight - kBoard, kFrontZ},
                         {halfWidth + 0.03f, kTopHeight, kWallZ}, kOak);
    // Only the cabinet and its top get colliders here; the plinth, frame and backlight are just
    // for show.
    for (Node* part : {&body, &top}) {
        part->SetTag(Tags::kShelf);
        part->AddComponent<BoxCollider>();
    }

    AddBlock(shelf, "PanelFrame", {-halfWidth - 0.03f, kTopHeight, kWallZ - 0.04f},
             {halfWidth + 0.03f, kPanelTop + 0.06f, kWallZ}, kOak);
    MeshData panel;
    // Brightness falls evenly with height, from 1.02 at the shelf's top to about 0.81 at the
    // panel's, so a single cell is enough.
    const auto glow = [](const Vec3& point) { return Shaded(kCream, 1.02f - 0.14f * (point.y - kTopHeight)); };
    // 5 mm before the frame's face, so that the frame does not cover it; the lettering is another
    // 15 mm in front.
    AddSheet(panel, {0.03f - halfWidth, kTopHeight, kWallZ - 0.045f}, kRight * (2 * halfWidth - 0.06f),
             kUp * (kPanelTop - kTopHeight), {1, 1}, glow);
    AddPainted(shelf, "Backlight", std::move(panel));
    AddLettering(shelf, "Touch a figure to become it", {0, 2.18f, kWallZ - 0.06f}, 0.17f, kSlate);
}

}  // namespace

void AddShelf(Node& world, std::span<const std::string> captions) {
    Node& shelf = world.CreateChild("Shelf", kShelfPosition);
    // Half the row's width: four captions give 1.36. Without captions the sideboard is still
    // built, 0.4 wide and with no stands.
    const float halfWidth = kSpacing * static_cast<float>(captions.size()) / 2;
    AddSideboard(shelf, halfWidth + 0.2f);

    const Data::CharacterStandAudioPack sounds = MakeSounds();
    int sceneId = 0;
    for (const std::string& caption : captions) {
        // Here sceneId still counts from 0; the next line raises it, so ids start at 1. Four
        // stands come to -1.02, -0.34, 0.34 and 1.02, centred on the shelf.
        const float x = kSpacing * (static_cast<float>(sceneId) + 0.5f) - halfWidth;
        // The pivot keeps the place on the shelf, so a stand is at home when its local position is
        // zero.
        AddStand(shelf.CreateChild("StandPivot", {x, kTopHeight, 0}), ++sceneId, sounds);
        AddLettering(shelf, caption, {x, kTopHeight - 0.18f, kFrontZ + 0.01f}, 0.12f, kCream);
    }
}

}  // namespace Kivra::App
