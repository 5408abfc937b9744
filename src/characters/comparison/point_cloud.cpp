#include "characters/comparison/point_cloud.h"

#include <algorithm>
#include <numeric>

#include "engine/reflection/members.h"
#include "host/scene/component_extensions.h"

using namespace Kivra::Engine;

void PointCloud::Describe(Members& members) {
    members.Field("Emiter", &PointCloud::Emiter);
    members.Field("EmissionsPerSecond", &PointCloud::EmissionsPerSecond);
    members.Field("StartSize", &PointCloud::StartSize);
    members.Field("EndSize", &PointCloud::EndSize);
    members.Field("StartColor", &PointCloud::StartColor);
    members.Field("EndColor", &PointCloud::EndColor);
    members.Field("SelectedIndex", &PointCloud::SelectedIndex);
    members.Field("SelectedSize", &PointCloud::SelectedSize);
    members.Field("SelectedColor", &PointCloud::SelectedColor);
    members.Field("Material", &PointCloud::Material);
}

void PointCloud::AddPoint(const Vec3& position) {
    _points.push_back(position);
    RebuildMesh();
}

void PointCloud::SetPoints(std::span<const Vec3> points) {
    if (std::ranges::equal(points, _points)) return;
    _points.assign(points.begin(), points.end());
    RebuildMesh();
}

void PointCloud::Start() {
    _lastEmission = Time().Now;
    _renderer = Kivra::Stage::SDK::EnsureComponent<MeshRenderer>(*this);
    _renderer->SharedMesh = nullptr;
    _renderer->SetSharedMaterial(Material);
    RebuildMesh();
}

void PointCloud::Update() {
    if (Emiter && Time().Now - _lastEmission > 1 / EmissionsPerSecond &&
        !NearlyEqual(Emiter->Position(), _points.empty() ? kZero : _points.back())) {
        AddPoint(Emiter->Position());
        _lastEmission = Time().Now;
    }
    if (_renderer) SetMaterialProperties();
}

void PointCloud::RebuildMesh() {
    if (!_renderer || _points.size() < 2) return;
    MeshData mesh{.Kind = Topology::Points, .Positions = _points};
    mesh.Indices.resize(_points.size());
    std::iota(mesh.Indices.begin(), mesh.Indices.end(), 0u);
    _renderer->SharedMesh = Mesh::Create(std::move(mesh));
    _renderer->OwnMaterial()->SetFloat("_VertexCount", static_cast<float>(_points.size()));
    SetMaterialProperties();
}

void PointCloud::SetMaterialProperties() const {
    Kivra::Engine::Material& material = *_renderer->OwnMaterial();
    material.SetFloat("_StartSize", StartSize);
    material.SetFloat("_EndSize", EndSize);
    material.SetColor("_StartColor", StartColor);
    material.SetColor("_EndColor", EndColor);
    material.SetInt("_SelectedIndex", SelectedIndex);
    material.SetFloat("_SelectedSize", SelectedSize);
    material.SetColor("_SelectedColor", SelectedColor);
}
