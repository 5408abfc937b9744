#include "host/scene/component_extensions.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>
#include <vector>

namespace Kivra::Stage::SDK {

std::string GetFullPath(Engine::Node& node) { return GetRelativePath(node, nullptr); }

std::string GetRelativePath(Engine::Node& node, const Engine::Ref<Engine::Node>& topLevel) {
    if (topLevel && (topLevel == &node || !node.IsInside(*topLevel))) {
        throw std::invalid_argument(fmt::format("'{}' is not an ancestor of '{}'.", topLevel->Name(), node.Name()));
    }
    std::vector<std::string_view> names;
    for (const Engine::Node& step : node.Lineage()) {
        if (topLevel == &step) break;
        names.push_back(step.Name());
    }
    return fmt::format("/{}", fmt::join(names.rbegin(), names.rend(), "/"));
}

}  // namespace Kivra::Stage::SDK
