/*
 * Mirrors detection replies as nodes in the scene. Subscribe waits for the server, and from then
 * on OnObjectDetected checks each entry and passes the usable ones to Show, which finds the
 * instance by id or creates it, stamps it and moves it. Adopt enters a new instance both in
 * _instanceById, for lookup, and in _instances, for ordered listing. PruneInactive ages the
 * instances each frame and clears dead references from both. AddTrackedObject goes the other way
 * and sends marker positions back in the anchor's space.
 */
#include "characters/detection/object_detection_consumer.h"

#include <fmt/format.h>

#include <algorithm>

#include "characters/settings/consumer_settings.h"
#include "engine/core/enum_info.h"
#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "engine/render/primitives.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "host/conversions/protocol_values.h"
#include "host/entry/service_container.h"
#include "host/entry/service_manager.h"
#include "host/scene/transform_extensions.h"
#include "host/values/named_colors.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Stage::SDK {

using namespace Engine;
using TrackedInstance = ObjectDetectionConsumer::TrackedInstance;

namespace {

// Null both without an anchor service and without an anchor. It is looked up on every call, so a
// different first anchor counts from the next report on.
Ref<Node> FirstAnchor() {
    const auto anchors = AnchorService::Instance();
    return anchors ? anchors->FirstAnchor() : nullptr;
}

/// False, after an error line, for a value of that entry which is absent or not finite.
template <class Value>
bool IsUsable(bool isPresent, const Value& value, std::string_view what, const std::string& id) {
    // Presence is tested first, so an absent value is never converted.
    if (isPresent && IsFinite(ToStage(value))) return true;
    Engine::Log::Error(fmt::format("Failed in ObjectDetectionConsumer.OnObjectDetected. Error: The {} of '{}' is {}.",
                                   what, id, isPresent ? "not finite" : "absent"));
    return false;
}

/// None, after an error line, before the host has started.
std::shared_ptr<ServiceContainer> ServerFor(std::string_view operation) {
    // Held as a shared pointer, so the container stays alive while the caller uses its client.
    std::shared_ptr<ServiceContainer> server = ServiceManager::Server();
    if (!server) {
        Engine::Log::Error(
            fmt::format("Failed in ObjectDetectionConsumer.{}. Object Detection Client is null.", operation));
    }
    return server;
}

}  // namespace

void TrackedInstance::Describe(Members& members) {
    members.Field("Id", &TrackedInstance::Id);
    members.Field("Type", &TrackedInstance::Type);
    members.Field("ColorName", &TrackedInstance::ColorName);
    members.Field("Color", &TrackedInstance::Color);
    members.Field("Rays", &TrackedInstance::Rays);
    members.Field("LastUpdateTime", &TrackedInstance::LastUpdateTime);
    members.Field("Radius", &TrackedInstance::Radius);
}

std::string TrackedInstance::ToString() const {
    const Vec3 at = GetNode().Position();
    return fmt::format("{}:{}@({:.1f}, {:.1f}, {:.1f})", EnumName(Type), Id, at.x, at.y, at.z);
}

// The time serves to compute the age, and the frame number keeps PruneInactive off an instance
// reported in the current frame. Activating the node brings back one that had been hidden for its
// age.
void TrackedInstance::MarkSeen() {
    LastUpdateTime = Time().Now;
    _lastUpdateFrame = Time().FrameCount;
    GetNode().SetActive(true);
}

void ObjectDetectionConsumer::Describe(Members& members) {
    using Self = ObjectDetectionConsumer;
    members.Field("MarkerMaterial", &Self::MarkerMaterial);
    members.Field("Blueprints", &Self::Blueprints);
    members.Field("SmoothRotationFactor", &Self::SmoothRotationFactor);
    members.Field("SmoothPositionalFactor", &Self::SmoothPositionalFactor);
    members.Field("SmoothRotationAngleThreshold", &Self::SmoothRotationAngleThreshold);
    members.Field("SmoothPositionalThreshold", &Self::SmoothPositionalThreshold);
    members.Field("ModelLayer", &Self::ModelLayer);
    members.Field("IsDebug", &Self::IsDebug);
    members.Field("CameraIds", &Self::CameraIds);
    members.Property("ModelLayerName", &Self::ModelLayerName);
}

std::string ObjectDetectionConsumer::ModelLayerName() const { return GetScene().LayerName(ModelLayer); }

Vec3 ObjectDetectionConsumer::AnchorTransform(const Core::Vector3& position) {
    const Ref<Node> anchor = FirstAnchor();
    return anchor ? anchor->TransformPoint(ToStage(position)) : ToStage(position);
}

Quat ObjectDetectionConsumer::AnchorTransform(const Core::Quaternion& rotation) {
    const Ref<Node> anchor = FirstAnchor();
    // The anchor's rotation stands on the left because the reported one is relative to it: an
    // anchor turned by 90 degrees and an item by 30 about the same axis give 120.
    return anchor ? anchor->Rotation() * ToStage(rotation) : ToStage(rotation);
}

