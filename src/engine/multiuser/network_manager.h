#pragma once

#include <memory>

#include "engine/core/subscription.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

class NetworkTransport;
class Session;

/// Makes its scene the server of a shared room, or a client of one. It needs a NetworkTransport on its node.
///
/// The room is the NetworkObjects that the scene has at the start, and one player for each client. Everything that
/// arrives is delivered on the main thread, between frames and in the order it was sent. What makes no sense or is
/// not the sender's to say is dropped with a warning.
class NetworkManager final : public Component {
public:
    static void Describe(Members& members);

    /// Copied on every peer for each client that joins, and destroyed when it leaves. Its root has a NetworkObject,
    /// which knows its role and its owner from Awake through OnDestroy. Without it there are no players.
    Ref<Node> PlayerBlueprint;

    /// As a server only, with no player of its own. Throws std::system_error when the port is taken.
    void StartServer();
    /// Begins to connect, in place of an attempt that is still open. When that fails, or the connection is lost
    /// later, the manager stops with a warning.
    void StartClient();
    /// Destroys the players at once, and tells the peers. Safe from any callback, and when nothing runs. Destroying
    /// the manager does this too.
    void Stop();

    bool IsListening() const;
    /// As a client whom the server has welcomed.
    bool IsConnected() const;

private:
    void OnDestroy() override { Stop(); }

    /// Throws std::logic_error while listening or connected, and std::invalid_argument for a wrong setting.
    template <class Role>
    void StartAs();

    std::shared_ptr<Session> _session;
    Subscription _receiving;
    Subscription _sending;
};

}  // namespace Kivra::Engine
