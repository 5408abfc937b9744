/*
 * Shows value containers, read-only fields and self-filled references in three small components.
 * One polls a flag in Update, one fills its references in Awake, and one only holds data. Each
 * lists its public fields in Describe.
 */
#pragma once

#include "demo/common/core/locate_field_objects.h"
#include "demo/common/data/intervals.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

// Examples of using the library.
namespace Kivra::Samples::Common {

/// Logs two random values whenever GenerateRandom is set.
class DataContainersSample final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Kivra::Common::Interval Interval;
    Kivra::Common::Range Range;
    Kivra::Common::RandomFloat RandomFloat;
    Kivra::Common::RandomInt RandomInt;
    // Works as a trigger: the next Update after it is set puts it back to false and logs.
    bool GenerateRandom = false;

private:
    void Update() override;
};

// Has no behaviour of its own; both values start at 0.
class ReadOnlySample final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Kivra::Common::ReadOnlyFieldAttribute<int> Health = 0;
    Kivra::Common::ReadOnlyFieldAttribute<float> Height = 0;
};

/// Finds its settings among its descendants, by their names.
class SelfPropagatingComponentSample final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    // This and the three references below are looked up in Awake, so the Awake of another
    // component cannot count on them yet.
    Engine::Ref<Engine::Node> WorldRoot;
    Engine::Ref<Engine::BoxCollider> TankCollider;
    Engine::Ref<Engine::MeshRenderer> CubeRenderer;
    Engine::Ref<Engine::MeshRenderer> SphereRenderer;

private:
    void Awake() override { Kivra::Common::LocateFieldObjects::Perform(*this); }
};

}  // namespace Kivra::Samples::Common
