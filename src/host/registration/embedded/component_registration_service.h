#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/event.h"
#include "protocol/bralt.h"

namespace Kivra::Discovery {

struct ComponentChangedEventArgs {
    GRPC::Bralt::ComponentChangedType Type;
    std::vector<GRPC::Bralt::ComponentDescriptor> Components;
};

using ComponentChangedEventHandler = std::function<void(const ComponentChangedEventArgs&)>;

/// The registry of the embedded Bralt: the components that hold a keep-alive call, told apart by
/// GetUniqueId. Any thread may use it. registration_calls.h serves it to the network.
class ComponentRegistrationService {
public:
    /// A snapshot, in the order of registration.
    std::vector<GRPC::Bralt::ComponentDescriptor> Components() const;

    /// Inserts the unknown components; of a known one only the battery level is taken, silently.
    void Add(const GRPC::Bralt::ComponentList& componentList);
    void Remove(const GRPC::Bralt::ComponentList& componentList);

    /// Tells the handler the current state, unless that is empty, and then every change in order, with no
    /// gap between the two. It runs under the table's lock, so it must not call back.
    Engine::ListenerId Listen(const ComponentChangedEventHandler& handler);
    void StopListening(Engine::ListenerId id);

    /// A hook for periodic checks. Liveness itself comes from the keep-alive calls alone.
    void CheckIsAlive() { CheckComponentsAlive.Raise(); }
    Engine::Event<> CheckComponentsAlive;

private:
    std::vector<GRPC::Bralt::ComponentDescriptor>::iterator Find(const GRPC::Bralt::ComponentDescriptor& component);

    mutable std::mutex _writeLock;
    std::vector<GRPC::Bralt::ComponentDescriptor> _components;
    Engine::Event<const ComponentChangedEventArgs&> _collectionChanged;
};

}  // namespace Kivra::Discovery
