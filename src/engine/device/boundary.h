#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/math.h"

namespace Kivra::Engine {

enum class BoundaryKind {
    /// The line that the wearer drew around the free floor.
    Outer,
    /// A rectangle inside it.
    PlayArea,
};

/// What a headset measures its positions from.
enum class TrackingOrigin { Unknown, Device, Floor };

/// The id of the input subsystem that comes with a headset's own runtime.
inline constexpr std::string_view kHeadsetSubsystemId = "Headset Input";

/// The input subsystem of an XR runtime, which knows the floor that its wearer may walk on. A machine that is no
/// headset has none installed (see devices.h). Main thread only.
class IBoundary {
public:
    virtual ~IBoundary() = default;

    virtual std::string SubsystemId() const = 0;
    virtual bool IsRunning() const = 0;
    virtual TrackingOrigin Origin() const = 0;

    /// The wearer has drawn a boundary.
    virtual bool IsConfigured() const = 0;
    /// The headset itself is showing it.
    virtual bool IsVisible() const = 0;
    /// The corners on the floor, in the world; none while it is not configured.
    virtual std::vector<Vec3> Points(BoundaryKind kind) const = 0;
    /// The extent of the corners along each axis, in metres.
    Vec3 Dimensions(BoundaryKind kind) const;

    /// The wearer has drawn another.
    Event<> Changed;
};

/// Installed on a machine on which an XR runtime has been loaded.
struct XrLoader {
    /// The parts of its wearer that a runtime can track.
    static constexpr std::string_view kTrackedNodes[] = {"Head", "LeftHand", "RightHand"};

    std::vector<std::shared_ptr<IBoundary>> RunningSubsystems;
};

}  // namespace Kivra::Engine
