#include "host/scene/source_log.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace Kivra::Stage::SDK {
namespace {

std::string Position(const CallSite& site) {
    const std::string file = std::filesystem::path(site.Where.file_name()).stem().string();
    return fmt::format("{}.{}[{}]", file, site.Member, site.Where.line());
}

std::string LineOf(const Engine::Component& component, std::string_view message, const CallSite& site) {
    return fmt::format("{}. {} - Message: {}", Position(site), component.GetNode().Name(), message);
}

}  // namespace

void Log(const Engine::Component& component, std::string_view message, const CallSite& site) {
    Engine::Log::Info(LineOf(component, message, site), site.Where);
}

void LogError(const Engine::Component& component, std::string_view message, const CallSite& site) {
    Engine::Log::Error(LineOf(component, message, site), site.Where);
}

void Log(std::string_view message, const CallSite& site) {
    Engine::Log::Info(fmt::format("{}. Message: {}", Position(site), message), site.Where);
}

}  // namespace Kivra::Stage::SDK
