/*
 * Keeps the list of registered components and announces changes to listeners. Add and Remove take
 * a batch, apply it item by item and raise at most one event, which holds just the items that
 * really changed. One mutex covers both the list and the event, and it stays held while handlers
 * run, so listeners see changes in the order they were made.
 */
#include "host/registration/embedded/component_registration_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "host/discovery/console.h"
#include "host/registration/component_descriptor_extensions.h"

namespace Kivra::Discovery {

using GRPC::Bralt::ComponentChangedType;
using GRPC::Bralt::ComponentDescriptor;
using GRPC::Bralt::ComponentList;

std::vector<ComponentDescriptor> ComponentRegistrationService::Components() const {
    const std::scoped_lock lock(_writeLock);
    return _components;
}

void ComponentRegistrationService::Add(const ComponentList& componentList) {
    if (componentList.components().empty()) {
        return Console::WriteErrorLine("Failed in ComponentRegistrationService.Add(). No items were added.");
    }
    const std::scoped_lock lock(_writeLock);
    ComponentChangedEventArgs added{ComponentChangedType::ComponentAdded};
    for (const ComponentDescriptor& component : componentList.components()) {
        if (const auto known = Find(component); known != _components.end()) {
            // A list that names a new component twice lands here the second time, because the
            // first pass has already stored it. The event then holds it once.
            known->set_batterylevel(component.batterylevel());
            continue;
        }
        _components.push_back(component);
        added.Components.push_back(component);
        Console::WriteLine("ComponentRegistrationService: new componenet - " + ToLongString(component));
    }
    // A batch of known components changes battery levels at most, so it raises nothing.
    if (!added.Components.empty()) _collectionChanged.Raise(added);
}

void ComponentRegistrationService::Remove(const ComponentList& componentList) {
    if (componentList.components().empty()) {
        return Console::WriteErrorLine("Failed in ComponentRegistrationService.Remove. No items were removed.");
    }
    const std::scoped_lock lock(_writeLock);
    ComponentChangedEventArgs removed{ComponentChangedType::ComponentRemoved};
    for (const ComponentDescriptor& component : componentList.components()) {
        const auto known = Find(component);
        if (known == _components.end()) {
            Console::WriteErrorLine(
                fmt::format("Failed in ComponentRegistrationService.Remove({}) Component could not be found: {}",
                            GetUniqueId(component), ToLongString(component)));
            continue;
        }
        // Moves the stored entry into the event before erasing it. The event thus carries the
        // registry's own data, and the log line below uses the caller's copy because the iterator
        // is no longer valid.
        removed.Components.push_back(std::move(*known));
        _components.erase(known);
        Console::WriteLine("ComponentRegistrationService: componenet REMOVED: " + ToLongString(component));
    }
    if (!removed.Components.empty()) _collectionChanged.Raise(removed);
}

Engine::ListenerId ComponentRegistrationService::Listen(const ComponentChangedEventHandler& handler) {
    const std::scoped_lock lock(_writeLock);
    // The current state and the subscription share one lock, so no change can slip in between them
    // or be told twice.
    if (!_components.empty()) handler({ComponentChangedType::ComponentCurrentState, _components});
    return _collectionChanged.Add(handler);
}

void ComponentRegistrationService::StopListening(Engine::ListenerId id) {
    const std::scoped_lock lock(_writeLock);
    _collectionChanged.Remove(id);
}

// The caller must hold the lock, and the iterator lasts only until the list next grows or shrinks.
// Returns end() for an unknown component.
std::vector<ComponentDescriptor>::iterator ComponentRegistrationService::Find(const ComponentDescriptor& component) {
    return std::ranges::find(_components, GetUniqueId(component), GetUniqueId);
}

}  // namespace Kivra::Discovery
