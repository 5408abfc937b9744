#include "host/scene/transform_extensions.h"

#include "engine/scene/scene.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

namespace {

Mat4 InParentSpace(const Node& node, const Mat4& world) {
    const Ref<Node> parent = node.Parent();
    return parent ? parent->WorldToLocal() * world : world;
}

}  // namespace

Decomposed Decompose(const Mat4& m) { return {ExtractTranslation(m), ExtractRotation(m), ExtractScale(m)}; }

void SetLocalToWorld(Node& node, const Mat4& localToWorld) {
    const Decomposed local = Decompose(InParentSpace(node, localToWorld));
    node.SetLocalPosition(local.Translation);
    node.SetLocalRotation(local.Rotation);
    node.SetLocalScale(local.Scale);
}

void Reset(Node& node) { SetLocalToWorld(node, kIdentity); }

Mat4 localToParentMatrix(const Node& node) { return InParentSpace(node, node.LocalToWorld()); }

std::vector<Vec3> TransformPoints(const Ref<Node>& node, std::span<const Vec3> points) {
    std::vector<Vec3> moved(points.begin(), points.end());
    TransformPointsInplace(node, moved);
    return moved;
}

void TransformPointsInplace(const Ref<Node>& node, std::span<Vec3> points) {
    if (!node) return;
    const Mat4 localToWorld = node->LocalToWorld();
    for (Vec3& point : points) point = TransformPoint(localToWorld, point);
}

std::vector<Vec3> GetChildTransformsAsPoints(Node& source) {
    std::vector<Vec3> points;
    for (const Node& node : source.Subtree(Search::ActiveOnly)) {
        if (&node != &source) points.push_back(node.Position());
    }
    return points;
}

Ref<Node> FindDeepChild(Node& parent, std::string_view name) {
    for (const Node& node : DFS(parent)) {
        if (Ref<Node> match = node.Find(name)) return match;
    }
    return nullptr;
}

void DestroyChildren(Node& parent) {
    std::vector<Node*> children;
    for (Node& child : parent.Children()) children.push_back(&child);
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Destroy();
}

void SetLayer(Node& node, std::string_view layerName, bool recursive) {
    const int layer = node.GetScene().LayerIndex(layerName);
    node.SetLayer(layer);
    if (recursive && layer >= 0) SetLayerRecursive(node, layer);
}

void SetLayerRecursive(Node& node, int layer) {
    for (Node& each : DFS(node)) each.SetLayer(layer);
}

}  // namespace Kivra::Stage::SDK
