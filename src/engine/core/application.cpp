#include "engine/core/application.h"

#include <map>
#include <mutex>

namespace Kivra::Engine::Application {
namespace {

std::mutex resourcesMutex;
std::map<std::string, std::string_view> resources;

}  // namespace

std::string_view ProductName() { return "Kivra"; }
std::string_view Version() { return KIVRA_VERSION; }
std::string_view RuntimeDescription() { return "C++20, compiler " __VERSION__; }
std::string_view ProcessArchitecture() { return KIVRA_PROCESSOR; }

Subscription AddTextResource(std::string name, std::string_view text) {
    const std::lock_guard lock(resourcesMutex);
    resources[name] = text;
    return Subscription([name = std::move(name)] {
        const std::lock_guard removal(resourcesMutex);
        resources.erase(name);
    });
}

std::optional<std::string_view> FindTextResource(const std::string& name) {
    const std::lock_guard lock(resourcesMutex);
    const auto resource = resources.find(name);
    return resource == resources.end() ? std::nullopt : std::optional(resource->second);
}

}  // namespace Kivra::Engine::Application
