#pragma once

#include <google/protobuf/text_format.h>
#include <grpcpp/client_context.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/host/served.h"

namespace Kivra::Testing {

template <class Message>
Message FromText(const std::string& text) {
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

/// Calls the unary rpcs of one served `Service` from the test's thread, with requests in the text format.
///
///     EXPECT_EQ(controller.Status(&Stub::DeleteAnchor, "AnchorId: 'a'"), grpc::UNKNOWN);
template <class Service>
class Controller {
public:
    using Stub = typename Service::Stub;
    template <class Request, class Reply>
    using Rpc = grpc::Status (Stub::*)(grpc::ClientContext*, const Request&, Reply*);

    /// Adds the adapter to `served`, and starts that.
    Controller(Served& served, std::unique_ptr<Stage::SDK::IAdapter> adapter) : _served(served) {
        served.Add(std::move(adapter));
        _stub = Service::NewStub(served.Start());
    }

    /// For streams, and for calls that the test does not wait for.
    Stub* operator->() const { return _stub.get(); }

    /// A call that has to succeed.
    template <class Request, class Reply>
    Reply Call(Rpc<Request, Reply> rpc, const std::string& request = "") {
        Reply reply;
        const grpc::Status status = Send(rpc, FromText<Request>(request), &reply);
        EXPECT_TRUE(status.ok()) << request << ": " << status.error_message();
        return reply;
    }

    template <class Request, class Reply>
    grpc::StatusCode Status(Rpc<Request, Reply> rpc, const std::string& request = "") {
        return Send(rpc, FromText<Request>(request)).error_code();
    }

    template <class Request, class Reply>
    grpc::Status Send(Rpc<Request, Reply> rpc, const Request& request, Reply* reply = nullptr) {
        Reply unread;
        grpc::ClientContext context;
        return _served.Call([&] { return (_stub.get()->*rpc)(&context, request, reply ? reply : &unread); });
    }

private:
    Served& _served;
    std::unique_ptr<Stub> _stub;
};

}  // namespace Kivra::Testing
