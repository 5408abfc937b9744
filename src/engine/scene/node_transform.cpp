#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace Kivra::Engine {
namespace {

/// How far each column of `axes` reaches along the same axis of `rotation`.
Vec3 ScaleAlong(const Quat& rotation, const Mat4& axes) {
    const glm::mat3 unit = glm::mat3_cast(rotation);
    return {glm::dot(unit[0], Vec3(axes[0])), glm::dot(unit[1], Vec3(axes[1])), glm::dot(unit[2], Vec3(axes[2]))};
}

/// The point that an affine `m` takes to `world`, by Cramer's rule. Not finite when there is none.
Vec3 SolvePoint(const Mat4& m, const Vec3& world) {
    const Vec3 x = m[0];
    const Vec3 y = m[1];
    const Vec3 z = m[2];
    const Vec3 offset = world - Vec3(m[3]);
    const Vec3 yz = glm::cross(y, z);
    return Vec3(glm::dot(offset, yz), glm::dot(offset, glm::cross(z, x)), glm::dot(offset, glm::cross(x, y))) /
           glm::dot(x, yz);
}

}  // namespace

void Node::SetLocalPosition(const Vec3& position) {
    if (!IsFinite(position)) return RefuseNotFinite("position");
    _localPosition = position;
    Invalidate();
}

void Node::SetLocalRotation(const Quat& rotation) {
    if (!IsFinite(rotation)) return RefuseNotFinite("rotation");
    // A unit rotation is stored bit for bit, so that what was written reads back.
    _localRotation = std::abs(glm::dot(rotation, rotation) - 1) < 5e-7f ? rotation : Normalize(rotation);
    Invalidate();
}

void Node::SetLocalScale(const Vec3& scale) {
    if (!IsFinite(scale)) return RefuseNotFinite("scale");
    _localScale = scale;
    Invalidate();
}

void Node::SetPosition(const Vec3& position) {
    if (!_parent || !IsFinite(position)) return SetLocalPosition(position);
    const Vec3 local = SolvePoint(_parent->World().Matrix, position);
    if (IsFinite(local)) SetLocalPosition(local);
}

void Node::SetRotation(const Quat& rotation) {
    SetLocalRotation(_parent ? Inverse(_parent->World().Rotation) * rotation : rotation);
}

void Node::SetPose(const Pose& pose) {
    SetPosition(pose.Position);
    SetRotation(pose.Rotation);
}

void Node::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = Normalize(target - Position());
    if (direction != kZero) SetRotation(LookRotation(direction, up));
}

Vec3 Node::LossyScale() const { return _parent ? ScaleAlong(World().Rotation, World().Matrix) : _localScale; }

void Node::RestoreWorldTransform(const WorldTransform& world) {
    if (!IsFinite(world.Matrix)) return;
    SetPose({world.Matrix[3], world.Rotation});
    // The local scale under which LossyScale reads as before. An axis that the parent flattens keeps its own.
    const Mat4 unscaled = (_parent ? _parent->World().Matrix : kIdentity) * Trs(kZero, _localRotation);
    const Vec3 scale = ScaleAlong(world.Rotation, world.Matrix) / ScaleAlong(world.Rotation, unscaled);
    for (int axis = 0; axis < 3; ++axis) {
        if (std::isfinite(scale[axis])) _localScale[axis] = scale[axis];
    }
    Invalidate();
}

void Node::Invalidate() {
    // A stale node has only stale descendants, so posing a chain from the top down marks each bone once.
    Node* node = this;
    while (true) {
        const bool wasStale = std::exchange(node->_isStale, true);
        if (!wasStale && node->_children.First) {
            node = node->_children.First;
            continue;
        }
        while (node != this && !node->_next) node = node->_parent;
        if (node == this) return;
        node = node->_next;
    }
}

void Node::Recompute() const {
    // Up to the highest stale ancestor, leaving a trail; then down along it. Depth costs no stack this way.
    const Node* node = this;
    _staleChild = nullptr;
    for (; node->_parent && node->_parent->_isStale; node = node->_parent) node->_parent->_staleChild = node;

    for (; node; node = node->_staleChild) {
        WorldTransform& world = node->_world;
        if (const Node* parent = node->_parent) {
            const Mat4& above = parent->_world.Matrix;
            const auto turned = [&above](const Vec3& v) { return above[0] * v.x + above[1] * v.y + above[2] * v.z; };
            const glm::mat3 axes = glm::mat3_cast(node->_localRotation);
            world.Matrix[0] = turned(axes[0]) * node->_localScale.x;
            world.Matrix[1] = turned(axes[1]) * node->_localScale.y;
            world.Matrix[2] = turned(axes[2]) * node->_localScale.z;
            world.Matrix[3] = turned(node->_localPosition) + above[3];
            world.Rotation = parent->_world.Rotation * node->_localRotation;
        } else {
            world = {Trs(node->_localPosition, node->_localRotation, node->_localScale), node->_localRotation};
        }
        node->_isStale = false;
    }
}

void Node::RefuseNotFinite(std::string_view what) const {
    Log::Error(fmt::format("Cannot set the {} of '{}': the value is not finite.", what, _name));
}

}  // namespace Kivra::Engine
