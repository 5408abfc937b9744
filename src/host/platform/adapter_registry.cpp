/*
 * Builds the log lines and the one exception that AdapterRegistry needs. These are plain functions
 * that take names and a platform, not the adapter type, so all instantiations of the template
 * share them.
 */
#include "host/platform/adapter_registry.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Kivra::Stage::SDK::Detail {

using Engine::ToLower;

void LogRegistering(std::string_view kind, PlatformType platform, std::string_view className) {
    Engine::Log::Info(fmt::format("Registering{}Adapter: platform={}, type={}", kind, NameOf(platform), className));
}

void LogNotFound(std::string_view kind, PlatformType platform) {
    // The kind arrives capitalised and is lowered here: "Controller" gives "controller adapter for
    // requested platform was not found".
    Engine::Log::Warning(
        fmt::format("{} adapter for requested platform was not found: {}", ToLower(kind), NameOf(platform)));
}

void LogGenerating(std::string_view kind, std::string_view className) {
    Engine::Log::Info(fmt::format("Generating{}Adapter: {}", kind, className));
}

void LogGenerationFailed(std::string_view kind, PlatformType platform, const std::exception_ptr& failure) {
    Engine::Log::Error(fmt::format("failed to generate requested {} adapter ( {}) \n{}\n  at GeneratePlatformAdapter",
                                   ToLower(kind), NameOf(platform), Engine::MessageOf(failure)));
}

// Register calls this before it writes to its map, so the class registered earlier stays in place.
void ThrowAlreadyRegistered(std::string_view kind, PlatformType platform) {
    throw std::invalid_argument(fmt::format("{} has a {} adapter already.", NameOf(platform), ToLower(kind)));
}

}  // namespace Kivra::Stage::SDK::Detail
