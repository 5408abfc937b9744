#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/event.h"
#include "host/discovery/network_utils.h"
#include "host/dispatch/task.h"
#include "protocol/bralt.h"

namespace grpc {
class Channel;
class Status;
}  // namespace grpc

namespace Bralt::Core {

struct ComponentListEventArgs {
    Kivra::GRPC::Bralt::ComponentChangedType Type;
    std::vector<Kivra::GRPC::Bralt::ComponentDescriptor> ComponentList;
};

/// One session with Bralt: a keep-alive that holds our own components in the registry, and a listener
/// that follows everybody's. Each runs on a thread of its own and neither is restarted; after a lost
/// connection the owner makes a new client.
///
/// The destructor waits for both threads, so no event is raised once it has returned. Destroy the
/// client before forgetting what it announced, and never from one of its own events.
class RegistrationClient {
public:
    /// Asked for every keep-alive answer, on the keep-alive's thread, so that each carries current values.
    using ComponentSource = std::function<std::vector<Kivra::GRPC::Bralt::ComponentDescriptor>()>;
    using ComponentListHandler = std::function<void(const ComponentListEventArgs&)>;

    /// Nothing is sent before the first listener or Register.
    RegistrationClient(const std::string& address, int port);
    explicit RegistrationClient(const Kivra::IPEndPoint& endPoint);
    ~RegistrationClient();

    const std::string& EndPoint() const { return _endPoint; }

    /// The first listener starts following the registry and the removal of the last one stops it.
    /// Listeners run on the listening thread; one that throws ends it.
    Kivra::Engine::ListenerId AddComponentListChanged(ComponentListHandler handler);
    void RemoveComponentListChanged(Kivra::Engine::ListenerId id);

    /// Starts the keep-alive; call it once. The task completes, never with a failure, when the
    /// registration is over. Without a Bralt that takes a second, which paces the owner's retries.
    Kivra::Stage::SDK::Task<> Register(ComponentSource components);

    /// Asks the keep-alive and the listener to end, also ones that start later. Any thread; does not wait.
    void Shutdown();

    /// Where the client's lines go in place of standard output. Set it before anything is started.
    std::function<void(std::string_view)> OverrideWriteLine;

    /// Raised on the keep-alive's thread when it has ended, before the task of Register completes.
    Kivra::Engine::Event<> ConnectionLost;

private:
    void KeepAliveLoop(const ComponentSource& components);
    grpc::Status AnswerQueries(const ComponentSource& components);
    void ListenToComponentsLoop(const std::stop_token& stop);
    void OnComponentsChanged(const Kivra::GRPC::Bralt::ComponentsChanged& change);
    void WriteLine(std::string_view line) const;

    const std::string _endPoint;
    const std::shared_ptr<grpc::Channel> _channel;
    Kivra::Engine::Event<const ComponentListEventArgs&> _componentListChanged;
    std::stop_source _keepAliveStop;
    std::jthread _keepAlive;

    std::mutex _listenLock;
    bool _isShutDown = false;
    /// The last one may be running. Earlier ones were stopped, and are joined by the destructor because
    /// a listener may remove itself.
    std::vector<std::jthread> _listeners;
};

}  // namespace Bralt::Core
