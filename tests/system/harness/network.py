"""The private LAN that each system test runs on."""

import grpc

# This machine's address, as scripts/lan assigns it.
LAN_ADDRESS = "10.77.0.1"


def connect(endpoint):
    """An insecure channel to "address:port". It ignores the environment's proxy, which this LAN cannot reach."""
    return grpc.insecure_channel(endpoint, options=[("grpc.enable_http_proxy", 0)])
