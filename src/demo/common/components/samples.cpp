/*
 * Lists the fields of the sample components for the engine's reflection, and logs random values on
 * demand. The only work done during updates is in DataContainersSample, which waits for its
 * GenerateRandom flag.
 */
#include "demo/common/components/samples.h"

#include "demo/common/core/component_logging.h"
#include "engine/reflection/members.h"

namespace Kivra::Samples::Common {

void DataContainersSample::Describe(Engine::Members& members) {
    members.Field("Interval", &DataContainersSample::Interval);
    members.Field("Range", &DataContainersSample::Range);
    members.Field("RandomFloat", &DataContainersSample::RandomFloat);
    members.Field("RandomInt", &DataContainersSample::RandomInt);
    members.Field("GenerateRandom", &DataContainersSample::GenerateRandom);
}

void DataContainersSample::Update() {
    // Reads and resets the flag in one step, so setting it once gives one pair of log lines and
    // not a pair in every frame.
    if (!std::exchange(GenerateRandom, false)) return;
    // Kivra::Common is written out because plain Common would mean the enclosing
    // Kivra::Samples::Common.
    Engine::Log::Info(Kivra::Common::Compose("RandomFloat: {0}", RandomFloat.Get()));
    Engine::Log::Info(Kivra::Common::Compose("RandomInt: {0}", RandomInt.Get()));
}

void ReadOnlySample::Describe(Engine::Members& members) {
    // The member is passed in its ReadOnlyFieldAttribute wrapper, not as a plain int, so
    // Members::Field has to accept that type.
    members.Field("Health", &ReadOnlySample::Health);
    members.Field("Height", &ReadOnlySample::Height);
}

void SelfPropagatingComponentSample::Describe(Engine::Members& members) {
    members.Field("WorldRoot", &SelfPropagatingComponentSample::WorldRoot);
    members.Field("TankCollider", &SelfPropagatingComponentSample::TankCollider);
    members.Field("CubeRenderer", &SelfPropagatingComponentSample::CubeRenderer);
    members.Field("SphereRenderer", &SelfPropagatingComponentSample::SphereRenderer);
}

}  // namespace Kivra::Samples::Common
