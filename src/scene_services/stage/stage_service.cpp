/*
 * Turns remote scene requests into calls on the engine's nodes. NodeOf narrows a handle to a node
 * or throws, the converters turn protocol values and float spans into engine values, and FloatsOf
 * carries results back. Instantiate, CreatePrimitive and NewSceneNode record what they make in
 * `_instances`; ClearInstances destroys those nodes, and Update drops the entries whose node has
 * already gone. Values from which something else is computed are checked for being finite first.
 */
#include "scene_services/stage/stage_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/reflection/members.h"
#include "engine/render/camera.h"
#include "engine/render/primitives.h"
#include "engine/scene/scene.h"
#include "host/conversions/protocol_values.h"
#include "host/entry/service_manager.h"
#include "host/scene/transform_extensions.h"
#include "host/values/float_arrays.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Stage::SDK {
namespace {

using Engine::Node;
using Engine::Ref;

// The dereference is what has to fail for an empty or destroyed handle. The test after it only
// tells a node from another living object, such as a component, whose class then goes into the
// message.
Node& NodeOf(const ObjectHandle& handle) {
    auto* node = dynamic_cast<Node*>(&*handle);
    if (!node) throw std::invalid_argument(fmt::format("A {} is not a scene object.", handle->Class().Name()));
    return *node;
}

// Looked up afresh on each call, so a change of main camera takes effect with the next request.
Engine::Camera& MainCameraOf(const Engine::Scene& scene) {
    const Ref<Engine::Camera> camera = Engine::Camera::Main(scene);
    if (!camera) throw Engine::NullReferenceError("The scene has no main camera.");
    return *camera;
}

// Copies into a vector, so that GetTransform can answer vectors, quaternions and matrices of
// different lengths through one return type.
template <class T>
std::vector<float> FloatsOf(const T& value) {
    const auto floats = ToArray(value);
    return {floats.begin(), floats.end()};
}

/// A node refuses such a value itself, but what is worked out from one may be finite again, and wrong.
bool CheckFinite(const auto& value, std::string_view what, const Node& node) {
    if (Engine::IsFinite(value)) return true;
    Engine::Log::Error(fmt::format("Cannot set the {} of '{}': the value is not finite.", what, node.Name()));
    return false;
}

// The member pointer lets one check serve both the world and the local setter. It is the angles
// that are checked, because the node gets to see only the quaternion made from them.
void SetEulerAngles(Node& node, void (Node::*setRotation)(const Engine::Quat&), const Engine::Vec3& angles) {
    if (CheckFinite(angles, "rotation", node)) (node.*setRotation)(Engine::FromEuler(angles));
}

// SetLocalToWorld wants the local-to-world form, so the other one is inverted: a world-to-local
// matrix that only shifts by (-2, 0, 0) puts the node at (2, 0, 0). Every other type is taken as
// local-to-world, so pass nothing but the two matrix types.
void SetMatrix(Node& node, TransformTypes type, const Engine::Mat4& matrix) {
    if (!CheckFinite(matrix, "matrix", node)) return;
    SetLocalToWorld(node, type == TransformTypes::worldToLocalMatrix ? Engine::Inverse(matrix) : matrix);
}

// For the error line. A value without a name falls back to its number, which also keeps `name[0]`
// off an empty string.
std::string CapitalizedName(TransformTypes type) {
    std::string name = TransformTypes_Name(type);
    if (name.empty()) return std::to_string(type);
    name[0] = static_cast<char>(std::toupper(name[0]));
    return name;
}

}  // namespace

// The strings are separate from the C++ names, so renaming a member does not change the name it is
// registered under.
void StageService::Describe(Engine::Members& members) {
    members.Field("Blueprints", &StageService::Blueprints);
    members.Field("DefaultMaterial", &StageService::DefaultMaterial);
}

void StageService::Update() {
    // Destroy leaves the list alone, so without this step the entries of nodes destroyed one by
    // one would pile up.
    std::erase_if(_instances, [](const Ref<Node>& instance) { return !instance; });
}

ObjectHandle StageService::MainCamera() const { return MainCameraOf(GetScene()).GetNode(); }

