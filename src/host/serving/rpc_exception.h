#pragma once

#include <grpcpp/support/status.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace Kivra::Stage::SDK {

/// Thrown by the work of a served call to end it with a status other than UNKNOWN. Its message is the status as text.
class RpcException : public std::runtime_error {
public:
    RpcException(grpc::StatusCode code, const std::string& detail);

    const grpc::Status& Status() const { return _status; }

private:
    grpc::Status _status;
};

/// How a call ends after this failure: OK for none, an RpcException's own status, else UNKNOWN with the message.
grpc::Status ToStatus(const std::exception_ptr& failure);

}  // namespace Kivra::Stage::SDK
