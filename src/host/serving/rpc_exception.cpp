#include "host/serving/rpc_exception.h"

#include "host/dispatch/task.h"
#include "host/transport/channel.h"

namespace Kivra::Stage::SDK {
namespace {

/// A detail often quotes the request. It travels in a header, where a byte may take three, and a caller that is sent
/// more than 8 KiB of headers sees a transport error in place of the status.
constexpr std::size_t kLongestDetail = 2048;

std::string Shortened(std::string detail) {
    if (detail.size() <= kLongestDetail) return detail;
    const auto continuesCharacter = [](char byte) { return (byte & 0xC0) == 0x80; };
    std::size_t length = kLongestDetail;
    while (length > 0 && continuesCharacter(detail[length])) --length;
    return detail.substr(0, length);
}

}  // namespace

RpcException::RpcException(grpc::StatusCode code, const std::string& detail)
    : std::runtime_error(StatusText({code, detail})), _status(code, Shortened(detail)) {}

grpc::Status ToStatus(const std::exception_ptr& failure) {
    if (!failure) return grpc::Status::OK;
    try {
        std::rethrow_exception(failure);
    } catch (const RpcException& exception) {
        return exception.Status();
    } catch (...) {
        return {grpc::StatusCode::UNKNOWN, Shortened(MessageOf(failure))};
    }
}

}  // namespace Kivra::Stage::SDK
