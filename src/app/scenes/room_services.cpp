/*
 * Creates the nodes of three room services and builds the objects they are given out of
 * primitives, plain materials and one generated texture. The anchor step makes a blueprint for an
 * anchor, another for a guardian and the corners of a default boundary, and stores them in the
 * service's fields. The game step makes two pieces of furniture and lists them as placeables,
 * while the drawing step sets just a material. The steps share nothing but the scene and the
 * helper that names, places and scales a part.
 */
#include "app/scenes/room_services.h"

#include <string>
#include <utility>

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "scene_services/anchors/anchor_service.h"
#include "scene_services/anchors/anchor_visualization.h"
#include "scene_services/anchors/boundary_visualization.h"
#include "scene_services/draw/draw_service.h"
#include "scene_services/game/game_service.h"

namespace Kivra::App {
using namespace Engine;
using namespace Stage::SDK;

namespace {

/// Metres from the middle of the default play area to each of its sides.
constexpr float kPlayAreaReach = 2;

void AddPart(Node& parent, std::string name, Primitive shape, const MaterialPtr& look, const Vec3& center,
             const Vec3& size) {
    Node& part = CreatePrimitive(parent, shape, look);
    part.SetName(std::move(name));
    part.SetLocalPosition(center);
    part.SetLocalScale(size);
}

/// Three axes in the usual colours.
Node& CreateAnchorBlueprint(Scene& scene) {
    constexpr float kLength = 0.3f;
    constexpr float kThickness = 0.015f;
    Node& anchor = scene.CreateBlueprint("AnchorVisualization");
    // `axis` is a unit vector, which serves both as the direction of the bar and as the mask that
    // picks which side of the cube is stretched.
    const auto addAxis = [&](std::string name, const Vec3& axis, const Engine::Color& color) {
        // The scale is 0.285 + 0.015 = 0.3 along the axis and 0.015 across it. The centre lies
        // half a length out, at 0.15, so the bar starts at the anchor's origin and ends at 0.3.
        AddPart(anchor, std::move(name), Primitive::Cube, Material::Unlit(color), axis * kLength / 2.0f,
                axis * (kLength - kThickness) + kThickness);
    };
    addAxis("AxisX", kRight, kRed);
    addAxis("AxisY", kUp, kGreen);
    addAxis("AxisZ", kForward, kBlue);
    AddPart(anchor, "AxisHub", Primitive::Sphere, Material::Lit(), kZero, Vec3(0.06f));
    return anchor;
}

/// A faint veil with rails from the floor to the top. A wall is one stretch of texture however long it is, so the
/// pattern changes only with height.
TexturePtr MakeFence() {
    constexpr int kRailSpacing = 51;
    constexpr int kRailWidth = 1;
    // The extra rail closes the top: 5 * 51 + 1 = 256 rows, with rails at 0, 51, 102, 153, 204 and
    // 255. Without it the pattern would end in veil.
    Image fence(1, 5 * kRailSpacing + kRailWidth);
    for (int y = 0; y < fence.Height(); ++y)
        fence.SetPixel(0, y, kWhite.WithAlpha(y % kRailSpacing < kRailWidth ? 0.9f : 0.12f));
    return std::make_shared<Texture>(std::move(fence));
}

// The veil and the outline are two renderers on one node, each with its own material, so the
// veil's transparency does not touch the line.
BoundaryVisualization& CreateGuardianBlueprint(Scene& scene) {
    Node& guardian = scene.CreateBlueprint("Guardian");
    const MaterialPtr veil = Material::Unlit();
    veil->IsTransparent = true;
    veil->IsDoubleSided = true;
    veil->SetTexture(MakeFence());
    // There is no mesh yet; just the material is settled here.
    AddMeshRenderer(guardian, nullptr, veil);

    auto& outline = guardian.AddComponent<LineRenderer>();
    outline.SetSharedMaterial(Material::Unlit());
    // The line's points count from the guardian's own node, so the outline follows when that node
    // is moved or turned.
    outline.UseWorldSpace = false;
    outline.Width = 0.04f;
    return guardian.AddComponent<BoundaryVisualization>();
}

/// A square, whose wall is open on the side from which the scene is first seen.
Node& CreateDefaultBoundary(Node& parent) {
    Node& boundary = parent.CreateChild("DefaultBoundary");
    // The order runs round the square, and the first and the last corner are the two at z = -2,
    // nearest to the viewpoint at z = -3. The open side lies between them, so a change of order
    // moves the gap or makes edges cross.
    for (const Vec3 corner : {Vec3(-1, 0, -1), Vec3(-1, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, -1)}) {
        boundary.CreateChild("Corner", corner * kPlayAreaReach);
    }
    return boundary;
}

void AddAnchorService(Scene& scene) {
    Node& node = scene.CreateNode("AnchorService");
    auto& service = node.AddComponent<Stage::SDK::AnchorService>();
    service.AnchorVisualization = CreateAnchorBlueprint(scene);
    // Unlike the two blueprints, this one is an ordinary child of the service's node.
    service.TapToPlaceAnchor = node.CreateChild("TapToPlaceAnchor").AddComponent<AnchorVisualization>();
    service.BoundaryVisualizationBlueprint = CreateGuardianBlueprint(scene);
    service.DefaultBoundary = CreateDefaultBoundary(node);
}

/// A wooden board on four legs; `size` is that of the whole.
Node& CreateFurniture(Scene& scene, std::string name, const Vec3& position, const Vec3& size) {
    constexpr float kTimber = 0.045f;
    const MaterialPtr wood = Material::Lit({0.62f, 0.44f, 0.28f});
    Node& piece = scene.CreateNode(std::move(name), position);
    // Legs and board together make up the full height: a stool of 0.46 has legs of 0.415, and its
    // board is centred at 0.4375 and ends at 0.46.
    const float legHeight = size.y - kTimber;
    AddPart(piece, "Board", Primitive::Cube, wood, kUp * (legHeight + kTimber / 2), {size.x, kTimber, size.z});
    for (const float x : {-0.5f, 0.5f}) {
        for (const float z : {-0.5f, 0.5f}) {
            // Taking one leg's thickness off the span keeps the outer faces flush with the board:
            // for a width of 0.38 the legs are centred at 0.1675 either way and end at 0.19.
            AddPart(piece, "Leg", Primitive::Cube, wood,
                    {x * (size.x - kTimber), legHeight / 2, z * (size.z - kTimber)}, {kTimber, legHeight, kTimber});
        }
    }
    return piece;
}

/// The furniture stands outside the play area.
void AddGameService(Scene& scene) {
    // The play area ends at x = 2, while the stool begins at 3.2 - 0.19 = 3.01 and the table at
    // 3.7 - 0.6 = 3.1. Check these sums when a piece grows or moves.
    scene.CreateNode("GameService").AddComponent<Stage::SDK::GameService>().Placeables = {
        CreateFurniture(scene, "Stool", {3.2f, 0, 0.45f}, {0.38f, 0.46f, 0.38f}).AddComponent<GamePlaceable>(),
        CreateFurniture(scene, "Table", {3.7f, 0, 1.2f}, {1.2f, 0.75f, 0.7f}).AddComponent<GamePlaceable>(),
    };
}

}  // namespace

void AddRoomServices(Scene& scene) {
    AddAnchorService(scene);
    AddGameService(scene);
    scene.CreateNode("DrawService").AddComponent<Stage::SDK::DrawService>().LineMaterial = Material::Lit();
}

}  // namespace Kivra::App
