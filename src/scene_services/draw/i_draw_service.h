#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace Kivra::Stage::SDK {

inline constexpr int kMaxCircleSegments = 65'536;

/// Debug drawing, which stays in the scene until it is cleared. Main thread only.
///
/// A Vec2 is a viewport point, from (0, 0) at the bottom left of the main camera's picture to (1, 1) at its top right.
/// Such a shape is put where the camera sees it now, and does not follow the camera. Widths are metres. A fill that is
/// fully transparent or opaque black is left out. An operation that is given a value that is not finite, or needs a
/// main camera and finds none, throws and draws nothing.
class IDrawService {
public:
    virtual ~IDrawService() = default;

    /// The text of a line names its node, and is not shown.
    virtual void DrawLine2D(const std::string& text, const Engine::Color& color, float width, const Engine::Vec2& from,
                            const Engine::Vec2& to) = 0;
    /// The points are relative to the root of the drawings.
    virtual void DrawLine3D(const std::string& text, const Engine::Color& color, float width, const Engine::Vec3& from,
                            const Engine::Vec3& to) = 0;
    virtual void DrawRect(const std::string& text, const Engine::Color& color, const Engine::Color& fillColor,
                          float width, const Engine::Vec2& center, const Engine::Vec2& size) = 0;
    /// A solid at a point of the world; it has no label, fill or outline.
    virtual void DrawCube(const std::string& text, const Engine::Color& color, const Engine::Color& fillColor,
                          float width, const Engine::Vec3& center, const Engine::Vec3& size) = 0;
    /// `radius` is a share of the picture's height. Throws unless `segments` is from 0 to kMaxCircleSegments.
    virtual void DrawCircle(const std::string& text, const Engine::Color& color, const Engine::Color& fillColor,
                            float width, const Engine::Vec2& center, float radius, int segments) = 0;
    /// The sphere is `radius` across, which is what controllers count on. It has no label.
    virtual void DrawSphere(const std::string& text, const Engine::Color& color, const Engine::Vec3& center,
                            float radius) = 0;
    virtual void Clear() = 0;
};

}  // namespace Kivra::Stage::SDK
