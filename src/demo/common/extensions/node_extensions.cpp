/*
 * Wraps changes to a node so that calls can be chained, and searches a node's hierarchy by tag, in
 * the order in which DFS walks it.
 */
#include "demo/common/extensions/node_extensions.h"

#include "demo/common/core/component_logging.h"
#include "host/scene/transform_extensions.h"

namespace Kivra::Common::inline Extensions {

using Engine::Node;
using Engine::Ref;

Node& SetLayer(Node& node, std::string_view layerName) {
    Stage::SDK::SetLayer(node, layerName);
    return node;
}

Node& SetLayerInHierarchy(Node& node, std::string_view layerName) {
    Stage::SDK::SetLayer(node, layerName, true);
    return node;
}

Node& SetActiveState(Node& node, bool value) {
    node.SetActive(value);
    return node;
}

Node& ToggleActive(Node& node) { return SetActiveState(node, !node.IsActive()); }

Node& SetName(Node& node, std::string name) {
    node.SetName(std::move(name));
    return node;
}

Ref<Node> FindFirstTaggedChild(Node& node, std::string_view tag) {
    for (Node& each : DFS(node)) {
        if (each.Tag() == tag) return each;
    }
    // A Node is not a Component, which LogWarning needs, so the line is put together here with a
    // fixed class name: "Transform::no child is tagged 'Door' in the hierarchy [Root]".
    Engine::Log::Warning(LogLineOf("Transform", Compose("no child is tagged '{0}' in the hierarchy", tag), node));
    return nullptr;
}

// Unlike FindFirstTaggedChild, this stays silent when nothing matches and returns an empty vector.
std::vector<Ref<Node>> FindTaggedChildren(Node& node, std::string_view tag) {
    std::vector<Ref<Node>> tagged;
    for (Node& each : DFS(node)) {
        if (each.Tag() == tag) tagged.emplace_back(each);
    }
    return tagged;
}

}  // namespace Kivra::Common::inline Extensions
