#include "app/room/interior.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "app/room/shapes.h"
#include "demo/room/scene_names.h"
#include "engine/physics/collider.h"

namespace Kivra::App {

using namespace Engine;

namespace {

/// Two opposite corners of the room. The boards lie a little low, so that the carpet is the ground.
constexpr Vec3 kMin{-4.4f, -0.004f, -4.6f};
constexpr Vec3 kMax{4.4f, 3.3f, kBackWallZ};
constexpr Vec3 kSize = kMax - kMin;

constexpr Color kOak{0.80f, 0.64f, 0.46f};
constexpr Color kPlaster{0.93f, 0.91f, 0.87f};
constexpr Color kPetrol{0.14f, 0.27f, 0.35f};
constexpr Color kSteel{0.17f, 0.18f, 0.21f};
constexpr Color kAmber{0.96f, 0.66f, 0.24f};
constexpr Color kLampLight{1, 0.98f, 0.92f};

/// Less light reaches a point that is near more than one side of the room.
float Openness(const Vec3& point) {
    const Vec3 nearness = glm::exp(-glm::min(point - kMin, kMax - point) / 0.55f);
    return 1 - 0.2f * std::max(0.0f, nearness.x + nearness.y + nearness.z - 1);
}

/// The pools that the lamps under the ceiling throw on the back wall.
float Lamplight(const Vec3& point) {
    const float drop = kMax.y - point.y;
    const float aside = std::remainder(point.x, 2.2f) / (0.25f + 0.45f * drop);
    return std::exp(-aside * aside - 0.7f * drop);
}

Paint Matt(const Color& color) {
    return [color](const Vec3& point) { return Shaded(color, Openness(point)); };
}

Paint Flat(const Color& color) {
    return [color](const Vec3&) { return color; };
}

void AddBoards(MeshData& mesh) {
    constexpr int kRows = 40;
    constexpr float kWidth = kSize.x / kRows;
    constexpr float kLength = 1.5f;
    // Or the sky would glint through the joints.
    constexpr float kOverlap = 0.001f;
    std::minstd_rand grain;
    const auto chance = [&grain] { return static_cast<float>(grain() % 1000) / 1000; };
    for (int row = 0; row < kRows; ++row) {
        const float x = kMin.x + kWidth * static_cast<float>(row);
        for (float from = kMin.z, to = from + kLength * chance(); from < kMax.z;
             from = std::exchange(to, to + kLength)) {
            const Vec3 length = kForward * (std::min(to, kMax.z) - from + kOverlap);
            AddSheet(mesh, {x, kMin.y, from}, kRight * (kWidth + kOverlap), length, {1, 2},
                     Matt(Shaded(kOak, 0.9f + 0.12f * chance())));
        }
    }
}

void AddCarpet(MeshData& mesh) {
    constexpr Color kWool{0.62f, 0.66f, 0.70f};
    constexpr int kSides = 96;
    const auto addRing = [&](float outer, float inner, const Color& outside, const Color& inside) {
        AddBand(mesh, {outer, -0.001f, outside}, {inner, -0.001f, inside}, kSides);
    };
    addRing(2.2f, 2.1f, kPetrol, kPetrol);
    addRing(2.1f, 2.06f, kAmber, kAmber);
    addRing(2.06f, 0, Shaded(kWool, 0.9f), Shaded(kWool, 1.2f));
}

void AddFloor(Node& room) {
    MeshData mesh;
    AddCarpet(mesh);
    AddBoards(mesh);
    Node& floor = AddPainted(room, "Floor", std::move(mesh));
    floor.SetTag(Tavro::Tags::kFloor);
    // Far beyond the walls and deep, so that a stand comes home wherever it is let go.
    auto& ground = floor.AddComponent<BoxCollider>();
    ground.Size = {200, 20, 200};
    ground.Center = -kUp * ground.Size.y / 2.0f;
}

/// A wall as one who stands before it sees it: from its left end on the floor, along `Right`.
struct Wall {
    /// Adds a rectangle, in metres along the wall and up it, `depth` in front of it.
    void Cover(MeshData& mesh, const Vec2& from, const Vec2& to, float depth, const Paint& paint,
               const glm::ivec2& cells = {1, 1}) const {
        const Vec3 corner = Start + Right * from.x + kUp * from.y + glm::cross(kUp, Right) * depth;
        AddSheet(mesh, corner, Right * (to.x - from.x), kUp * (to.y - from.y), cells, paint);
    }