ObjectHandle StageService::Instantiate(const std::string& name, const Core::Vector3& position,
                                       const Core::Quaternion& rotation, const Core::Vector3& scale,
                                       const Core::Color& color, const ObjectHandle& parent) {
    // An entry may be empty or destroyed, so it is tested before its name is read.
    const auto blueprint = std::ranges::find_if(Blueprints, [&](const Ref<Node>& b) { return b && b->Name() == name; });
    if (blueprint == Blueprints.end()) throw std::invalid_argument(fmt::format("No blueprint is named '{}'.", name));
    // Position, rotation and scale are converted before the copy exists, so a missing one throws
    // without leaving a node behind.
    const Engine::Pose pose{ToStage(position), ToStage(rotation)};
    const Engine::Vec3 localScale = ToStage(scale);

    // A parent that is empty or not a node comes through as an empty reference, not as an error.
    Node& copy = GetScene().Instantiate(**blueprint, {.Parent = parent.As<Node>(), .WorldPose = pose});
    // The pose holds only position and rotation. The scale is local and combines with the
    // parent's: 2 under a parent scaled by 3 shows as 6.
    copy.SetLocalScale(localScale);
    _instances.emplace_back(copy);
    // Not shared, so the blueprint and its other copies keep their colour. A copy without a
    // renderer costs an error line and is still returned.
    SetMaterialColor(copy, std::string(Engine::kMainColor), color, false);
    return copy;
}

ObjectHandle StageService::CreatePrimitive(int primitiveType, const std::string& name, const Core::Vector3& position,
                                           const Core::Quaternion& rotation, const Core::Vector3& scale,
                                           const Core::Color& color, const ObjectHandle& parent) {
    // Everything that can refuse comes first, or it would leave a node whose id nobody has been told.
    const Engine::Pose localPose{ToStage(position), ToStage(rotation)};
    const Engine::Vec3 localScale = ToStage(scale);
    const Engine::Color mainColor = ToStage(color);
    Node& primitive =
        Engine::CreatePrimitive(GetScene(), static_cast<Engine::Primitive>(primitiveType), DefaultMaterial);

    if (!name.empty()) primitive.SetName(name);
    // With the local pose kept, the values set next count from the parent: position (1, 0, 0)
    // under an unrotated, unscaled parent at (5, 0, 0) ends at (6, 0, 0) in the world, where
    // Instantiate would give (1, 0, 0).
    primitive.SetParent(parent.As<Node>(), Engine::Keep::LocalPose);
    primitive.SetLocalPosition(localPose.Position);
    primitive.SetLocalRotation(localPose.Rotation);
    primitive.SetLocalScale(localScale);
    // Relies on a fresh primitive having a renderer, since GetMaterial is null without one. Asking
    // for the primitive's own material keeps the colour off DefaultMaterial.
    GetMaterial(primitive, false)->SetColor(mainColor);
    return _instances.emplace_back(primitive);
}

ObjectHandle StageService::NewSceneNode(const std::string& name) {
    return _instances.emplace_back(GetScene().CreateNode(name));
}

ObjectHandle StageService::FindSceneNode(const std::string& name) const {
    // Otherwise the fallback below would search for a bare "/".
    if (name.empty()) return nullptr;
    if (const Ref<Node> active = GetScene().Find(name)) return active;
    // The added slash makes the name a path from the root: "Lamp" finds an inactive Lamp at the
    // top as "/Lamp", but an inactive one further down needs its whole path.
    return GetScene().Find(name.starts_with('/') ? name : '/' + name, Engine::Search::IncludeInactive);
}

ObjectHandle StageService::FindAnchorSceneNode(const std::string& anchorId) const {
    if (anchorId.empty()) return nullptr;
    if (const auto anchors = AnchorService::Instance()) return anchors->GetAnchorById(anchorId);
    LogError("Could not find anchor's game object. AnchorService is null!");
    return nullptr;
}

void StageService::ClearInstances() {
    // An entry may have died since the last Update, for instance as the child of a node destroyed
    // just before. Destroy passes over it.
    for (; !_instances.empty(); _instances.pop_back()) Destroy(_instances.back());
}

void StageService::Destroy(const ObjectHandle& sceneNode) {
    // As the host goes it waits for every open call, so it cannot go in the middle of one.
    if (const auto node = sceneNode.As<Node>()) {
        // Inactive hosts count too, or one that is switched off would be destroyed at once, in the
        // middle of the call.
        node->FindComponent<ServiceManager>(Engine::Search::IncludeInactive) ? node->Destroy()
                                                                             : node->DestroyImmediate();
    } else if (const auto component = sceneNode.As<Component>()) {
        component.As<ServiceManager>() ? component->Destroy() : component->DestroyImmediate();
    }
}

std::string StageService::GetName(const ObjectHandle& sceneNode) const { return NodeOf(sceneNode).Name(); }

void StageService::SetName(const ObjectHandle& sceneNode, const std::string& name) { NodeOf(sceneNode).SetName(name); }

