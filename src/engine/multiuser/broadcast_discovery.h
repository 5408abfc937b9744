#pragma once

#include <memory>
#include <string>

#include "engine/core/subscription.h"
#include "engine/multiuser/wire/broadcast_socket.h"
#include "engine/scene/component.h"

namespace Kivra::Engine {

/// Lets clients find a server on the local network: the server broadcasts, and the clients listen. Any number of
/// listeners may share a machine. The settings are read when either side is started.
class BroadcastDiscovery : public Component {
public:
    static void Describe(Members& members);

    int Port = 1510;
    /// Tells apart the installations on one network; it is no secret. Only broadcasts with the listener's own key and
    /// version are heard.
    int Key = 1;
    int Version = 1;
    /// Up to 498 bytes.
    std::string Text = "Kivra";
    /// Seconds between two broadcasts.
    float Interval = 1;

    /// Each ends what was going on before. They throw when the port is no port or cannot be had.
    void StartBroadcasting();
    void StartListening();
    /// Destroying the component does this too.
    void Stop();

    bool IsStarted() const { return _socket != nullptr; }

protected:
    /// For every broadcast that is heard, between frames. It may stop or restart the discovery.
    virtual void OnReceivedBroadcast(const std::string& /*fromAddress*/, const std::string& /*data*/) {}

    void OnDestroy() override { Stop(); }

private:
    void Receive(int key, int version);

    std::unique_ptr<Wire::BroadcastSocket> _socket;
    Subscription _serving;
    double _nextBroadcast = 0;
};

}  // namespace Kivra::Engine
