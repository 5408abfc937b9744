#include "host/registration/registration_client.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>
#include <utility>

#include "host/discovery/console.h"
#include "host/transport/channel.h"
#include "host/transport/read_stream.h"
#include "protocol/bralt_services.h"

namespace Bralt::Core {
namespace {

namespace Protocol = Kivra::GRPC::Bralt;
using Stub = Protocol::RegistrationService::Stub;

constexpr std::chrono::seconds kConnectionWait{1};

Protocol::ComponentList ToList(const std::vector<Protocol::ComponentDescriptor>& components) {
    Protocol::ComponentList list;
    list.mutable_components()->Add(components.begin(), components.end());
    return list;
}

}  // namespace

RegistrationClient::RegistrationClient(const std::string& address, int port)
    : _endPoint(Kivra::FormatEndPoint(address, port)), _channel(Kivra::MakeChannel(_endPoint)) {}

RegistrationClient::RegistrationClient(const Kivra::IPEndPoint& endPoint)
    : RegistrationClient(endPoint.Address.ToString(), endPoint.Port) {}

RegistrationClient::~RegistrationClient() {
    Shutdown();
    // Joined here, while the members that the threads use still exist.
    _keepAlive = {};
    for (std::jthread& listener : _listeners) listener.join();
}

Kivra::Engine::ListenerId RegistrationClient::AddComponentListChanged(ComponentListHandler handler) {
    const std::scoped_lock lock(_listenLock);
    const bool isFirst = _componentListChanged.IsEmpty();
    const auto id = _componentListChanged.Add(std::move(handler));
    if (isFirst && !_isShutDown) {
        _listeners.emplace_back([this](const std::stop_token& stop) { ListenToComponentsLoop(stop); });
    }
    return id;
}

void RegistrationClient::RemoveComponentListChanged(Kivra::Engine::ListenerId id) {
    const std::scoped_lock lock(_listenLock);
    _componentListChanged.Remove(id);
    if (_componentListChanged.IsEmpty() && !_listeners.empty()) _listeners.back().request_stop();
}

Kivra::Stage::SDK::Task<> RegistrationClient::Register(ComponentSource components) {
    if (_keepAlive.joinable()) throw std::logic_error("A RegistrationClient registers only once.");
    auto [job, task] = Kivra::Stage::SDK::Package([this, source = std::move(components)] { KeepAliveLoop(source); });
    _keepAlive = std::jthread(std::move(job));
    return task;
}

void RegistrationClient::Shutdown() {
    _keepAliveStop.request_stop();
    const std::scoped_lock lock(_listenLock);
    _isShutDown = true;
    if (!_listeners.empty()) _listeners.back().request_stop();
}

void RegistrationClient::KeepAliveLoop(const ComponentSource& components) {
    const auto guarded = [this](const auto& step) {
        try {
            step();
        } catch (const std::exception& error) {
            WriteLine(fmt::format("RegistrationClient failed in KeepAliveLoop. Error:{}", error.what()));
        }
    };
    guarded([&] {
        if (const auto status = AnswerQueries(components); !status.ok()) {
            throw std::runtime_error(Kivra::StatusText(status));
        }
        WriteLine("RegistrationClient KeepAliveLoop ended succesfully.");
        if (_keepAliveStop.stop_requested()) WriteLine("RegistrationClient KeepAliveLoop canceled.");
    });
    guarded([&] { ConnectionLost.Raise(); });
}

grpc::Status RegistrationClient::AnswerQueries(const ComponentSource& components) {
    const std::stop_token stop = _keepAliveStop.get_token();
    Kivra::WaitForConnection(*_channel, kConnectionWait, stop);

    grpc::ClientContext context;
    const std::stop_callback cancel(stop, [&] { context.TryCancel(); });
    const auto duplex = Stub(_channel).Register(&context);
    Protocol::IsAliveQuery query;
    do {
        // A write fails only when the call is over, and the read then says so too.
        duplex->Write(ToList(components()));
    } while (duplex->Read(&query));
    return duplex->Finish();
}

void RegistrationClient::ListenToComponentsLoop(const std::stop_token& stop) {
    WriteLine("RegistrationClient starts ListenToComponentsLoop.");
    try {
        // The keep-alive waits for its connection. A listener that gave up sooner would leave us registered
        // with a Bralt whose announcements we never hear, and so would one that alone lost its connection.
        Stub stub(_channel);
        const auto status =
            Kivra::ReadStream(stub, &Stub::PrepareAsyncListenToComponents, Kivra::Core::Empty(), stop,
                              [this](const auto& change) { OnComponentsChanged(change); }, {.WaitForPeer = true});
        if (Kivra::IsConnectionLost(status)) _keepAliveStop.request_stop();
        if (!status.ok()) throw std::runtime_error(Kivra::StatusText(status));
        WriteLine(stop.stop_requested() ? "RegistrationClient ListenToComponentsLoop canceled."
                                        : "RegistrationClient ListenToComponentsLoop NOT canceled.");
    } catch (const std::exception& error) {
        WriteLine(fmt::format("RegistrationClient failed in ListenToComponentsLoop. Error: {}", error.what()));
    }
}

void RegistrationClient::OnComponentsChanged(const Protocol::ComponentsChanged& change) {
    std::vector<std::string_view> names;
    for (const auto& component : change.components()) names.push_back(component.name());
    WriteLine(fmt::format("RegistrationClient received Type: {} Components: {}.",
                          ComponentChangedType_Name(change.type()), fmt::join(names, ", ")));
    _componentListChanged.Raise({change.type(), {change.components().begin(), change.components().end()}});
}

void RegistrationClient::WriteLine(std::string_view line) const {
    if (OverrideWriteLine) return OverrideWriteLine(line);
    Kivra::Console::WriteLine(line);
}

}  // namespace Bralt::Core
