#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/boundary.h"
#include "scene_services/anchors/boundary_adapter.h"

namespace Kivra::Stage::SDK::BoundaryAdapters {

/// The boundary that the wearer has drawn in the headset. When the headset cannot tell, it answers the last one that
/// it knew, and before there was any a small trapezoid.
class XRBoundaryAdapter final : public IBoundaryAdapter {
public:
    static constexpr std::string_view WaveInputSubsystemId = Engine::kHeadsetSubsystemId;

    std::string BoundaryName() const override { return "Native XR Chaperone"; }
    std::vector<Engine::Vec3> GetPoints() override;

    /// Reports on the XR runtime, and from then on reads the boundary whenever it is redrawn. GetPoints does not need
    /// it.
    void Start();

private:
    void Query(const Engine::IBoundary& subsystem);

    std::vector<Engine::Vec3> _boundaryPoints;
    std::shared_ptr<Engine::IBoundary> _inputSubsystem;
    Engine::Subscription _boundaryChanges;
};

}  // namespace Kivra::Stage::SDK::BoundaryAdapters
