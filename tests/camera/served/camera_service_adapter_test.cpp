/*
 * Calls the camera service through a gRPC stub after the service has left the scene, and expects
 * an error status from streaming and unary calls alike. The fixture steps the scene, adds the
 * adapter, starts the server and connects the stub, in that order. Stream and Unary make their
 * client calls inside Served.Call.
 */
#include "camera/served/camera_service_adapter.h"

#include <gtest/gtest.h>

#include "protocol/lumo_services.h"
#include "support/host/served.h"

namespace Kivra::Stage::SDK {
namespace {

namespace Lumo = GRPC::Lumo;

class CameraServiceAdapterTest : public testing::Test {
protected:
    CameraServiceAdapterTest() {
        Scene.Step();
        Served.Add(MakeCameraServiceAdapter(Service));
        Stub = Lumo::CameraService::NewStub(Served.Start());
    }

    /// Reads the stream to its end and answers how many frames came.
    std::pair<int, grpc::StatusCode> Stream() {
        return Served.Call([&] {
            grpc::ClientContext context;
            const auto reader = Stub->StartStreaming(&context, {});
            Lumo::CameraFeedResponse frame;
            int frames = 0;
            while (reader->Read(&frame)) ++frames;
            // The status is asked for once Read has answered false, when no more frames can come.
            return std::pair(frames, reader->Finish().error_code());
        });
    }

    // Takes a pointer to a stub method, so one helper serves the calls whose request is Empty.
    // Reply must be that method's own response type.
    template <class Reply, class F>
    grpc::StatusCode Unary(F rpc) {
        return Served.Call([&] {
            grpc::ClientContext context;
            Reply reply;
            return (*Stub.*rpc)(&context, Core::Empty(), &reply).error_code();
        });
    }

    // Declared before Served, whose callback steps it, so it is still there when Served is
    // destroyed.
    Engine::Scene Scene;
    CameraService& Service = Scene.CreateNode("CameraService").AddComponent<CameraService>();
    Testing::Served Served{[this] { Scene.Step(); }};
    std::unique_ptr<Lumo::CameraService::Stub> Stub;
};

TEST_F(CameraServiceAdapterTest, WithoutTheCameraServiceEveryKindOfRpcFails) {
    Service.GetNode().DestroyImmediate();
    EXPECT_EQ(Stream(), std::pair(0, grpc::UNKNOWN));
    // Counted before the unary calls, so the single line belongs to the stream.
    EXPECT_EQ(Served.Log.Count("The scene has no such service."), 1);
    EXPECT_EQ(Unary<Core::BoolMessage>(&Lumo::CameraService::Stub::GetIsStreaming), grpc::UNKNOWN);
    EXPECT_EQ(Unary<Lumo::GetAllVideoFilesResponse>(&Lumo::CameraService::Stub::GetAllVideoFiles), grpc::UNKNOWN);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
