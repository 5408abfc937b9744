/*
 * Checks what the status display shows about the camera service, the connection and the video
 * recorder. The StatusDisplayTest fixture registers GivenCamera as the PC adapter and connects the
 * fields of a UIManager by hand before the first frame. A test then changes the camera or its
 * recorder, steps the world and reads which nodes are active and what their texts say. The display
 * takes up a change during a step, so a step has to come between the change and the check.
 */
#include <gmock/gmock.h>

#include "camera/camera_service.h"
#include "camera/ui/ui_manager.h"
#include "engine/ui/canvas/canvas.h"
#include "host/entry/service_manager.h"
#include "protocol/core.h"
#include "support/peers/listeners.h"
#include "support/peers/network_test.h"
#include "support/peers/test_registry.h"

namespace Kivra::Stage::SDK::UI {
namespace {

using namespace Engine;

// The three answers that the display needs come from plain fields, which a test can change between
// two frames. The rest are mocks that exist to satisfy the interface.
struct GivenRecorder : IVideoRecorder {
    static void Describe(Members&) {}
    const ClassInfo& Class() const override { return ClassOf<GivenRecorder>(); }

    bool IsRecording() const override { return Recording; }
    bool IsRecordingReady() const override { return Ready; }
    std::optional<VideoRecordingSetting> CurrentSetting() const override { return Setting; }

    // Nothing below is for a display to call.
    MOCK_METHOD(const std::vector<VideoRecordingSetting>&, Settings, (), (const, override));
    MOCK_METHOD(bool, AutoExposureEnabled, (), (const, override));
    MOCK_METHOD(void, SetAutoExposureEnabled, (bool), (override));
    MOCK_METHOD(std::int64_t, SensorExposureTime, (), (const, override));
    MOCK_METHOD(void, SetSensorExposureTime, (std::int64_t), (override));
    MOCK_METHOD(int, SensorSensitivity, (), (const, override));
    MOCK_METHOD(void, SetSensorSensitivity, (int), (override));
    MOCK_METHOD(std::string, StartRecording, (const std::string&, bool, const std::string&, int, int, int, float),
                (override));
    MOCK_METHOD(void, StartMediaRecoder, (double), (override));
    MOCK_METHOD(void, StopRecording, (), (override));
    MOCK_METHOD(ChunkFeed, DownloadFile, (const std::string&, int), (override));
    MOCK_METHOD(ChunkFeed, GetRecorderStream, (), (override));
    MOCK_METHOD(void, DeleteAllVideos, (), (override));
    MOCK_METHOD(std::vector<std::string>, GetAllVideoFiles, (), (override));

    bool Ready = false;
    bool Recording = false;
    std::optional<VideoRecordingSetting> Setting;
};

struct GivenCamera : CameraAdapters::CameraAdapter {
    TexturePtr Frame() const override { return Picture; }
    std::shared_ptr<IVideoRecorder> Recorder() const override { return Video; }

    // Empty at first, so the camera can be streaming without having a frame yet.
    TexturePtr Picture;
    // A strict mock fails the test at any call that was not expected, so a display that tried to
    // start, stop or configure the recorder would be noticed.
    std::shared_ptr<GivenRecorder> Video = std::make_shared<testing::StrictMock<GivenRecorder>>();
};

/// What a text says, or nothing while it is hidden.
std::optional<std::string> Shown(const Ref<CanvasText>& text) {
    return text->GetNode().IsActive() ? std::optional(text->Text) : std::nullopt;
}

class StatusDisplayTest : public testing::Test {
protected:
    StatusDisplayTest() {
        // Has to come before GetAdapter, because the cast in the next line is unchecked and relies
        // on the adapter being a GivenCamera.
        CameraAdapterFactory::Register<GivenCamera>(PlatformType::PC);
        // The tests change this object and expect the display to follow, so the camera service
        // must be working with the same instance.
        Device = std::static_pointer_cast<GivenCamera>(CameraAdapterFactory::GetAdapter(PlatformType::PC));
        World.CreateNode("Camera").AddComponent<CameraService>();
        Node& screen = Screen.GetNode();
        Display.BackgroundCamera = CreateMainCamera(World);
        Display.Background = screen.CreateChild("Background").AddComponent<RawImage>();
        Display.VideoRecordingText = screen.CreateChild("Recorder").AddComponent<PlainText>();
        Display.ConnectionAttemptsText = screen.CreateChild("Attempts").AddComponent<PlainText>();
    }

