#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/subscription.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "host/scene/singleton.h"
#include "protocol/velmo.h"

namespace Kivra::Stage::SDK {

/// Shows what the vision server detects, placed through the first anchor: a coloured sphere for each marker and a copy
/// of a blueprint for each object. What is no longer reported is hidden and destroyed by the skeleton consumer's limits
/// for persons. It also teaches the server new objects, made of markers that are in sight. Main thread only.
///
/// It listens from its start until it is first disabled.
class ObjectDetectionConsumer final : public Singleton<ObjectDetectionConsumer> {
public:
    enum class InstanceType { Marker = 0, Object = 1 };

    /// On every node that the consumer makes.
    class TrackedInstance final : public Engine::Component {
    public:
        static void Describe(Engine::Members& members);

        /// Such as "Marker:7@(1.0, 0.0, 2.5)".
        std::string ToString() const;

        std::string Id;
        InstanceType Type = InstanceType::Marker;
        /// Of a marker: its type, and the colour of that name or else the clear one.
        std::string ColorName;
        Engine::Color Color = Engine::kClear;
        /// Of a marker, as last reported: in the anchor's space.
        std::vector<Engine::Vec3> Rays;
        /// On the scene's clock.
        double LastUpdateTime = 0;
        /// Of a marker, in metres.
        float Radius = 0;

    private:
        friend class ObjectDetectionConsumer;

        void MarkSeen();

        std::uint64_t _lastUpdateFrame = 0;
    };

    using Instances = std::vector<Engine::Ref<TrackedInstance>>;

    static void Describe(Engine::Members& members);

    /// For markers, each of which colours a copy, and for the cube of an object without a blueprint.
    Engine::MaterialPtr MarkerMaterial;
    /// An object is a copy of the first that has its name.
    std::vector<Engine::Ref<Engine::Node>> Blueprints;
    /// The share of an object's pose that remains after a change below the threshold; a larger one applies at once.
    float SmoothRotationFactor = 0.2f;
    float SmoothPositionalFactor = 0.2f;
    /// In degrees, and in metres.
    float SmoothRotationAngleThreshold = 12;
    float SmoothPositionalThreshold = 0.03f;
    int ModelLayer = 0;
    /// Has no effect.
    bool IsDebug = false;
    /// The cameras of the last reply.
    std::vector<std::string> CameraIds;

    std::string ModelLayerName() const;
    /// In the order of their first reports.
    Instances TrackedMarkers() const { return InstancesOf(InstanceType::Marker); }
    Instances TrackedObjects() const { return InstancesOf(InstanceType::Object); }

    /// An entry whose pose is absent or not finite is reported and left out; the others apply.
    void OnObjectDetected(const GRPC::Velmo::ObjectDetectionReply& e);

    /// The object's origin is the mean of the markers, and its axes are the anchor's.
    void AddTrackedObject(const std::string& name, std::span<const Engine::Ref<TrackedInstance>> markers);
    void RemoveTrackedObject(const std::string& name);

    /// From the first anchor's space to the world, and back. Without an anchor the two are one.
    static Engine::Vec3 AnchorTransform(const Core::Vector3& position);
    static Engine::Quat AnchorTransform(const Core::Quaternion& rotation);
    static Engine::Vec3 AnchorInverseTransform(const Engine::Vec3& position);

private:
    void Start() override { StartRoutine(Subscribe()); }
    void Update() override { PruneInactive(); }
    void OnDisable() override;

    Engine::Routine Subscribe();
    void Show(const GRPC::Velmo::TrackedMarker& marker);
    void Show(const GRPC::Velmo::TrackedObject& item);
    TrackedInstance& CreateMarker(const GRPC::Velmo::TrackedMarker& marker);
    Engine::Node& CreateModel(const std::string& blueprintName);
    TrackedInstance& Adopt(Engine::Node& node, const std::string& id, InstanceType type);
    Engine::Ref<TrackedInstance> Find(const std::string& id) const;
    Instances InstancesOf(InstanceType type) const;
    void PruneInactive();

    /// Markers and objects share their ids. One that was destroyed from outside is made again by its next report.
    std::unordered_map<std::string, Engine::Ref<TrackedInstance>> _instanceById;
    Instances _instances;
    Engine::Subscription _detections;
};

}  // namespace Kivra::Stage::SDK
