"""The private LAN that each system test runs on."""

import grpc
import registrationService_pb2_grpc
from Kivra import Core_pb2

from .waiting import TIMEOUT

# This machine's address, as scripts/lan assigns it.
LAN_ADDRESS = "10.77.0.1"


def connect(endpoint):
    """An insecure channel to "address:port". It ignores the environment's proxy, which this LAN cannot reach."""
    return grpc.insecure_channel(endpoint, options=[("grpc.enable_http_proxy", 0)])


def registry(address=LAN_ADDRESS):
    """The entries of the Bralt at that address, by name."""
    with connect(f"{address}:1501") as channel:
        stub = registrationService_pb2_grpc.RegistrationServiceStub(channel)
        reply = stub.GetComponents(Core_pb2.Empty(), timeout=TIMEOUT, wait_for_ready=True)
        return {entry.Name: entry for entry in reply.Components}
