#pragma once

#include "engine/device/boundary.h"

namespace Kivra::Devices {

/// The free floor of a room, 7 by 8 metres around the origin with its corners cut off.
class SimulatedBoundary final : public Engine::IBoundary {
public:
    std::string SubsystemId() const override { return std::string(Engine::kHeadsetSubsystemId); }
    bool IsRunning() const override { return true; }
    Engine::TrackingOrigin Origin() const override { return Engine::TrackingOrigin::Floor; }
    bool IsConfigured() const override { return !_outer.empty(); }
    bool IsVisible() const override { return false; }
    std::vector<Engine::Vec3> Points(Engine::BoundaryKind kind) const override {
        return kind == Engine::BoundaryKind::Outer ? _outer : _playArea;
    }

    /// As the wearer would. With no points the boundary is not configured.
    void Redraw(std::vector<Engine::Vec3> outer, std::vector<Engine::Vec3> playArea) {
        _outer = std::move(outer);
        _playArea = std::move(playArea);
        Changed.Raise();
    }

private:
    std::vector<Engine::Vec3> _outer{{-2.5f, 0, 4}, {2.5f, 0, 4},   {3.5f, 0, 3},   {3.5f, 0, -3},
                                     {2.5f, 0, -4}, {-2.5f, 0, -4}, {-3.5f, 0, -3}, {-3.5f, 0, 3}};
    std::vector<Engine::Vec3> _playArea{{-3, 0, 3.5f}, {3, 0, 3.5f}, {3, 0, -3.5f}, {-3, 0, -3.5f}};
};

}  // namespace Kivra::Devices
