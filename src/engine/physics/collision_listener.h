#pragma once

namespace Kivra::Engine {

class Collider;

/// A running component that implements this hears of the colliders on its own node.
///
/// Notices come at the end of a fixed step, the exits before the enters, and once for each pair of colliders.
/// Disabling either collider ends the pair with an exit; destroying one ends it silently. A listener may create,
/// change and destroy whatever it likes.
class ICollisionListener {
public:
    virtual ~ICollisionListener() = default;

    /// `other` has begun to overlap a trigger of this node.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    /// `other` has begun to touch a solid collider of this node, and the physics moves at least one of the two.
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnCollisionExit(Collider& /*other*/) {}
};

}  // namespace Kivra::Engine