Vec3 ObjectDetectionConsumer::AnchorInverseTransform(const Vec3& position) {
    const Ref<Node> anchor = FirstAnchor();
    return anchor ? anchor->InverseTransformPoint(position) : position;
}

Routine ObjectDetectionConsumer::Subscribe() {
    while (!ServiceManager::Server()) co_await NextFrame{};
    // The callback holds a bare this, so the subscription must not outlive the consumer. OnDisable
    // cancels it.
    _detections = ServiceManager::Server()->ObjectDetectionClient().OnObjectDetected().Subscribe(
        [this](const GRPC::Velmo::ObjectDetectionReply& e) { OnObjectDetected(e); });
}

void ObjectDetectionConsumer::OnDisable() {
    // Covers a consumer that is disabled while Subscribe still waits for the server. Otherwise the
    // routine could subscribe after the cancel below.
    StopAllRoutines();
    _detections.Cancel();
}

void ObjectDetectionConsumer::OnObjectDetected(const GRPC::Velmo::ObjectDetectionReply& e) {
    CameraIds.assign(e.cameras().begin(), e.cameras().end());
    for (const auto& marker : e.markers()) {
        if (IsUsable(marker.has_position(), marker.position(), "position", marker.id())) Show(marker);
    }
    for (const auto& item : e.items()) {
        // The rotation is looked at only once the position has passed, so an item causes at most
        // one error line per reply.
        if (IsUsable(item.has_position(), item.position(), "position", item.id()) &&
            IsUsable(item.has_rotation(), item.rotation(), "rotation", item.id())) {
            Show(item);
        }
    }
}

void ObjectDetectionConsumer::Show(const GRPC::Velmo::TrackedMarker& marker) {
    const Ref<TrackedInstance> known = Find(marker.id());
    // CreateMarker runs only for an unknown id. Type and colour are set there, so later reports
    // update rays, radius and pose but leave the colour as it was.
    TrackedInstance& instance = known ? *known : CreateMarker(marker);
    instance.Rays.clear();
    for (const Core::Vector3& ray : marker.rays()) instance.Rays.push_back(ToStage(ray));
    instance.Radius = marker.radius();
    instance.MarkSeen();

    Node& node = instance.GetNode();
    node.SetPosition(AnchorTransform(marker.position()));
    // With a ControllerSize of 0.02 and a radius of 0.01 the scale is 0.02 * 100 * 0.01 = 0.02.
    // Unlike objects, markers are placed without smoothing.
    node.SetLocalScale(Vec3(ConsumerSettings::Current().ControllerSize * 100 * instance.Radius));
}

void ObjectDetectionConsumer::Show(const GRPC::Velmo::TrackedObject& item) {
    const Ref<TrackedInstance> known = Find(item.id());
    // The name selects a blueprint only when the instance is made. A later report of the same id
    // under another name keeps the model.
    TrackedInstance& instance = known ? *known : Adopt(CreateModel(item.name()), item.id(), InstanceType::Object);
    instance.MarkSeen();

    Node& node = instance.GetNode();
    const Vec3 position = AnchorTransform(item.position());
    // With the default threshold of 0.03 and factor of 0.2, a shift of 0.02 moves the node by
    // 0.016 and leaves 0.004 for later reports, while a shift of 0.05 is applied in full. Small
    // noise is damped without making real movement lag.
    const bool isJitter = glm::distance(node.Position(), position) < SmoothPositionalThreshold;
    node.SetPosition(isJitter ? Lerp(node.Position(), position, 1 - SmoothPositionalFactor) : position);

    // Brought to unit length before it is compared and blended. With the defaults, a turn of 10
    // degrees is under the limit of 12 and is applied by about 8.
    const Quat rotation = Normalize(AnchorTransform(item.rotation()));
    const bool isWobble = Angle(node.Rotation(), rotation) < SmoothRotationAngleThreshold;
    node.SetRotation(isWobble ? Lerp(node.Rotation(), rotation, 1 - SmoothRotationFactor) : rotation);
}

TrackedInstance& ObjectDetectionConsumer::CreateMarker(const GRPC::Velmo::TrackedMarker& marker) {
    Node& sphere = CreatePrimitive(GetScene(), Primitive::Sphere, MarkerMaterial);
    TrackedInstance& instance = Adopt(sphere, marker.id(), InstanceType::Marker);
    instance.ColorName = marker.type();
    instance.Color = Parse(marker.type());

    // The renderer's own material is coloured, so that other markers made from MarkerMaterial keep
    // theirs.
    Material& material = *sphere.GetComponent<Renderer>()->OwnMaterial();
    material.SetColor(instance.Color);
    // Only ever switches transparency on, so a material that is transparent already stays so. A
    // type that names no colour gives the clear one, which has no alpha and ends up here too.
    material.IsTransparent |= instance.Color.a < 1;
    return instance;
}

