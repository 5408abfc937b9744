#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "host/platform/adapter_registry.h"

namespace Kivra::Stage::SDK {

/// A platform's play area. Main thread only.
class IBoundaryAdapter {
public:
    virtual ~IBoundaryAdapter() = default;

    /// The id of the guardian that shows it.
    virtual std::string BoundaryName() const = 0;
    /// The corners of its polygon, in the world; none while the platform has no boundary.
    virtual std::vector<Engine::Vec3> GetPoints() = 0;
};

namespace BoundaryAdapters {

/// For a platform that knows no play area: the scene gives one, as AnchorService::DefaultBoundary.
class DefaultBoundaryAdapter final : public IBoundaryAdapter {
public:
    std::string BoundaryName() const override { return "Native Default Boundary"; }
    /// Throws when the scene has no anchor service.
    std::vector<Engine::Vec3> GetPoints() override;
};

}  // namespace BoundaryAdapters

using BoundaryAdapterFactory = AdapterRegistry<IBoundaryAdapter>;

template <>
inline BoundaryAdapterFactory::Rules BoundaryAdapterFactory::GetRules() {
    return {.Kind = "Boundary", .Default = ClassOf<BoundaryAdapters::DefaultBoundaryAdapter>(), .LaterReplaces = true};
}

}  // namespace Kivra::Stage::SDK
