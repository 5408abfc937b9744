/*
 * Applies one textual assignment to a scene. The text is cut into class, member and value; then
 * the components of that class are gathered, and the value is parsed and set on each of them
 * through reflection. A check that fails on the way throws a UsageError that quotes the part at
 * fault.
 */
#include "app/launch/scene_values.h"

#include <fmt/format.h>

#include "app/launch/options.h"
#include "engine/reflection/class_info.h"

namespace Kivra::App {
namespace {

using namespace Engine;

// Blueprint nodes are searched too, so a class that occurs only there is still found. The name
// must match exactly.
std::vector<Ref<Component>> ComponentsOfClass(const Scene& scene, std::string_view className) {
    std::vector<Ref<Component>> matches;
    for (const NodeWalk& nodes : {scene.Nodes(), scene.BlueprintNodes()}) {
        for (const Ref<Component>& component : nodes.Components<Component>()) {
            if (component->ClassName() == className) matches.push_back(component);
        }
    }
    return matches;
}

}  // namespace

void SetSceneValue(Scene& scene, std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    // The dot is sought only before the first '=', so the value may contain both signs. In
    // "Lamp.Range=2.5" the dot is at 4 and the '=' at 10, which gives "Lamp", "Range" and "2.5".
    const std::size_t dot = assignment.substr(0, equals).find('.');
    if (equals == std::string_view::npos || dot == std::string_view::npos) {
        throw UsageError(fmt::format("--set: '{}' is not of the form Class.Member=value", assignment));
    }
    const std::string_view className = assignment.substr(0, dot);
    const std::string_view memberName = assignment.substr(dot + 1, equals - dot - 1);
    const std::string_view text = assignment.substr(equals + 1);

    const auto components = ComponentsOfClass(scene, className);
    if (components.empty()) throw UsageError(fmt::format("--set: the scene has no class '{}'", className));
    for (const Ref<Component>& component : components) {
        const Member* member = component->Class().Find(memberName);
        if (!member) throw UsageError(fmt::format("--set: {} has no member '{}'", className, memberName));
        const std::optional<Value> value = ParseValue(member->Zero(), text);
        if (!value) throw UsageError(fmt::format("--set: '{}' is no value for {}.{}", text, className, memberName));
        // An exception from Set is turned into a UsageError as well, with the class and member put
        // before its message.
        try {
            member->Set(*component, *value);
        } catch (const std::exception& refusal) {
            throw UsageError(fmt::format("--set: {}.{}: {}", className, memberName, refusal.what()));
        }
    }
}

}  // namespace Kivra::App