void StageService::SetParent(const ObjectHandle& sceneNode, const ObjectHandle& parent) {
    // The parent goes through NodeOf as well, so an empty one is refused here, unlike in the
    // creating methods.
    NodeOf(sceneNode).SetParent(NodeOf(parent));
}

bool StageService::GetActive(const ObjectHandle& sceneNode) const { return NodeOf(sceneNode).IsActive(); }

bool StageService::SetActive(const ObjectHandle& sceneNode, bool active) {
    Node& node = NodeOf(sceneNode);
    node.SetActive(active);
    // Read back from the node. It is the node's own flag, so true does not mean that the ancestors
    // are active.
    return node.IsActive();
}

ObjectHandle StageService::GetComponent(const ObjectHandle& sceneNode, const std::string& componentType) const {
    return NodeOf(sceneNode).GetComponent(componentType);
}

// Each case resolves the node for itself, so an unknown type answers empty whatever the handle is.
std::vector<float> StageService::GetTransform(const ObjectHandle& sceneNode, TransformTypes type) const {
    switch (type) {
        case TransformTypes::position:
            return FloatsOf(NodeOf(sceneNode).Position());
        case TransformTypes::localPosition:
            return FloatsOf(NodeOf(sceneNode).LocalPosition());
        case TransformTypes::rotation:
            return FloatsOf(NodeOf(sceneNode).Rotation());
        case TransformTypes::localRotation:
            return FloatsOf(NodeOf(sceneNode).LocalRotation());
        case TransformTypes::localScale:
            return FloatsOf(NodeOf(sceneNode).LocalScale());
        case TransformTypes::lossyScale:
            return FloatsOf(NodeOf(sceneNode).LossyScale());
        case TransformTypes::eulerAngles:
            // Worked out from the quaternion, so the angles may differ from those once set while
            // meaning the same rotation.
            return FloatsOf(Engine::ToEuler(NodeOf(sceneNode).Rotation()));
        case TransformTypes::localEulerAngles:
            return FloatsOf(Engine::ToEuler(NodeOf(sceneNode).LocalRotation()));
        case TransformTypes::worldToLocalMatrix:
            return FloatsOf(NodeOf(sceneNode).WorldToLocal());
        case TransformTypes::localToWorldMatrix:
            return FloatsOf(NodeOf(sceneNode).LocalToWorld());
        default:
            return {};
    }
}

void StageService::SetTranform(const ObjectHandle& sceneNode, TransformTypes type, std::span<const float> value) {
    if (const auto anchors = AnchorService::Instance()) {
        // Only an anchor's visual has an id here; other nodes pass by.
        if (const auto anchorId = anchors->GetAnchorId(sceneNode.As<Node>())) anchors->RemoveAnchor(*anchorId);
    }
    // Node and floats are both resolved before a setter runs, so a bad handle or a short span
    // throws with the transform unchanged.
    switch (type) {
        case TransformTypes::position:
            return NodeOf(sceneNode).SetPosition(ToVector3(value));
        case TransformTypes::localPosition:
            return NodeOf(sceneNode).SetLocalPosition(ToVector3(value));
        case TransformTypes::rotation:
            return NodeOf(sceneNode).SetRotation(ToQuaternion(value));
        case TransformTypes::localRotation:
            return NodeOf(sceneNode).SetLocalRotation(ToQuaternion(value));
        case TransformTypes::localScale:
            return NodeOf(sceneNode).SetLocalScale(ToVector3(value));
        case TransformTypes::eulerAngles:
            return SetEulerAngles(NodeOf(sceneNode), &Node::SetRotation, ToVector3(value));
        case TransformTypes::localEulerAngles:
            return SetEulerAngles(NodeOf(sceneNode), &Node::SetLocalRotation, ToVector3(value));
        case TransformTypes::worldToLocalMatrix:
        case TransformTypes::localToWorldMatrix:
            return SetMatrix(NodeOf(sceneNode), type, ToMatrix4x4(value));
        // `lossyScale` can be read but not set, so it ends here and is logged as "LossyScale".
        default:
            Engine::Log::Error("Cannot set transform to type: " + CapitalizedName(type));
    }
}

void StageService::SetCameraProject(std::span<const float> projectionMatix) {
    Engine::Camera& camera = MainCameraOf(GetScene());
    // Row by row, so the fifth float starts the second row.
    const Engine::Mat4 projection = ToMatrix4x4(projectionMatix);
    if (CheckFinite(projection, "projection", camera.GetNode())) camera.SetProjectionMatrix(projection);
}

}  // namespace Kivra::Stage::SDK
