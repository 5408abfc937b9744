/*
 * Draws a bone in its own local space. DrawOverlay looks up the gizmo whose settings apply and
 * keeps it in _root; DrawSelectedOverlay relies on that lookup and draws nothing before it has
 * succeeded. Both end in DrawGizmos, which reads the size from _root.
 */
#include "characters/rig/components/joint_gizmo.h"

#include "engine/reflection/members.h"
#include "engine/scene/node.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

void JointGizmo::Describe(Members& members) {
    members.Field("Size", &JointGizmo::Size);
    members.Field("Color", &JointGizmo::Color);
    members.Field("LeftColor", &JointGizmo::LeftColor);
    members.Field("RightColor", &JointGizmo::RightColor);
}

void JointGizmo::DrawOverlay(Overlay& overlay) {
    if (!IsEnabled()) return;
    _root = GetNode().Root().FindComponent<JointGizmo>();
    if (!_root) return;
    const std::string& name = GetNode().Name();
    const bool isRight = name.ends_with("_r") || name.ends_with("_R");
    const bool isLeft = name.ends_with("_l") || name.ends_with("_L");
    DrawGizmos(overlay, isRight ? _root->RightColor : isLeft ? _root->LeftColor : _root->Color);
}

void JointGizmo::DrawSelectedOverlay(Overlay& overlay) {
    if (IsEnabled() && _root) DrawGizmos(overlay, kGreen);
}

void JointGizmo::DrawGizmos(Overlay& overlay, const Engine::Color& color) const {
    overlay.Ink = color;
    // With this matrix the joint is the origin and a child's local position can be used as it is.
    overlay.Matrix = GetNode().LocalToWorld();
    overlay.DrawWireSphere(kZero, _root->Size);
    for (const Node& child : GetNode().Children()) {
        // Four points on the ball, all in the plane of right and forward, form the pyramid's base.
        for (const Vec3& corner : {-kRight, kRight, kForward, -kForward}) {
            overlay.DrawLine(corner * _root->Size, child.LocalPosition());
        }
    }
}

}  // namespace Kivra::Stage::SDK
