#include "scene_services/draw/draw_helper.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics/world_text.h"

namespace Kivra::Stage::SDK::DrawHelper {
using namespace Engine;

namespace {

// Metres.
constexpr float kBeyondNearPlane = 0.5f;
constexpr float kLabelOffset = -0.001f;
constexpr float kLabelCharacterSize = 0.0025f;

constexpr int kLabelFontSize = 32;

Camera& MainCamera() {
    if (const auto camera = Camera::Main(Scene::Current())) return *camera;
    throw NullReferenceError("The scene has no main camera.");
}

/// A child of `parent` whose space is the world's.
Node& CreateDrawing(Node& parent, std::string name) {
    Node& node = parent.GetScene().CreateNode(std::move(name));
    node.SetParent(parent);
    return node;
}

MaterialPtr Paint(const Material& material, const Color& color) {
    MaterialPtr paint = material.Clone();
    paint->SetColor(color);
    return paint;
}

}  // namespace

Vec3 ViewToWorldPoint(const Vec2& point, float setBack) {
    const Camera& camera = MainCamera();
    const Vec3 screen(point * Vec2(ScreenSize()), camera.NearClipPlane + kBeyondNearPlane + setBack);
    if (!IsFinite(screen)) throw std::invalid_argument("A viewport point is not finite.");
    return camera.ScreenToWorldPoint(screen);
}

std::vector<Vec3> ViewToWorldPoints(std::span<const Vec2> points, float setBack) {
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (const Vec2& point : points) world.push_back(ViewToWorldPoint(point, setBack));
    return world;
}

Node& DrawLine(Node& parent, std::string name, const Material& material, const Color& color, float width,
               std::vector<Vec3> points, bool loop) {
    auto& line = CreateDrawing(parent, std::move(name)).AddComponent<LineRenderer>();
    // The line's own gradient stays white: it multiplies the material's colour, and would darken it.
    line.SetSharedMaterial(Paint(material, color));
    line.Width = width;
    line.Points = std::move(points);
    line.Loop = loop;
    return line.GetNode();
}

Node& DrawFill(Node& parent, std::string name, const Material& material, const Color& color,
               std::vector<Vec3> corners) {
    MeshData fan;
    for (std::uint32_t i = 2; i < corners.size(); ++i) fan.Indices.insert(fan.Indices.end(), {0, i, i - 1});
    fan.Positions = std::move(corners);
    const MeshPtr mesh = Mesh::Create(std::move(fan));

    const MaterialPtr paint = Paint(material, color);
    paint->IsLit = false;
    paint->IsTransparent = true;
    paint->IsDoubleSided = true;
    return AddMeshRenderer(CreateDrawing(parent, std::move(name)), mesh, paint).GetNode();
}

void DrawText(Node& node, const Vec2& point, std::string text, const Color& color) {
    node.SetPose({ViewToWorldPoint(point), MainCamera().GetNode().Rotation()});
    auto& label = node.AddComponent<WorldText>();
    label.Text = std::move(text);
    label.Style.FontSize = kLabelFontSize;
    label.CharacterSize = kLabelCharacterSize;
    label.OffsetZ = kLabelOffset;
    label.Tint = color;
}

}  // namespace Kivra::Stage::SDK::DrawHelper