    Testing::LogCapture Log;
    Scene World;
    Canvas& Screen = World.CreateNode("Screen").AddComponent<Canvas>();
    // Screen and Display refer to components inside World, so World has to be declared before
    // them.
    UIManager& Display = World.CreateNode("Display").AddComponent<UIManager>();
    std::shared_ptr<GivenCamera> Device;
};

TEST_F(StatusDisplayTest, NamesAllThatItLacksAndSwitchesItselfOff) {
    // Removed at once and before the first step, so the display never sees a camera service.
    CameraService::Instance()->DestroyImmediate();
    Display.Background = nullptr;
    World.Step();
    // Both lacks are reported within one frame and in this order: the first does not keep the
    // second from being named.
    EXPECT_THAT(Log.Failures(),
                testing::ElementsAre("UIManager cannot start. Could not find CameraService in the scene.",
                                     "UIManager cannot start. Background field is set to null."));
    EXPECT_FALSE(Display.IsEnabled());
}

TEST_F(StatusDisplayTest, CountsAttemptsUntilBraltIsFound) {
    World.Step();
    EXPECT_EQ(Shown(Display.ConnectionAttemptsText), "Attempting to connect: 0");

    const auto stepUntilShown = [&](const std::optional<std::string>& text) {
        // The comma steps the world first and compares afterwards, so each check sees a display
        // that has just been updated.
        return Testing::Eventually([&] { return World.Step(), Shown(Display.ConnectionAttemptsText) == text; });
    };
    World.CreateNode("Persons").AddComponent<Testing::NoPersons>();
    World.CreateNode("Host").AddComponent<ServiceManager>();
    // No registry is running yet, so the attempt cannot succeed and its number stays to be seen.
    EXPECT_TRUE(stepUntilShown("Attempting to connect: 1"));
    // Created only after the first attempt was seen. Once the registry is found, the text is
    // hidden altogether instead of showing a last number.
    const Testing::TestRegistry registry;
    EXPECT_TRUE(stepUntilShown(std::nullopt));
}

TEST_F(StatusDisplayTest, ShowsThePictureOnlyWhileTheCameraStreams) {
    const auto isShown = [&] { return World.Step(), Display.Background->GetNode().IsActive(); };
    Device->StartStreaming(64, 48, 30, 50, false);
    // Streaming alone is not enough: until there is a frame, the background stays hidden.
    EXPECT_FALSE(isShown());
    Device->Picture = std::make_shared<Texture>();
    EXPECT_TRUE(isShown());
    EXPECT_EQ(Display.Background->Picture, Device->Picture);
    // The canvas has been given the background camera by the time the picture is shown.
    EXPECT_EQ(Screen.WorldCamera, Display.BackgroundCamera);
    Device->StopStreaming();
    // Picture is still set here, so it is the end of the streaming that hides the background.
    EXPECT_FALSE(isShown());
}

TEST_F(StatusDisplayTest, TellsTheStateOfARecorderThatIsReady) {
    const auto state = [&] { return World.Step(), Shown(Display.VideoRecordingText); };
    GivenRecorder& recorder = *Device->Video;
    recorder.Ready = true;
    EXPECT_EQ(state(), "Video Recorder is Ready!");
    recorder.Recording = true;
    // A recording whose setting is not known shows the prefix with nothing after it.
    EXPECT_EQ(state(), "Recording: ");
    recorder.Setting = {.CameraId = "1", .Width = 1280, .Height = 720, .FrameRate = 30};
    EXPECT_EQ(state(), "Recording: " + recorder.Setting->ToString());
    // Recording and Setting keep their values, yet the text disappears: readiness is asked first
    // and overrides both.
    recorder.Ready = false;
    EXPECT_EQ(state(), std::nullopt);
}

}  // namespace
}  // namespace Kivra::Stage::SDK::UI
