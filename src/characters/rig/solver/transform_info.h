#pragma once

#include <vector>

#include "engine/math/math.h"

namespace Kivra::Stage::SDK {

/// A transform of a hierarchy that lives outside the scene. Every change updates the whole subtree at once, so all
/// values are always current. Whoever makes a hierarchy owns its members and ends them together.
class TransformInfo {
public:
    explicit TransformInfo(const Engine::Mat4& localToWorld);
    TransformInfo(const TransformInfo&) = delete;
    TransformInfo& operator=(const TransformInfo&) = delete;

    TransformInfo* Parent() const { return _parent; }
    const std::vector<TransformInfo*>& Children() const { return _children; }
    /// Keeps the place in the world.
    void SetParent(TransformInfo* parent);

    const Engine::Mat4& LocalToParentMatrix() const { return _localToParentMatrix; }
    const Engine::Vec3& LocalPosition() const { return _localPosition; }
    const Engine::Quat& LocalRotation() const { return _localRotation; }
    const Engine::Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Engine::Vec3& position);
    void SetLocalRotation(const Engine::Quat& rotation);
    void SetLocalScale(const Engine::Vec3& scale);

    const Engine::Mat4& LocalToWorldMatrix() const { return _localToWorldMatrix; }
    const Engine::Vec3& Position() const { return _position; }
    const Engine::Quat& Rotation() const { return _rotation; }
    const Engine::Vec3& LossyScale() const { return _lossyScale; }
    void SetPosition(const Engine::Vec3& position);
    void SetRotation(const Engine::Quat& rotation);
    void SetLossyScale(const Engine::Vec3& scale);

private:
    void UpdateLocal();
    void UpdateWorld();
    void PlaceAt(const Engine::Mat4& localToWorld);
    void ApplyRecursive();
    void DecomposeMatrix();

    Engine::Vec3 _localPosition;
    Engine::Vec3 _localScale;
    Engine::Vec3 _position;
    Engine::Vec3 _lossyScale;
    Engine::Quat _localRotation;
    Engine::Quat _rotation;
    Engine::Mat4 _localToParentMatrix;
    Engine::Mat4 _localToWorldMatrix;
    TransformInfo* _parent = nullptr;
    std::vector<TransformInfo*> _children;
};

}  // namespace Kivra::Stage::SDK
