#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/node.h"

/// Flat shapes and labels as nodes of the current scene. Each shape gets its own copy of `material`. Main thread only.
namespace Kivra::Stage::SDK::DrawHelper {

/// What the main camera sees at a viewport point, half a metre beyond its near plane and `setBack` metres more. Throws
/// when there is no main camera, or the point is not finite on the screen.
Engine::Vec3 ViewToWorldPoint(const Engine::Vec2& point, float setBack = 0);
std::vector<Engine::Vec3> ViewToWorldPoints(std::span<const Engine::Vec2> points, float setBack = 0);

/// A line through points of the world; they do not move with the node.
Engine::Node& DrawLine(Engine::Node& parent, std::string name, const Engine::Material& material,
                       const Engine::Color& color, float width, std::vector<Engine::Vec3> points, bool loop);

/// An unlit, convex patch that is seen from both sides. The corners are points of the world, in order round its edge.
/// A wide line would not do as a fill: it turns to the viewer, and so leaves its outline.
Engine::Node& DrawFill(Engine::Node& parent, std::string name, const Engine::Material& material,
                       const Engine::Color& color, std::vector<Engine::Vec3> corners);

/// Moves the node to a viewport point, turns it as the main camera is turned, and centres a label on it.
void DrawText(Engine::Node& node, const Engine::Vec2& point, std::string text, const Engine::Color& color);

}  // namespace Kivra::Stage::SDK::DrawHelper
