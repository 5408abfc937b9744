#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/subscription.h"

/// What is built into the running program. Safe from any thread.
namespace Kivra::Engine::Application {

std::string_view ProductName();
std::string_view Version();
/// The language runtime that the program was built for.
std::string_view RuntimeDescription();
std::string_view ProcessArchitecture();

/// Offers a text under a name for as long as the result is kept. It is not copied, and must last until the process
/// ends, as a text compiled into the program does.
Subscription AddTextResource(std::string name, std::string_view text);
std::optional<std::string_view> FindTextResource(const std::string& name);

}  // namespace Kivra::Engine::Application
