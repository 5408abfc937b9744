#pragma once

#include <memory>
#include <typeindex>

#include "engine/core/subscription.h"

/// The devices of this machine, by their interfaces. The executable installs the implementations before the scene
/// loads, and a test installs its own. Safe from any thread.
namespace Kivra::Engine {
namespace Detail {

Subscription InstallDevice(std::type_index interface, std::shared_ptr<void> device);
std::shared_ptr<void> FindDevice(std::type_index interface);

}  // namespace Detail

/// Makes `device` the machine's `Interface` for as long as the result is kept.
template <class Interface>
Subscription InstallDevice(std::type_identity_t<std::shared_ptr<Interface>> device) {
    return Detail::InstallDevice(typeid(Interface), std::move(device));
}

/// The one installed last; null when the machine has no such device.
template <class Interface>
std::shared_ptr<Interface> FindDevice() {
    return std::static_pointer_cast<Interface>(Detail::FindDevice(typeid(Interface)));
}

}  // namespace Kivra::Engine
