#pragma once

#include <functional>
#include <string>

#include "engine/render/mesh.h"
#include "engine/scene/node.h"

/// What the room is made of. Nothing in it casts a shadow or needs a texture: light and shade are painted into the
/// corners of its triangles, which costs a software renderer next to nothing.
namespace Kivra::App {

/// The colour of a point.
using Paint = std::function<Engine::Color(const Engine::Vec3&)>;

Engine::Color Shaded(const Engine::Color& color, float brightness);

/// Adds the parallelogram with these two sides from `corner`, in cells. From its front, `across` runs right of `up`.
void AddSheet(Engine::MeshData& mesh, const Engine::Vec3& corner, const Engine::Vec3& across, const Engine::Vec3& up,
              const glm::ivec2& cells, const Paint& paint);

/// A circle about the y axis.
struct Hoop {
    float Radius;
    float Y;
    Engine::Color Color;
};

/// Adds the band between two circles. It faces up when `to` is the smaller, and outwards when `to` is the higher.
void AddBand(Engine::MeshData& mesh, const Hoop& from, const Hoop& to, int sides);

/// A child that shows the mesh in its own colours, whatever the light.
Engine::Node& AddPainted(Engine::Node& parent, std::string name, Engine::MeshData mesh);

/// A lit child, between two opposite corners.
Engine::Node& AddBlock(Engine::Node& parent, std::string name, const Engine::Vec3& min, const Engine::Vec3& max,
                       const Engine::Color& color);

/// Letters about `height` metres high, read looking along z.
Engine::Node& AddLettering(Engine::Node& parent, std::string text, const Engine::Vec3& center, float height,
                           const Engine::Color& color);

}  // namespace Kivra::App
