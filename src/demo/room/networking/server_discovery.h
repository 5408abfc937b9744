/*
 * Turns each broadcast that is heard into a log entry and an event, so that listeners can get the
 * packet without deriving from the engine's class.
 */
#pragma once

#include <string>

#include "demo/common/core/component_logging.h"
#include "demo/common/core/stage_event.h"
#include "engine/multiuser/broadcast_discovery.h"

namespace Kivra::Tavro::Data {

struct DiscoveryPacket {
    /// The sender's.
    std::string Address;
    std::string Data;
};

}  // namespace Kivra::Tavro::Data

namespace Kivra::Tavro::Networking {

/// Passes on every broadcast that it hears.
class ServerDiscovery final : public Engine::BroadcastDiscovery {
public:
    Common::StageEventClassT<Data::DiscoveryPacket> OnReceivedBroadcastPacket;

private:
    void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) override {
        Common::LogMessage(*this, "ReceivedBroadcast: FromAddress={0}, Data={1}", fromAddress, data);
        // The braces fill DiscoveryPacket in the order of its members, address first; the data
        // goes on unparsed.
        OnReceivedBroadcastPacket.Invoke({fromAddress, data});
    }
};

}  // namespace Kivra::Tavro::Networking
