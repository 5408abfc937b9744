/*
 * Keeps a pose as a local and a world matrix, with position, rotation and scale read back from
 * both. A setter overwrites one of these values and rebuilds its matrix from the three; a world
 * matrix then goes through PlaceAt, which derives the local one. Both ways end in ApplyRecursive,
 * which carries the change down to the children.
 */
#include "characters/rig/solver/transform_info.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

TransformInfo::TransformInfo(const Mat4& localToWorld) { PlaceAt(localToWorld); }

void TransformInfo::SetParent(TransformInfo* parent) {
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    // PlaceAt reads the old world matrix to find the new local one before ApplyRecursive
    // overwrites it.
    PlaceAt(_localToWorldMatrix);
}

void TransformInfo::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    UpdateLocal();
}

void TransformInfo::SetLocalRotation(const Quat& rotation) {
    _localRotation = rotation;
    UpdateLocal();
}

void TransformInfo::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    UpdateLocal();
}

void TransformInfo::SetPosition(const Vec3& position) {
    _position = position;
    UpdateWorld();
}

void TransformInfo::SetRotation(const Quat& rotation) {
    _rotation = rotation;
    UpdateWorld();
}

void TransformInfo::SetLossyScale(const Vec3& scale) {
    _lossyScale = scale;
    UpdateWorld();
}

void TransformInfo::UpdateLocal() {
    _localToParentMatrix = Trs(_localPosition, _localRotation, _localScale);
    ApplyRecursive();
}

void TransformInfo::UpdateWorld() { PlaceAt(Trs(_position, _rotation, _lossyScale)); }

void TransformInfo::PlaceAt(const Mat4& localToWorld) {
    // Under a parent at x = 2, neither turned nor scaled, a world x of 5 becomes a local x of 3.
    _localToParentMatrix = _parent ? Inverse(_parent->_localToWorldMatrix) * localToWorld : localToWorld;
    ApplyRecursive();
}

void TransformInfo::ApplyRecursive() {
    // The children multiply by this matrix, so it must be final before they are visited.
    _localToWorldMatrix = _parent ? _parent->_localToWorldMatrix * _localToParentMatrix : _localToParentMatrix;
    DecomposeMatrix();
    for (TransformInfo* child : _children) child->ApplyRecursive();
}

void TransformInfo::DecomposeMatrix() {
    _localPosition = TranslationOf(_localToParentMatrix);
    _localRotation = RotationOf(_localToParentMatrix);
    _localScale = ScaleOf(_localToParentMatrix);
    _position = TranslationOf(_localToWorldMatrix);
    _rotation = RotationOf(_localToWorldMatrix);
    _lossyScale = ScaleOf(_localToWorldMatrix);
}

}  // namespace Kivra::Stage::SDK
