#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace google::protobuf {
class Message;
}
namespace grpc {
class Service;
}

namespace Kivra::Stage::SDK {

/// One served service, as the host sees it. Adapters derive from it through Adapter<>.
class IAdapter {
public:
    using Message = google::protobuf::Message;

    /// `className` begins the adapter's log lines.
    explicit IAdapter(std::string className) : _className(std::move(className)) {}
    virtual ~IAdapter() = default;

    /// What is added to a server. It can be added to the next one once that server is gone.
    virtual grpc::Service& BindService() = 0;

    bool LogRequests() const { return _logRequests; }
    void SetLogRequests(bool value) { _logRequests = value; }

    /// The request line, written only while LogRequests is set. `caller` is the rpc: by default the calling function,
    /// so name it when calling from a lambda or a helper.
    void Log(const Message& request, std::string_view caller = __builtin_FUNCTION()) const;
    /// The failure line, always written.
    void LogError(const Message& request, std::string_view error, std::string_view caller = __builtin_FUNCTION()) const;

private:
    std::string _className;
    std::atomic<bool> _logRequests = false;
};

using Adapters = std::vector<std::unique_ptr<IAdapter>>;

}  // namespace Kivra::Stage::SDK
