/*
 * Registers the transport's settings as named fields; the sessions read the values when they are
 * constructed, so once for each start.
 */
#include "engine/multiuser/network_transport.h"

#include "engine/reflection/members.h"

namespace Kivra::Engine {

void NetworkTransport::Describe(Members& members) {
    members.Field("ConnectAddress", &NetworkTransport::ConnectAddress);
    members.Field("ConnectPort", &NetworkTransport::ConnectPort);
    members.Field("ListenPort", &NetworkTransport::ListenPort);
    members.Field("Timeout", &NetworkTransport::Timeout);
}

}  // namespace Kivra::Engine
