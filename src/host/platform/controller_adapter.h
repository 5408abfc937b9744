#pragma once

#include <string>

#include "engine/math/math.h"
#include "host/platform/adapter_registry.h"

namespace Kivra::Stage::SDK {

enum class ControllerType { RightController, LeftController };

/// A hand controller as the device tracks it.
struct ControllerInfo {
    // The member hides the enum of the same name inside this struct, so the type needs its SDK::
    // qualifier.
    SDK::ControllerType ControllerType = SDK::ControllerType::RightController;
    bool IsDetected = false;
    Engine::Mat4 LocalToWorld = Engine::kIdentity;
    bool ButtonOneIsPressed = false;
    bool ButtonTwoIsPressed = false;
    bool IndexTriggerIsPressed = false;
    bool HandTriggerIsPressed = false;
};

/// A platform's tracking of the wearer's controllers. Main thread only.
class IControllerAdapter {
public:
    virtual ~IControllerAdapter() = default;

    virtual std::string SourceDevice() const = 0;
    virtual ControllerInfo LeftControllerInfo() const = 0;
    virtual ControllerInfo RightControllerInfo() const = 0;
};

namespace ControllerAdapters {

/// For a platform that has no controllers.
class EmptyControllerAdapter final : public IControllerAdapter {
public:
    std::string SourceDevice() const override { return "NoSource"; }
    // Only the first field is given; the rest keep their defaults, so IsDetected is false and the
    // pose is the identity.
    ControllerInfo LeftControllerInfo() const override { return {ControllerType::LeftController}; }
    ControllerInfo RightControllerInfo() const override { return {ControllerType::RightController}; }
};

}  // namespace ControllerAdapters

using ControllerAdapterFactory = AdapterRegistry<IControllerAdapter>;

// A full specialization in a header must be inline, or two source files that include it would
// clash at link time.
template <>
inline ControllerAdapterFactory::Rules ControllerAdapterFactory::GetRules() {
    // LaterReplaces and FallsBackOnFailure stay false: a second class for a platform throws, and a
    // constructor's failure reaches the caller.
    return {.Kind = "Controller", .Default = ClassOf<ControllerAdapters::EmptyControllerAdapter>()};
}

}  // namespace Kivra::Stage::SDK