    Vec3 Start;
    Vec3 Right;
    float Length;
};

constexpr Wall kBack{{kMin.x, kMin.y, kMax.z}, kRight, kSize.x};
constexpr Wall kFront{{kMax.x, kMin.y, kMin.z}, {-1, 0, 0}, kSize.x};
constexpr Wall kLeft{kMin, kForward, kSize.z};
constexpr Wall kRightHand{{kMax.x, kMin.y, kMax.z}, {0, 0, -1}, kSize.z};

void AddWindow(MeshData& mesh, const Wall& wall, float middle) {
    constexpr Vec2 kPane{0.56f, 0.62f};
    constexpr float kBar = 0.04f;
    constexpr Vec2 kPitch = kPane + kBar;
    const Vec2 corner(middle - kPitch.x, 0.85f);
    const auto sky = [](const Vec3& point) {
        const Vec3 color = Lerp({0.97f, 0.98f, 0.96f}, {0.55f, 0.76f, 0.95f}, (point.y - 0.85f) / 2);
        return Color{color.r, color.g, color.b};
    };
    wall.Cover(mesh, corner - kBar, corner + kPitch * Vec2(2, 3), 0.01f, Flat(kSteel));
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 3; ++row) {
            const Vec2 from = corner + kPitch * Vec2(column, row);
            wall.Cover(mesh, from, from + kPane, 0.02f, sky);
        }
    }
}

void AddWalls(Node& room) {
    MeshData mesh;
    const auto addWall = [&mesh](const Wall& wall, const Paint& paint, const glm::ivec2& cells) {
        wall.Cover(mesh, {0, 0}, {wall.Length, 0.12f}, 0.01f, Matt(kWhite));
        wall.Cover(mesh, {0, 0}, {wall.Length, kSize.y}, 0, paint, cells);
    };
    const auto lamplit = [](const Vec3& point) { return Shaded(kPetrol, Openness(point) + 1.1f * Lamplight(point)); };
    addWall(kBack, lamplit, {56, 14});
    for (const Wall& wall : {kLeft, kRightHand, kFront}) {
        for (const float share : {0.2f, 0.5f, 0.8f}) AddWindow(mesh, wall, wall.Length * share);
        addWall(wall, Matt(kPlaster), {14, 8});
    }
    AddPainted(room, "Walls", std::move(mesh));
}

void AddCeiling(Node& room) {
    MeshData mesh;
    for (const float x : {-2.2f, 0.0f, 2.2f}) {
        AddSheet(mesh, {x - 0.07f, kMax.y - 0.01f, kMax.z - 0.3f}, kRight * 0.14f, kForward * (0.6f - kSize.z), {1, 1},
                 Flat(kLampLight));
    }
    AddSheet(mesh, {kMin.x, kMax.y, kMax.z}, kRight * kSize.x, -kForward * kSize.z, {14, 14},
             Matt(Shaded(kPlaster, 0.88f)));
    AddPainted(room, "Ceiling", std::move(mesh));
}

}  // namespace

void AddInterior(Node& room) {
    AddFloor(room);
    AddWalls(room);
    AddCeiling(room);
    AddLettering(room, "K I V R A", {0, 2.87f, kBackWallZ - 0.02f}, 0.36f, kLampLight);
}

PlanarMirror& AddMirror(Node& room) {
    constexpr Vec3 kHalf{1.6f, 1.16f, 0};
    constexpr Vec3 kFrame{0.06f, 0.06f, 0};
    Node& holder = room.CreateChild("MirrorFrame", {2.05f, kHalf.y + kFrame.y + 0.06f, kBackWallZ - 0.55f});
    // Turned so that a visitor at the viewpoint sees in it those who are on the carpet.
    holder.SetLocalRotation(AngleAxis(19, kUp));
    for (const float x : {-0.8f * kHalf.x, 0.8f * kHalf.x}) {
        const Vec3 foot(x, -holder.LocalPosition().y, 0);
        AddBlock(holder, "Foot", foot - Vec3(0.04f, 0, 0.25f), foot + Vec3(0.04f, 0.06f, 0.12f), kSteel);
    }
    AddBlock(holder, "Frame", -kHalf - kFrame - kForward * 0.04f, kHalf + kFrame, kSteel);
    Node& glass = holder.CreateChild("Mirror", -kForward * 0.045f);
    glass.SetLocalScale(kHalf * 2.0f + kForward);
    return glass.AddComponent<PlanarMirror>();
}

}  // namespace Kivra::App
