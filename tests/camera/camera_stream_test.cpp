/*
 * Drives a camera service in a hand-stepped scene and checks the frames that come out of its feed.
 * The fixture installs a fake camera, Start adds a platform and an adapter for it, and NextFrame
 * steps the scene until an encoded frame arrives. Start has to come before streaming. The colour
 * tells where a picture came from: red is the camera's, blue the scene's background and green the
 * default texture.
 */
#include <gtest/gtest.h>

#include <optional>

#include "camera/adapters/android_camera_adapter.h"
#include "camera/camera_rig.h"
#include "camera/camera_service.h"
#include "devices/simulated/camera/camera_plugin.h"
#include "engine/image/codec.h"
#include "host/values/float_arrays.h"
#include "protocol/core.h"
#include "support/graphics/graphics.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using namespace CameraAdapters;
using Testing::IsAlike;

/// A camera that is its own query, and shows plain red at the size asked for.
struct RedCamera : ICameraDevice, ICameraQuery, std::enable_shared_from_this<RedCamera> {
    // Empty while no preview runs, which is how the tests see whether the camera has been let go.
    std::optional<CameraMode> Running;
    CameraControls Held;

    // Needs the object to be owned by a shared_ptr, so the fixture makes it with make_shared.
    std::shared_ptr<ICameraDevice> CurrentDevice() override { return shared_from_this(); }
    void StartPreview(const CameraMode& wanted) override { Running = wanted; }
    void StopPreview() override { Running.reset(); }
    // Without a preview it answers false and leaves the caller's picture as it was.
    bool TakePicture(Image& picture) override {
        if (Running) picture = Image(Running->Width, Running->Height, kRed);
        return Running.has_value();
    }
    int FrameRate() const override { return Running->FrameRate; }
    std::optional<ExposureRange> BiasRange() const override { return ExposureRange{-3, 4}; }
    CameraControls Controls() const override { return Held; }
    void SetControls(const CameraControls& controls) override { Held = controls; }
};

struct PlatformSource : Component, IPlatformSource {
    PlatformType Platform = PlatformType::PC;
    PlatformType GetPlatform() const override { return Platform; }
};

class CameraStream : public Testing::CameraRig {
protected:
    CameraStream() {
        Eye.ShowsSky = false;
        Eye.BackgroundColor = kBlue;
    }

    template <class Adapter>
    void Start(PlatformType platform = PlatformType::PC) {
        // The platform and the registration are in place before the step; until Start has run, the
        // service has no preview width to give and throws.
        World.CreateNode("Platform").AddComponent<PlatformSource>().Platform = platform;
        CameraAdapterFactory::Register<Adapter>(platform);
        World.Step();
        // At 192x108, a shape of 16:9, a limit of 64x64 gives 64x36 and one of 32x32 gives 32x18.
        Service.SetPreviewWidth(192);
        Service.SetPreviewHeight(108);
    }

    /// Of a stream of 30 frames a second, with no frame waiting.
    CameraFrame NextFrame() {
        // A whole second is far longer than the 1/30 s between frames, so a new one is due
        // whatever time was left over.
        World.Step(1);
        std::optional<CameraFrame> frame;
        EXPECT_TRUE(Until([&] {
            // The encoder may still have been leaving the last frame; a step of no time makes no second one.
            World.Step(0);
            // Takes from the feed only while no frame is held, so a repeated call of the predicate
            // cannot swallow a second one.
            return frame || (frame = Service.GetFeed()->TryTake().Item);
        }));
        return frame.value();
    }

    // JPEG is lossy, so the middle pixel is compared for likeness and not for equality.
    void ExpectPicture(const glm::ivec2& size, const Engine::Color& color) {
        const Image picture = DecodeImage(NextFrame().JpgBytes).value();
        EXPECT_EQ(glm::ivec2(picture.Width(), picture.Height()), size);
        EXPECT_TRUE(IsAlike(picture.Pixel(size.x / 2, size.y / 2), color));
    }

