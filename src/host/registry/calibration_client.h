#pragma once

#include <memory>
#include <string>
#include <utility>

#include "host/discovery/network_utils.h"
#include "host/transport/channel.h"
#include "protocol/velmo_services.h"

namespace Kivra::Stage::SDK::Clients {

/// One connection to the vision server's calibration service. Slow to compile: for source files only.
class CalibrationClient {
public:
    CalibrationClient(std::string address, int port)
        : _address(std::move(address)),
          _port(port),
          _client(GRPC::Velmo::Calibration::NewStub(MakeChannel(EndPoint()))) {}

    const std::string& Address() const { return _address; }
    int Port() const { return _port; }
    std::string EndPoint() const { return FormatEndPoint(_address, _port); }

    /// Null after Disconnect.
    GRPC::Velmo::Calibration::Stub* Client() const { return _client.get(); }
    void Disconnect() { _client.reset(); }

private:
    std::string _address;
    int _port;
    std::unique_ptr<GRPC::Velmo::Calibration::Stub> _client;
};

}  // namespace Kivra::Stage::SDK::Clients
