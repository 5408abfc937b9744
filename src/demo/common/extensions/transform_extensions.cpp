/*
 * Reads and writes a node's position, Euler angles and scale, in local or world space. The setters
 * for a single axis read the whole vector, replace one component and write it all back through
 * SetPosition, SetAngles or SetScale, which choose the node's property by the given space. Each
 * setter returns the node, so that calls can be chained.
 */
#include "demo/common/extensions/transform_extensions.h"

namespace Kivra::Common::inline Extensions {
namespace {

using namespace Engine;

constexpr ObjectSpace kLocal = ObjectSpace::Local;
constexpr ObjectSpace kWorld = ObjectSpace::World;

// Works on its own copy of the vector. Axis 0 is x, 1 is y and 2 is z.
Vec3 With(Vec3 v, int axis, float value) {
    v[axis] = value;
    return v;
}

Node& SetPositionOn(Node& node, int axis, float value, ObjectSpace space) {
    return SetPosition(node, With(GetPosition(node, space), axis, value), space);
}

// The two angles that are kept come from ToEuler, not from the last call to a setter. One rotation
// can be written as several Euler triples, so they may differ from the numbers that were set
// before.
Node& SetAngleOn(Node& node, int axis, float value, ObjectSpace space) {
    return SetAngles(node, With(GetAngles(node, space), axis, value), space);
}

// Takes no space, unlike its two neighbours, because SetScale writes only a local scale.
Node& SetScaleOn(Node& node, int axis, float value) {
    return SetScale(node, With(node.LocalScale(), axis, value), kLocal);
}

}  // namespace

Vec3 GetPosition(const Node& node, ObjectSpace space) {
    return space == kWorld ? node.Position() : node.LocalPosition();
}

Node& SetPosition(Node& node, const Vec3& v, ObjectSpace space) {
    space == kWorld ? node.SetPosition(v) : node.SetLocalPosition(v);
    return node;
}

Node& SetWorldPosition(Node& node, const Vec3& v) { return SetPosition(node, v, kWorld); }
// A node at world (1, 2, 3) that is given 5 goes to (5, 2, 3). Under a rotated parent this can
// change more than one component of its local position.
Node& SetWorldPositionX(Node& node, float value) { return SetPositionOn(node, 0, value, kWorld); }
Node& SetWorldPositionY(Node& node, float value) { return SetPositionOn(node, 1, value, kWorld); }
Node& SetWorldPositionZ(Node& node, float value) { return SetPositionOn(node, 2, value, kWorld); }
Node& SetLocalPosition(Node& node, const Vec3& v) { return SetPosition(node, v, kLocal); }
Node& SetLocalPositionX(Node& node, float value) { return SetPositionOn(node, 0, value, kLocal); }
Node& SetLocalPositionY(Node& node, float value) { return SetPositionOn(node, 1, value, kLocal); }
Node& SetLocalPositionZ(Node& node, float value) { return SetPositionOn(node, 2, value, kLocal); }

Vec3 GetAngles(const Node& node, ObjectSpace space) {
    return ToEuler(space == kWorld ? node.Rotation() : node.LocalRotation());
}

// Replaces the whole rotation; nothing is added to the current one.
Node& SetAngles(Node& node, const Vec3& v, ObjectSpace space) {
    space == kWorld ? node.SetRotation(FromEuler(v)) : node.SetLocalRotation(FromEuler(v));
    return node;
}

Node& SetWorldAngles(Node& node, const Vec3& v) { return SetAngles(node, v, kWorld); }
Node& SetWorldAnglesX(Node& node, float value) { return SetAngleOn(node, 0, value, kWorld); }
Node& SetWorldAnglesY(Node& node, float value) { return SetAngleOn(node, 1, value, kWorld); }
Node& SetWorldAnglesZ(Node& node, float value) { return SetAngleOn(node, 2, value, kWorld); }
Node& SetLocalAngles(Node& node, const Vec3& v) { return SetAngles(node, v, kLocal); }
Node& SetLocalAnglesX(Node& node, float value) { return SetAngleOn(node, 0, value, kLocal); }
Node& SetLocalAnglesY(Node& node, float value) { return SetAngleOn(node, 1, value, kLocal); }
Node& SetLocalAnglesZ(Node& node, float value) { return SetAngleOn(node, 2, value, kLocal); }

Vec3 GetScale(const Node& node, ObjectSpace space) { return space == kWorld ? node.LossyScale() : node.LocalScale(); }

// With World the node comes back unchanged, so a scale read from GetScale in world space cannot be
// written back in that space.
Node& SetScale(Node& node, const Vec3& v, ObjectSpace space) {
    if (space == kLocal) node.SetLocalScale(v);
    return node;
}

Node& SetLocalScaleX(Node& node, float value) { return SetScaleOn(node, 0, value); }
Node& SetLocalScaleY(Node& node, float value) { return SetScaleOn(node, 1, value); }
Node& SetLocalScaleZ(Node& node, float value) { return SetScaleOn(node, 2, value); }

Node& ResetLocalPosition(Node& node) { return SetLocalPosition(node, kZero); }
Node& ResetLocalRotation(Node& node) { return SetLocalAngles(node, kZero); }
Node& ResetLocalScale(Node& node) { return SetScale(node, kOne, kLocal); }
// The innermost call runs first: position, then rotation, then scale. Each sets a different local
// property, so none undoes another, and the node ends up aligned with its parent.
Node& ResetLocal(Node& node) { return ResetLocalScale(ResetLocalRotation(ResetLocalPosition(node))); }

}  // namespace Kivra::Common::inline Extensions
