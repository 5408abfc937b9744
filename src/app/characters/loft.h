#pragma once

#include <vector>

#include "engine/render/mesh.h"

namespace Kivra::App {

/// A cut across a shape, at height Y of the shape's frame: an oval, whose front and back halves may differ. Metres.
/// One without extent closes the shape in a point.
struct Section {
    float Y = 0;
    /// From the centre to either side, along x.
    float Width = 0;
    /// From the centre along +z and -z.
    float Front = 0;
    float Back = 0;
    /// Of the centre.
    float Z = 0;

    static Section Round(float y, float radius) { return {y, radius, radius, radius}; }
};

/// A smooth skin stretched over a row of sections, given in order along the frame's y axis.
///
///     Loft(frame, 12).Paint(kRed).Follow(bone).Add({0}).Add(Section::Round(0.1f, 0.05f)).Add({0.2f});
class Loft {
public:
    /// `squareness` runs from 0, for ellipses, towards 1, for rectangles.
    Loft(const Engine::Pose& frame, int sides, float squareness = 0);

    /// A closed ellipsoid about the frame's origin, with these half axes.
    Loft& AddBall(const Engine::Vec3& radii);
    Loft& Add(const Section& section);

    // These hold for the sections that follow. A new colour begins sharply at the section before them.

    Loft& In(const Engine::Pose& frame);
    Loft& Paint(const Engine::Color& color);
    Loft& Follow(int bone) { return Follow(bone, bone, 0); }
    Loft& Follow(int bone, int other, float shareOfOther);

    void AppendTo(Engine::MeshData& mesh) const;

private:
    struct Ring {
        std::vector<Engine::Vec3> Points;
        bool IsPoint;
        Engine::Color Color;
        Engine::BoneWeights Weights;
    };

    Engine::Vec3 NormalAt(std::size_t ring, std::size_t side) const;
    void AppendRing(Engine::MeshData& mesh, std::size_t ring, const Engine::Color& color) const;

    Engine::Pose _frame;
    std::size_t _sides;
    float _squareness;
    Engine::Color _color = Engine::kWhite;
    Engine::BoneWeights _weights;
    std::vector<Ring> _rings;
};

}  // namespace Kivra::App
