/*
 * Goes through the fields of one class, looks up a node for each by exact name, and stores that
 * node or one of its components through reflection.
 */
#include "demo/common/core/locate_field_objects.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/reflection/class_info.h"

namespace Kivra::Common::LocateFieldObjects {
namespace {

using namespace Engine;

Ref<Node> FirstCalled(Node& root, const std::string& name) {
    for (Node& node : root.Subtree()) {
        if (node.Name() == name) return node;
    }
    return nullptr;
}

// The node is tried before its components, so a field that could refer to either gets the node.
Ref<Object> TargetOn(Node& node, const Member& field) {
    if (field.CanReferTo(node)) return node;
    for (const Ref<Component>& component : node.GetComponents<Component>()) {
        if (field.CanReferTo(*component)) return component;
    }
    return nullptr;
}

}  // namespace

void Bind(Component& owner, const ClassInfo& ownerClass, Node& root) {
    Log::Info(fmt::format("LocatingFields: Owner={}, Root={}", ownerClass.Name(), root.Name()));
    for (const Member* field : ownerClass.Fields()) {
        const Ref<Node> namesake = FirstCalled(root, field->Name());
        if (!namesake) continue;
        // Only the first namesake is tried. If nothing on it fits, the field is left alone, even
        // when a later node of that name would fit.
        if (const Ref<Object> target = TargetOn(*namesake, *field)) field->Set(owner, target);
    }
}

}  // namespace Kivra::Common::LocateFieldObjects