Node& ObjectDetectionConsumer::CreateModel(const std::string& blueprintName) {
    for (const Ref<Node>& blueprint : Blueprints) {
        // Empty slots in the list are skipped, and the name has to match exactly.
        if (blueprint && blueprint->Name() == blueprintName) return GetScene().Instantiate(*blueprint);
    }
    Engine::Log::Warning(fmt::format(
        "Failed in OnObjectDetected. Could not find blueprint named: {} defaulting to a cube", blueprintName));
    // The object is tracked all the same. Show sets no scale for objects, so the cube keeps this
    // size, and the warning comes once per creation and not with every report.
    Node& cube = CreatePrimitive(GetScene(), Primitive::Cube, MarkerMaterial);
    cube.SetLocalScale(Vec3(0.1f));
    return cube;
}

TrackedInstance& ObjectDetectionConsumer::Adopt(Node& node, const std::string& id, InstanceType type) {
    SetLayerRecursive(node, ModelLayer);
    node.SetParent(GetNode());
    node.SetName(id);
    auto& instance = node.AddComponent<TrackedInstance>();
    instance.Id = id;
    instance.Type = type;
    // Replaces a dead reference left under the same id. In _instances the new one goes to the end,
    // and the dead one stays until the next prune.
    _instanceById[id] = instance;
    _instances.emplace_back(instance);
    return instance;
}

// Null for an unknown id and also for an instance destroyed since, so callers create a new one in
// both cases.
Ref<TrackedInstance> ObjectDetectionConsumer::Find(const std::string& id) const {
    const auto found = _instanceById.find(id);
    return found == _instanceById.end() ? nullptr : found->second;
}

ObjectDetectionConsumer::Instances ObjectDetectionConsumer::InstancesOf(InstanceType type) const {
    Instances matches;
    // Dead references can remain in the list until the next prune, hence the null test.
    std::ranges::copy_if(_instances, std::back_inserter(matches),
                         [&](const Ref<TrackedInstance>& instance) { return instance && instance->Type == type; });
    return matches;
}

void ObjectDetectionConsumer::PruneInactive() {
    const ConsumerSettings& settings = ConsumerSettings::Current();
    // When this is off, nothing is hidden either, and dead references are not swept.
    if (!settings.DestroyInactivePersons) return;
    for (std::size_t i = _instances.size(); i-- > 0;) {
        TrackedInstance* instance = _instances[i].Get();
        // A report that came in a fixed step bears that step's time, which in a long frame is old already.
        if (!instance || instance->_lastUpdateFrame == Time().FrameCount) continue;
        const auto age = static_cast<float>(Time().Now - instance->LastUpdateTime);
        if (age > settings.HidePersonMaxSeconds) instance->GetNode().SetActive(false);
        // With limits of 1 second for hiding and 5 for destroying, an instance is hidden at age 2
        // and gone at age 6; a report in between shows it again. This has to remain the last use
        // of the pointer. The list itself is not shortened until the loop has ended.
        if (age > settings.InactivePersonMaxSeconds) instance->GetNode().DestroyImmediate();
    }
    if (std::erase_if(_instances, [](const Ref<TrackedInstance>& instance) { return !instance; }) > 0) {
        // Adopt puts every instance in both containers, so the map needs a sweep only when the
        // list had dead entries.
        std::erase_if(_instanceById, [](const auto& entry) { return !entry.second; });
    }
}

void ObjectDetectionConsumer::AddTrackedObject(const std::string& name, std::span<const Ref<TrackedInstance>> markers) {
    const auto server = ServerFor("AddTrackedObject");
    if (!server) return;

    Vec3 mean = kZero;
    // Each marker has to be alive, as it is dereferenced unchecked. Markers at x = 1 and x = 3 add
    // 0.5 and 1.5 to a mean of 2. With no markers the loop does not run, so nothing is divided by
    // zero.
    for (const auto& marker : markers) mean += marker->GetNode().Position() / static_cast<float>(markers.size());
    const Vec3 origin = AnchorInverseTransform(mean);

    std::vector<std::string> types;
    std::vector<Core::Vector3> positions;
    for (const auto& marker : markers) {
        types.push_back(marker->ColorName);
        // Both points are taken into the anchor's space before the subtraction, so the offset
        // follows its axes. Without an anchor, the markers at 1 and 3 become -1 and 1. Types and
        // positions correspond by index.
        positions.push_back(ToCore(AnchorInverseTransform(marker->GetNode().Position()) - origin));
    }
    server->ObjectDetectionClient().AddTrackedObject(name, types, positions);
}

void ObjectDetectionConsumer::RemoveTrackedObject(const std::string& name) {
    if (const auto server = ServerFor("RemoveTrackedObject")) server->ObjectDetectionClient().RemoveTrackedObject(name);
}

}  // namespace Kivra::Stage::SDK