    Testing::Graphics Graphics;
    // Order matters from here on: the device exists before it is installed, and the scene before
    // the camera and service made in it. Destruction runs backwards, so the scene goes while the
    // fake camera is still installed.
    std::shared_ptr<RedCamera> Device = std::make_shared<RedCamera>();
    Subscription Installed = InstallDevice<ICameraQuery>(Device);
    Scene World;
    Camera& Eye = CreateMainCamera(World, {1, 2, 3});
    CameraService& Service = World.CreateNode("CameraService").AddComponent<CameraService>();
};

TEST(FittedSize, KeepsTheShapeWithinTheMaxima) {
    // Each row holds the picture, the maxima and the expected size. A maximum of zero or less sets
    // no bound, so {0, 180} limits the height alone and the width becomes 1280 * 180 / 720 = 320.
    // Nothing is enlarged to reach 4000. Halving 8x5 gives 4x2.5, of which 4x2 remains, while
    // 1x0.56 still yields a height of 1.
    const glm::ivec2 cases[][3] = {
        {{1920, 1080}, {640, 640}, {640, 360}},
        {{1280, 720}, {4000, 4000}, {1280, 720}},
        {{1280, 720}, {0, -5}, {1280, 720}},
        {{1280, 720}, {0, 180}, {320, 180}},
        {{8, 5}, {4, 9}, {4, 2}},
        {{1280, 720}, {1, 1}, {1, 1}},
    };
    for (const auto& [picture, maxima, fitted] : cases) EXPECT_EQ(GetActualStreamResolution(picture, maxima), fitted);
}

TEST_F(CameraStream, FramesCarryThePoseAndKeepTheirPaceAndNumbersAcrossStreams) {
    EXPECT_FALSE(Service.IsStreaming());
    EXPECT_THROW(Service.PreviewWidth(), NullReferenceError);
    Start<DesktopCameraAdapter>();
    Service.StartStreaming(64, 64, 30, 90, false);
    const CameraFrame first = NextFrame();
    EXPECT_EQ(first.Id, 1);
    // Index 7 is the end of the second row when the matrix is laid out row by row: the camera's y,
    // which is 2.
    EXPECT_EQ(first.CameraToWorld[7], 2);
    EXPECT_EQ(first.Projection, ToArray(Eye.ProjectionMatrix()));
    // Just short of the 0.033 s between frames, so no frame is due; an extra one would upset the
    // numbers checked below.
    World.Step(0.03);
    EXPECT_EQ(NextFrame().Id, 2);

    // Kept in hand because the end of the old feed has to be read after the stream has stopped.
    const auto feed = Service.GetFeed();
    Service.StopStreaming();
    EXPECT_TRUE(feed->TryTake().IsEnd);
    EXPECT_FALSE(Device->Running);
    Service.StartStreaming(64, 64, 30, 90, false);
    // Refused because a stream is running. The 64x36 picture below shows that the first request
    // stays in force, and the one logged failure is this call's.
    Service.StartStreaming(8, 8, 30, 90, false);
    EXPECT_EQ(NextFrame().Id, 3);
    ExpectPicture({64, 36}, kRed);
    EXPECT_EQ(Lines.Failures(),
              std::vector<std::string>{
                  "DesktopCameraAdapter: Failed in StartStreaming. Error: Camera is already streaming."});

    const auto second = Service.GetFeed();
    Service.DestroyImmediate();
    EXPECT_TRUE(second->IsAddingCompleted());
}

TEST_F(CameraStream, SettingsReachTheCamera) {
    Start<DesktopCameraAdapter>();
    Service.SetExposureBias(1.5f);
    Service.StartStreaming(64, 64, 30, 90, false);
    EXPECT_EQ(Device->Held, (CameraControls{1.5f, false, true}));
    EXPECT_EQ(Service.ExposureBiasMin(), -3);
    EXPECT_EQ(Service.ExposureBiasMax(), 4);

    // The mode is changed behind the service's back, so a PreviewWidth of 160, and not the 192
    // asked for in Start, shows that the width is read from the camera.
    Device->Running->Width = 160;
    Service.SetAutoFocus(true);
    Service.SetExposureLock(true);
    NextFrame();
    EXPECT_EQ(Device->Held, (CameraControls{1.5f, true, false}));
    EXPECT_EQ(Service.PreviewWidth(), 160);
}

