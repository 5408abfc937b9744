#include "scene_services/draw/draw_service.h"

#include <fmt/format.h>

#include <array>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "engine/device/input.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "host/scene/transform_extensions.h"
#include "scene_services/draw/draw_helper.h"

namespace Kivra::Stage::SDK {
using namespace Engine;
using namespace DrawHelper;

namespace {

/// Metres by which a fill lies behind its outline, so that rounding never decides which of them shows.
constexpr float kFillSetBack = 0.001f;

bool IsFiniteValue(float value) { return std::isfinite(value); }
bool IsFiniteValue(const Vec3& value) { return IsFinite(value); }
bool IsFiniteValue(const Color& value) { return IsFinite(Vec4(value.r, value.g, value.b, value.a)); }

void RequireFinite(const auto&... values) {
    if (!(IsFiniteValue(values) && ...)) throw std::invalid_argument("A drawing's values must be finite.");
}

bool IsFilled(const Color& fillColor) { return fillColor.a != 0 && fillColor != kBlack; }

std::vector<Vec2> GetCirclePoints(const Vec2& center, float radius, int segments) {
    if (segments < 0 || segments > kMaxCircleSegments) {
        throw std::invalid_argument(fmt::format("A circle has from 0 to {} segments.", kMaxCircleSegments));
    }
    const Vec2 screen(ScreenSize());
    std::vector<Vec2> points;
    for (int i = 0; i < segments; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> / static_cast<float>(segments) * static_cast<float>(i);
        points.push_back(center + radius * Vec2(screen.y / screen.x * std::cos(angle), std::sin(angle)));
    }
    return points;
}

}  // namespace

void DrawService::Describe(Members& members) { members.Field("LineMaterial", &DrawService::LineMaterial); }

Node& DrawService::Root() {
    if (!_root) {
        _root = GetScene().CreateNode("DrawRoot");
        _root->SetParent(GetNode());
    }
    return *_root;
}

void DrawService::DrawLine2D(const std::string& text, const Color& color, float width, const Vec2& from,
                             const Vec2& to) {
    RequireFinite(color, width);
    DrawLine(Root(), text, *LineMaterial, color, width, ViewToWorldPoints(std::array{from, to}), false);
}

void DrawService::DrawLine3D(const std::string& text, const Color& color, float width, const Vec3& from,
                             const Vec3& to) {
    const std::vector<Vec3> points = TransformPoints(Root(), std::array{from, to});
    RequireFinite(color, width, points[0], points[1]);
    DrawLine(Root(), text.empty() ? "line" : text, *LineMaterial, color, width, points, false);
}

void DrawService::DrawRect(const std::string& text, const Color& color, const Color& fillColor, float width,
                           const Vec2& center, const Vec2& size) {
    RequireFinite(color, fillColor, width);
    const Vec2 low = center - size / 2.0f;
    const Vec2 high = center + size / 2.0f;
    const std::array corners{low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)};

    Node& outline = DrawLine(Root(), "rect", *LineMaterial, color, width, ViewToWorldPoints(corners), true);
    if (!text.empty()) DrawText(outline, center, text, color);
    if (IsFilled(fillColor))
        DrawFill(Root(), "rect_fill", *LineMaterial, fillColor, ViewToWorldPoints(corners, kFillSetBack));
}

void DrawService::DrawCircle(const std::string& text, const Color& color, const Color& fillColor, float width,
                             const Vec2& center, float radius, int segments) {
    // The centre is looked at even for a circle without points, since its label goes there.
    RequireFinite(color, fillColor, width, radius, ViewToWorldPoint(center));
    const std::vector<Vec2> rim = GetCirclePoints(center, radius, segments);

    Node& outline = DrawLine(Root(), "circle", *LineMaterial, color, width, ViewToWorldPoints(rim), true);
    if (!text.empty()) DrawText(outline, center, text, color);
    if (IsFilled(fillColor)) {
        DrawFill(Root(), "circle_fill", *LineMaterial, fillColor, ViewToWorldPoints(rim, kFillSetBack));
    }
}

void DrawService::DrawCube(const std::string& /*text*/, const Color& color, const Color& /*fillColor*/, float /*width*/,
                           const Vec3& center, const Vec3& size) {
    DrawSolid(Primitive::Cube, color, center, size);
}

void DrawService::DrawSphere(const std::string& /*text*/, const Color& color, const Vec3& center, float radius) {
    DrawSolid(Primitive::Sphere, color, center, Vec3(radius));
}

void DrawService::DrawSolid(Primitive shape, const Color& color, const Vec3& center, const Vec3& scale) {
    RequireFinite(color, center, scale);
    const MaterialPtr paint = LineMaterial->Clone();
    paint->SetColor(color);
    paint->IsTransparent = color.a < 1;

    Node& solid = CreatePrimitive(GetScene(), shape, paint);
    solid.SetParent(Root());
    solid.SetPosition(center);
    solid.SetLocalScale(scale);
}

void DrawService::Clear() { DestroyChildren(Root()); }

}  // namespace Kivra::Stage::SDK
