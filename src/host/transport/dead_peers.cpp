#include "host/transport/dead_peers.h"

#include <grpc/support/sync.h>
#include <grpcpp/grpcpp.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <memory>
#include <vector>

// gRPC takes a hook for its sockets through its public ChannelArguments, but leaves the hook's type
// incomplete in the headers that it installs. This is the layout that the library expects; the tests
// that cut a link fail should it ever change.
struct grpc_socket_mutator_vtable {
    bool (*Mutate)(int socket, grpc_socket_mutator*);
    int (*Compare)(grpc_socket_mutator*, grpc_socket_mutator*);
    void (*Destroy)(grpc_socket_mutator*);
    void* MutateByUsage;
};

struct grpc_socket_mutator {
    const grpc_socket_mutator_vtable* Functions;
    gpr_refcount References;
};

namespace Kivra {
namespace {

constexpr int kSecondsBeforeFirstProbe = 2;
constexpr int kSecondsBetweenProbes = 1;
constexpr int kGiveUpAfterMs = 6000;

bool SetKeepAlive(int socket, grpc_socket_mutator*) {
    const auto set = [&](int level, int option, int value) {
        return setsockopt(socket, level, option, &value, sizeof value) == 0;
    };
    // The last option bounds both the probing and the retransmission of unacknowledged data.
    return set(SOL_SOCKET, SO_KEEPALIVE, 1) && set(IPPROTO_TCP, TCP_KEEPIDLE, kSecondsBeforeFirstProbe) &&
           set(IPPROTO_TCP, TCP_KEEPINTVL, kSecondsBetweenProbes) && set(IPPROTO_TCP, TCP_USER_TIMEOUT, kGiveUpAfterMs);
}

constexpr grpc_socket_mutator_vtable kKeepAlive{
    .Mutate = SetKeepAlive,
    .Compare = [](grpc_socket_mutator*, grpc_socket_mutator*) { return 0; },
    .Destroy = [](grpc_socket_mutator* mutator) { delete mutator; },
};

/// Accepted sockets inherit their options from the listening one, which is what the hook is given.
class ListenerOption : public grpc::ServerBuilderOption {
    void UpdateArguments(grpc::ChannelArguments* arguments) override { DetectDeadPeers(*arguments); }
    void UpdatePlugins(std::vector<std::unique_ptr<grpc::ServerBuilderPlugin>>*) override {}
};

}  // namespace

void DetectDeadPeers(grpc::ChannelArguments& arguments) {
    auto mutator = std::make_unique<grpc_socket_mutator>(&kKeepAlive);
    gpr_ref_init(&mutator->References, 1);
    arguments.SetSocketMutator(mutator.release());
}

void DetectDeadPeers(grpc::ServerBuilder& builder) { builder.SetOption(std::make_unique<ListenerOption>()); }

}  // namespace Kivra
