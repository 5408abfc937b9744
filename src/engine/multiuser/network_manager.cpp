/*
 * Runs one session at a time, as server or client, and ties it to the frame: the Receiving event
 * has it take in messages and the Sending event has it flush. A session is opened before it is
 * subscribed, and unsubscribed before it is closed.
 */
#include "engine/multiuser/network_manager.h"

#include <stdexcept>

#include "engine/multiuser/network_system.h"
#include "engine/multiuser/network_transport.h"
#include "engine/multiuser/session/client_session.h"
#include "engine/multiuser/session/server_session.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {

void NetworkManager::Describe(Members& members) { members.Field("PlayerBlueprint", &NetworkManager::PlayerBlueprint); }

template <class Role>
void NetworkManager::StartAs() {
    // A client that is still connecting passes this check, and the Stop below ends its attempt.
    if (IsListening() || IsConnected()) throw std::logic_error("The network manager is already running.");
    const auto transport = GetNode().GetComponent<NetworkTransport>();
    if (!transport) throw std::invalid_argument("The network manager needs a NetworkTransport on its node.");
    Stop();

    const std::shared_ptr<Session> session = std::make_shared<Role>(*transport);
    // Open throws on a wrong setting; _session is still null then, and nothing is subscribed.
    session->Open(GetScene(), PlayerBlueprint);
    _session = session;
    // The listeners share the session, which so outlives a Stop from one of the calls that it delivers.
    auto& network = GetScene().Use<NetworkSystem>();
    _receiving = network.Receiving.Subscribe([session] { session->Receive(); });
    _sending = network.Sending.Subscribe([session] { session->Flush(); });
}

void NetworkManager::StartServer() { StartAs<ServerSession>(); }
void NetworkManager::StartClient() { StartAs<ClientSession>(); }

void NetworkManager::Stop() {
    _receiving.Cancel();
    _sending.Cancel();
    // Emptied before Close, whose callbacks may call Stop again or start a new session.
    if (const auto session = std::exchange(_session, nullptr)) session->Close();
}

bool NetworkManager::IsListening() const { return _session && _session->IsOpen() && _session->IsServer(); }
bool NetworkManager::IsConnected() const { return _session && _session->IsOpen() && _session->IsClient(); }

}  // namespace Kivra::Engine
