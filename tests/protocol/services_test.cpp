/*
 * Calls generated services over a real loopback connection to check their defaults and their
 * routing. The first test serves them without overrides and expects UNIMPLEMENTED for each of the
 * four call kinds. The second overrides methods that share a name across services and has each
 * answer with its service's full name, so the error message tells which handler was reached. The
 * Call helpers make one call and return its final status.
 */
#include <grpcpp/grpcpp.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "protocol/bralt_services.h"
#include "protocol/lumo_services.h"

namespace Kivra {
namespace {

namespace Lumo = GRPC::Lumo;
namespace Bralt = GRPC::Bralt;

/// A server on a loopback port, and a channel to it.
class Loopback {
public:
    // The services are not owned here, so they must outlive this object; the tests declare them
    // first for that reason.
    Loopback(std::initializer_list<grpc::Service*> services) {
        grpc::ServerBuilder builder;
        int port = 0;
        builder.AddListeningPort("127.0.0.1:0", grpc::InsecureServerCredentials(), &port);
        for (auto* service : services) builder.RegisterService(service);
        // Port 0 asks the system for a free port, and the number is known only once the server has
        // started, so the channel is created afterwards.
        _server = builder.BuildAndStart();
        _channel = grpc::CreateChannel("127.0.0.1:" + std::to_string(port), grpc::InsecureChannelCredentials());
    }

    template <class Service>
    auto Stub() const {
        // Each call makes a new stub on the shared channel.
        return Service::NewStub(_channel);
    }

private:
    std::unique_ptr<grpc::Server> _server;
    std::shared_ptr<grpc::Channel> _channel;
};

template <class Service>
grpc::Status CallClear(const Loopback& loopback) {
    // A context serves one call only, so each helper makes its own.
    grpc::ClientContext context;
    Core::Empty reply;
    return loopback.Stub<Service>()->Clear(&context, {}, &reply);
}

template <class Reply, class Call>
grpc::Status FinishWithoutReplies(Call& call) {
    Reply reply;
    // Read returns false when the stream has ended without a message. The status is available only
    // from Finish.
    EXPECT_FALSE(call.Read(&reply));
    return call.Finish();
}

template <class Service, class Reply>
grpc::Status CallStartStreaming(const Loopback& loopback) {
    grpc::ClientContext context;
    // The stub and the reader are temporaries that last until the end of this statement, long
    // enough for the helper to finish the call.
    return FinishWithoutReplies<Reply>(*loopback.Stub<Service>()->StartStreaming(&context, {}));
}

void ExpectUnimplemented(const char* kind, const grpc::Status& status) {
    EXPECT_EQ(status.error_code(), grpc::UNIMPLEMENTED) << kind;
    // The message must be empty too, which tells this default apart from a handler that returns
    // the code with a text.
    EXPECT_EQ(status.error_message(), "") << kind;
}

TEST(Services, AnswerUnimplementedUntilOverridden) {
    Lumo::AnchorService::CallbackService anchors;
    Lumo::CameraService::CallbackService camera;
    Bralt::RegistrationService::CallbackService registry;
    const Loopback loopback{&anchors, &camera, &registry};

    ExpectUnimplemented("unary", CallClear<Lumo::AnchorService>(loopback));
    ExpectUnimplemented("server streaming",
                        CallStartStreaming<Lumo::CameraService, Lumo::CameraFeedResponse>(loopback));

    grpc::ClientContext uploadContext;
    Core::Empty reply;
    const auto upload = loopback.Stub<Lumo::AnchorService>()->UploadAnchor(&uploadContext, &reply);
    // The result is not checked, as the server may already have ended the call. Finish reports the
    // outcome either way.
    upload->WriteLast({}, {});
    ExpectUnimplemented("client streaming", upload->Finish());

    grpc::ClientContext registerContext;
    const auto registration = loopback.Stub<Bralt::RegistrationService>()->Register(&registerContext);
    ExpectUnimplemented("duplex", FinishWithoutReplies<Bralt::IsAliveQuery>(*registration));
}

/// The handlers below sign their answer, which tells the caller whom it reached.
template <class Service>
grpc::Status Signature() {
    // An error status carries the name back to the caller without needing a field in the reply, so
    // the same code works for differing reply types.
    return {grpc::ABORTED, Service::service_full_name()};
}

template <class Holder>
class SignedClear : public Holder::Service {
    grpc::Status Clear(grpc::ServerContext*, const Core::Empty*, Core::Empty*) override { return Signature<Holder>(); }
};

template <class Holder, class Request, class Reply>
class SignedStream : public Holder::Service {
    // Returning without writing ends the stream at once, which is what FinishWithoutReplies
    // expects.
    grpc::Status StartStreaming(grpc::ServerContext*, const Request*, grpc::ServerWriter<Reply>*) override {
        return Signature<Holder>();
    }
};

TEST(Services, RpcsOfTheSameNameReachTheirOwnHandlers) {
    SignedClear<Lumo::DrawService> draw;
    SignedClear<Lumo::AnchorService> anchors;
    SignedStream<Lumo::CameraService, Lumo::CameraFeedRequest, Lumo::CameraFeedResponse> camera;
    SignedStream<Lumo::HandSkeletonService, Core::Empty, Lumo::TwoHandsInfoResponse> hands;
    const Loopback loopback{&draw, &anchors, &camera, &hands};

    // If RPCs were registered by method name alone, the two Clear handlers would collide and one
    // of these names would be wrong.
    EXPECT_EQ(CallClear<Lumo::DrawService>(loopback).error_message(), "Kivra.DrawService");
    EXPECT_EQ(CallClear<Lumo::AnchorService>(loopback).error_message(), "Kivra.AnchorService");
    const auto frames = CallStartStreaming<Lumo::CameraService, Lumo::CameraFeedResponse>(loopback);
    EXPECT_EQ(frames.error_message(), "Kivra.CameraService");
    const auto joints = CallStartStreaming<Lumo::HandSkeletonService, Lumo::TwoHandsInfoResponse>(loopback);
    EXPECT_EQ(joints.error_message(), "Kivra.HandSkeletonService");
}

}  // namespace
}  // namespace Kivra
