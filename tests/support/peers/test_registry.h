#pragma once

#include <optional>
#include <string>
#include <thread>

#include "host/discovery/udp_client.h"
#include "protocol/bralt.h"
#include "support/peers/feed.h"
#include "support/peers/inbox.h"
#include "support/peers/peer_server.h"

namespace Kivra::Testing {

/// Answers every datagram on a discovery port with one text, from the moment it is made.
class TestResponder {
public:
    explicit TestResponder(std::string answer, int port = 1500);

    Inbox<std::string> Requests;

private:
    Discovery::UdpClient _socket;
    std::jthread _thread;
};

/// A Bralt played by the test: it is found by discovery at once, announces only what it is told to, and
/// never drops a component by itself. For a real one, use PicoBralt or RegistrationServer.
class TestRegistry {
public:
    /// Without a discovery port it can only be reached at a dedicated address.
    explicit TestRegistry(int port = 1501, std::optional<int> discoveryPort = 1500);

    int Port() const { return _server.Port(); }

    /// Announces to the listeners of now, and changes the current state that later ones are told.
    void Add(const GRPC::Bralt::ComponentDescriptor& component);
    void Remove(const GRPC::Bralt::ComponentDescriptor& component);

    /// The ListenToComponents calls.
    Feed<GRPC::Bralt::ComponentsChanged> Changes;
    /// The Register calls, counted from their first list. Closing them ends the registrations.
    Feed<GRPC::Bralt::IsAliveQuery> Queries;
    /// Every list that a registering component has sent.
    Inbox<GRPC::Bralt::ComponentList> Lists;

private:
    void Announce(GRPC::Bralt::ComponentChangedType type, const GRPC::Bralt::ComponentDescriptor& component);

    GRPC::Bralt::ComponentsChanged _currentState;
    PeerServer _server;
    std::optional<TestResponder> _responder;
};

/// A registry entry named after its id.
GRPC::Bralt::ComponentDescriptor MakeComponent(
    const std::string& id, GRPC::Bralt::ComponentType type = GRPC::Bralt::ComponentType::DeviceComponent,
    int port = 1502, const std::string& ip = "127.0.0.1");

}  // namespace Kivra::Testing
