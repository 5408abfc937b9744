#pragma once

#include <vector>

#include "app/launch/options.h"
#include "engine/core/subscription.h"

namespace Kivra::App {

/// Chooses the implementation of every device interface. They stay installed for as long as the result is kept, which
/// must be longer than the scene lives.
std::vector<Engine::Subscription> InstallDevices(const Options& options);

}  // namespace Kivra::App
