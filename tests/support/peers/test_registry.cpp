#include "support/peers/test_registry.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "protocol/bralt_services.h"

namespace Kivra::Testing {
namespace {

namespace Protocol = GRPC::Bralt;

struct Rpcs : Protocol::RegistrationService::Service {
    explicit Rpcs(TestRegistry& owner) : Owner(owner) {}

    grpc::Status ListenToComponents(grpc::ServerContext* context, const Core::Empty*,
                                    grpc::ServerWriter<Protocol::ComponentsChanged>* writer) override {
        return Owner.Changes.Serve(*context, *writer);
    }

    grpc::Status Register(grpc::ServerContext* context,
                          grpc::ServerReaderWriter<Protocol::IsAliveQuery, Protocol::ComponentList>* stream) override {
        const auto takeList = [&] {
            if (Protocol::ComponentList list; stream->Read(&list)) Owner.Lists.Add(list);
        };
        takeList();
        return Owner.Queries.Serve(*context, *stream, takeList);
    }

    TestRegistry& Owner;
};

}  // namespace

TestResponder::TestResponder(std::string answer, int port)
    : _socket(port), _thread([this, text = std::move(answer)](const std::stop_token& stop) {
          while (const auto request = _socket.Receive(stop, {})) {
              Requests.Add(request->Bytes);
              _socket.Send(text, request->Sender);
          }
      }) {}

TestRegistry::TestRegistry(int port, std::optional<int> discoveryPort)
    : _server(port, {std::make_shared<Rpcs>(*this)}) {
    if (discoveryPort) _responder.emplace(std::to_string(Port()), *discoveryPort);
}

void TestRegistry::Add(const Protocol::ComponentDescriptor& component) {
    *_currentState.add_components() = component;
    Announce(Protocol::ComponentChangedType::ComponentAdded, component);
}

void TestRegistry::Remove(const Protocol::ComponentDescriptor& component) {
    auto& listed = *_currentState.mutable_components();
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const auto& other) {
        return other.id() == component.id() && other.port() == component.port();
    });
    if (found != listed.end()) listed.erase(found);
    Announce(Protocol::ComponentChangedType::ComponentRemoved, component);
}

void TestRegistry::Announce(Protocol::ComponentChangedType type, const Protocol::ComponentDescriptor& component) {
    Protocol::ComponentsChanged change;
    change.set_type(type);
    *change.add_components() = component;
    Changes.Send(change, _currentState.components().empty() ? std::nullopt : std::optional(_currentState));
}

Protocol::ComponentDescriptor MakeComponent(const std::string& id, Protocol::ComponentType type, int port,
                                            const std::string& ip) {
    Protocol::ComponentDescriptor component;
    component.set_id(id);
    component.set_name(id);
    component.set_type(type);
    component.set_ip(ip);
    component.set_port(port);
    return component;
}

}  // namespace Kivra::Testing