TEST_F(CameraStream, HologramsFollowTheFittedSizeAndRestWhileSuspended) {
    Start<DesktopCameraAdapter>();
    Service.StartStreaming(32, 32, 30, 90, true);
    NextFrame();
    ExpectPicture({32, 18}, kBlue);
    Service.StopStreaming();
    // Zero sets no bound, so the full 192x108 is streamed.
    Service.StartStreaming(0, 0, 30, 90, true);
    NextFrame();
    ExpectPicture({192, 108}, kBlue);

    Service.SuspendStreaming();
    EXPECT_FALSE(Device->Running);
    EXPECT_FALSE(Eye.GetNode().GetComponent<ScreenCapture>());
    // The fake camera gives no picture once stopped, so this red was taken before the suspension;
    // with the screen capture gone, the blue no longer covers it.
    ExpectPicture({192, 108}, kRed);
    Service.ResumeStreaming();
    // Holograms are already on after the resume, and asking again must not add a second capture.
    Service.SetHologramsEnabled(true);
    EXPECT_TRUE(Device->Running);
    EXPECT_EQ(Eye.GetNode().GetComponents<ScreenCapture>().size(), 1u);
}

TEST_F(CameraStream, WithoutACameraTheDefaultPictureIsStreamed) {
    Start<DesktopCameraAdapter>(PlatformType::HtcVive);
    Service.NoFeedDefault = std::make_shared<Texture>(Image(40, 400, kGreen));
    Service.StartStreaming(64, 64, 30, 90, false);
    EXPECT_FALSE(Device->Running);
    // The smaller of each side of 40x400 and 64x36. Keeping the texture's shape within 64x64 would
    // have given about 6x64.
    ExpectPicture({40, 36}, kGreen);
}

TEST_F(CameraStream, AnAndroidAdapterWithoutJavaGivesWayToTheDefault) {
    Start<AndroidCameraAdapter>();
    EXPECT_EQ(Lines.Count("failed to generate requested camera adapter"), 1);
    EXPECT_FALSE(Service.Recorder());
    Service.StopStreaming();
    // The name in the line shows which adapter has taken over.
    EXPECT_EQ(Lines.Count("DefaultCameraAdapter: Failed in StopStreaming. Error: The camera is not streaming"), 1);
}

TEST_F(CameraStream, ARecordingTakesTheCameraUnlessRefusedAndEndsWithoutBralt) {
    // Installed before Start, since the adapter gives way to the default when there is no bridge.
    const Subscription java = InstallDevice<IJavaBridge>(std::make_shared<Devices::SimulatedJavaBridge>(Folder));
    Start<AndroidCameraAdapter>();
    Service.StartStreaming(64, 64, 30, 90, false);
    const auto record = [&](const std::string& name) {
        return Service.Recorder()->StartRecording(name, false, "1", 320, 240, 30, 60);
    };
    // The explicit length of 3 keeps the zero byte inside the name; a plain literal would end at
    // "a". The 300 characters exceed the 255 that common file systems allow.
    const std::string refused[] = {"",     "..",        "../out.mp4",         Folder / "out.mp4",
                                   "a\\b", {"a\0b", 3}, std::string(300, 'x')};
    for (const std::string& name : refused) {
        EXPECT_EQ(record(name), "") << name;
        EXPECT_TRUE(Device->Running) << name;
    }
    // Both "../out.mp4", taken from DCIM, and the absolute name would have landed here.
    EXPECT_FALSE(std::filesystem::exists(Folder / "out.mp4"));

    EXPECT_EQ(record("take"), Folder / "DCIM/take.mp4");
    EXPECT_EQ(record("second"), "");
    EXPECT_FALSE(Device->Running);
    World.Step();
    // The preview comes back without the test ever asking the recording to stop.
    EXPECT_TRUE(Until([&] { return Device->Running.has_value(); }));
    EXPECT_FALSE(Service.Recorder()->IsRecordingReady());
}

}  // namespace
}  // namespace Kivra::Stage::SDK
