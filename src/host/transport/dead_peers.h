#pragma once

namespace grpc {
class ChannelArguments;
class ServerBuilder;
}  // namespace grpc

namespace Kivra {

/// Makes the kernel give a connection up after about 6 seconds without any sign of the other machine,
/// and at once when that machine is back and no longer knows the connection.
///
/// A stream that only waits would otherwise outlive a pulled cable or a power cut for ever. gRPC's own
/// pings cannot do this job: a server with default settings hangs up on a client that pings more often
/// than every five minutes. TCP keep-alive probes are answered by the peer's kernel, unseen by its gRPC,
/// so a process that is merely frozen keeps its connections and goes on where it stopped.
void DetectDeadPeers(grpc::ChannelArguments& arguments);

/// The same for the connections that a server accepts. It also drops a client that leaves its socket
/// full for that long.
void DetectDeadPeers(grpc::ServerBuilder& builder);

}  // namespace Kivra
