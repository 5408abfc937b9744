#pragma once

#include <span>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

/// A trail of points, drawn as one mesh by the node's MeshRenderer, which is added if there is none. The points are in
/// the world, so the node belongs at the origin. It takes two points to draw anything new.
class PointCloud final : public Kivra::Engine::Component {
public:
    static void Describe(Kivra::Engine::Members& members);

    /// Leaves a point wherever it has moved to, at most EmissionsPerSecond times a second.
    Kivra::Engine::Ref<Kivra::Engine::Node> Emiter;
    float EmissionsPerSecond = 10;
    /// Sizes in metres and colours, blended from the first point to the last.
    float StartSize = 0.1f;
    float EndSize = 0.5f;
    Kivra::Engine::Color StartColor = Kivra::Engine::kWhite;
    Kivra::Engine::Color EndColor = Kivra::Engine::kWhite;
    /// The one point that has a size and colour of its own; -1 for none.
    int SelectedIndex = -1;
    float SelectedSize = 0.5f;
    Kivra::Engine::Color SelectedColor = Kivra::Engine::kWhite;
    /// Copied at the start.
    Kivra::Engine::MaterialPtr Material;

    void AddPoint(const Kivra::Engine::Vec3& position);
    /// The same points in the same order leave the mesh as it is.
    void SetPoints(std::span<const Kivra::Engine::Vec3> points);

private:
    void Start() override;
    void Update() override;

    void RebuildMesh();
    void SetMaterialProperties() const;

    Kivra::Engine::Ref<Kivra::Engine::MeshRenderer> _renderer;
    std::vector<Kivra::Engine::Vec3> _points;
    /// On the scene's clock.
    double _lastEmission = 0;
};
