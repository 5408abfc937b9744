/*
 * Records, tails and downloads videos through a simulated Java plugin, and compares the chunks
 * received with the files on disk. A spy between the recorder and the plugin shows what was sent
 * and lets a test put in answers of its own. A take begins with StartRecording, and
 * StartMediaRecoder follows where the test needs bytes to be written. ReadAll drains the
 * dispatcher until a feed has ended.
 */
#include "camera/recorder/video_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "camera/android/camera_characteristics.h"
#include "camera/camera_rig.h"
#include "devices/simulated/camera/camera_catalog.h"
#include "devices/simulated/camera/camera_plugin.h"
#include "engine/reflection/class_info.h"

namespace Kivra::Stage::SDK::CameraAdapters::Android {
namespace {

using namespace Engine;
namespace fs = std::filesystem;

/// The simulated plugin, with the last arguments of each method kept and some answers replaced.
struct SpiedBridge : IJavaBridge {
    explicit SpiedBridge(const fs::path& folder) : Inner(folder) {}

    void AttachCurrentThread() override { Inner.AttachCurrentThread(); }
    std::shared_ptr<IJavaObject> CurrentActivity() override { return Inner.CurrentActivity(); }
    JavaValue CallStatic(std::string_view className, std::string_view method,
                         std::span<const JavaValue> given) override {
        const std::string name(method);
        // Kept even when the answer is replaced. Methods of the same name share one entry,
        // whatever their class, and a later call overwrites it.
        Arguments[name].assign(given.begin(), given.end());
        // The presence of the key decides, so an empty value counts as an answer; that is how a
        // test makes Initialize return nothing.
        return Answers.contains(name) ? Answers[name] : Inner.CallStatic(className, method, given);
    }

    Devices::SimulatedJavaBridge Inner;
    std::map<std::string, JavaValue> Answers;
    std::map<std::string, std::vector<JavaValue>> Arguments;
};

// What a feed gave up to its end: the size of each chunk, the bytes joined in order, and whether
// the end was a failure.
struct Received {
    std::vector<std::size_t> Sizes;
    std::string Bytes;
    bool HasFailed = false;
};

class Recorder : public Testing::CameraRig {
protected:
    std::string Record(const std::string& name, float maxDuration = 60) {
        return Subject.StartRecording(name, false, "1", 320, 240, 30, maxDuration);
    }

    std::string Store(const std::string& name, std::size_t size) {
        fs::create_directories((Folder / name).parent_path());
        std::ofstream(Folder / name) << std::string(size, 'v');
        return Folder / name;
    }

    Received ReadAll(const ChunkFeed& feed) {
        Received received;
        EXPECT_TRUE(Until([&] {
            auto taken = feed->TryTake();
            // The take that brings no item ends the loop, and it is the one that tells whether the
            // feed is merely empty for now, has ended or has failed.
            for (; taken.Item; taken = feed->TryTake()) {
                received.Sizes.push_back(taken.Item->size());
                received.Bytes += *taken.Item;
            }
            received.HasFailed = taken.Failure != nullptr;
            return taken.IsEnd;
        }));
        return received;
    }

    std::shared_ptr<SpiedBridge> Java = std::make_shared<SpiedBridge>(Folder);
    Subscription Installed = InstallDevice<IJavaBridge>(Java);
    // Comes last because it is built without arguments, so the bridge has to be installed by then.
    VideoRecorder Subject;
};

TEST(CameraDevice, TheBestModeIsTheLastThatIsFasterOrLarger) {
    const auto best = [](std::vector<CameraSetting> modes) {
        const auto mode = CameraDevice{.Settings = std::move(modes)}.BestSlowMotionSetting();
        return mode ? mode->ToString() : "none";
    };
    // Each mode is weighed against the best so far. 1280x720@120 wins by its speed, then
    // 1920x1080@60 wins by its size although it is slower. In the next row 640x480@60 is neither
    // faster nor larger than 1280x720@240, so it changes nothing.
    EXPECT_EQ(best({{1920, 1080, 30}, {1280, 720, 120}, {1920, 1080, 60}}), "1920x1080@60");
    EXPECT_EQ(best({{3840, 2160, 30}, {1280, 720, 240, true}, {640, 480, 60}}), "1280x720@240*");
    EXPECT_EQ(best({}), "none");
}

TEST_F(Recorder, ChoosesTheCameraAndTheModeAndBoundsTheDuration) {
    // Seconds go in and milliseconds are sent. Anything under a second, and NaN, becomes 1000; the
    // upper bound of 14,400,000 is four hours.
    const std::pair<float, int> durations[] = {{0.5f, 1000}, {NAN, 1000}, {2.5f, 2500}, {1e30f, 14'400'000}};
    for (const auto& [seconds, sent] : durations) {
        EXPECT_NE(Subject.StartRecording("take", true, "1", 0, 0, 0, seconds), "");
        EXPECT_EQ(Java->Arguments["StartRecording"].at(5), JavaValue(sent));
        Subject.StopRecording();
    }
    // Four takes of the same name leave four files, so none overwrites another.
    EXPECT_EQ(Subject.GetAllVideoFiles().size(), 4u);
    EXPECT_EQ(Subject.CurrentSetting()->ToString(), "0(Back): 640x480@120HS");
    // An unknown camera is refused, and the setting of the take before does not linger.
    EXPECT_EQ(Subject.StartRecording("take", false, "7", 320, 240, 30, 1), "");
    EXPECT_FALSE(Subject.CurrentSetting());

    // An odd count leaves 640 without a height to pair with. Fresh recorders are built here, as
    // Subject was made before the answers were replaced.
    Java->Answers["GetResolutions"] = std::vector{1280, 720, 640};
    EXPECT_EQ(VideoRecorder().Settings().size(), 3u);
    Java->Answers["Initialize"] = {};
    EXPECT_EQ(VideoRecorder().StartRecording("take", true, "", 0, 0, 0, 1), "");
    EXPECT_EQ(Lines.Count("Could not find specified camera device."), 1);
}

TEST_F(Recorder, ASlowTailIsHeldBackAndStillGetsTheWholeFile) {
    // There is one tail at a time: asking for the second stream ends the first.
    const ChunkFeed replaced = Subject.GetRecorderStream();
    const ChunkFeed tail = Subject.GetRecorderStream();
    EXPECT_TRUE(replaced->TryTake().IsEnd);

    const std::string path = Record("take");
    Subject.nativeCamera()->Set(Property::VideoEncodingBitRate, 1);
    Subject.StartMediaRecoder(-1);
    // The feed holds 11 chunks of at most 1024 bytes, 11,264 in all. Waiting until the file has
    // passed 13 KiB proves that the tail stopped for want of a reader and not for want of data.
    ASSERT_TRUE(Until([&] { return fs::file_size(path) > 13 * 1024 && tail->Count() >= 11; }));
    Subject.StopRecording();
    EXPECT_EQ(tail->Count(), 11u);

    const Received received = ReadAll(tail);
    EXPECT_EQ(std::ranges::max(received.Sizes), 1024u);
    EXPECT_TRUE(received.Bytes == Contents(path));
    EXPECT_FALSE(received.HasFailed);
}

TEST_F(Recorder, ALateTailStartsAtTheFirstByteAndTheNextTakeEndsIt) {
    const std::string path = Record("take", 1);
    Subject.StartMediaRecoder(0);
    // Nobody stops this take; it runs into its limit of one second and the camera closes. The tail
    // is asked for only after that.
    ASSERT_TRUE(Until([&] { return !Subject.nativeCamera()->Get(Property::IsCameraOpen); }));
    const ChunkFeed tail = Subject.GetRecorderStream();
    // The name is taken, so a number is added. This new take also ends the tail, without which
    // ReadAll would go on waiting.
    EXPECT_EQ(Record("take"), Folder / "DCIM/take-2.mp4");
    EXPECT_TRUE(ReadAll(tail).Bytes == Contents(path));

    Subject.nativeCamera()->StartRecorderStreaming();
    Subject.StartMediaRecoder(1e300);
    EXPECT_EQ(Lines.Count("Recording into"), 1);
    EXPECT_FALSE(Subject.IsRecording());
}

TEST_F(Recorder, DownloadsOnlyWhatIsListedAndFailsWhatItCannotFinish) {
    EXPECT_TRUE(Subject.GetAllVideoFiles().empty());
    const std::string path = Store("DCIM/take.mp4", 2500);
    EXPECT_EQ(ReadAll(Subject.DownloadFile(path, 0)).Sizes, (std::vector<std::size_t>{1024, 1024, 452}));
    // One lies outside DCIM, one is not a video and one is a bare name where the full path is
    // wanted. Their feeds end with no chunk and no failure, so the log alone tells of the refusal.
    for (const std::string& name : {Store("secret.mp4", 9), Store("DCIM/notes.txt", 9), std::string("take.mp4")}) {
        const Received received = ReadAll(Subject.DownloadFile(name, 0));
        EXPECT_TRUE(received.Sizes.empty() && !received.HasFailed) << name;
    }
    EXPECT_EQ(Lines.Count("Failed sending file"), 3);

    // 1 MiB makes 1024 chunks, so both downloads are still far from done when they pause with 11
    // waiting.
    Store("DCIM/take.mp4", 1 << 20);
    const ChunkFeed abandoned = Subject.DownloadFile(path, 0);
    const ChunkFeed cut = Subject.DownloadFile(path, 0);
    ASSERT_TRUE(Until([&] { return abandoned->Count() == 11 && cut->Count() == 11; }));
    abandoned->Close();
    EXPECT_TRUE(Until([&] { return Lines.Count("Failed sending file") == 4; }));
    // The 11 waiting chunks cover 11,264 bytes, so the download can go on for a while, then finds
    // the file ending at 50,000 instead of 1,048,576.
    fs::resize_file(path, 50'000);
    EXPECT_TRUE(ReadAll(cut).HasFailed);
}

TEST_F(Recorder, ThePluginAnswersEveryCharacteristicInItsType) {
    const CameraCharacteristics characteristics(Subject.nativeCamera());
    // The count keeps an empty or shortened catalogue from passing the loop below unnoticed.
    EXPECT_EQ(Devices::CameraCatalog::Characteristics().size(), 76u);
    for (const auto& [name, value] : Devices::CameraCatalog::Characteristics()) {
        const Member* member = characteristics.Class().Find(name);
        ASSERT_TRUE(member) << name;
        // The index tells which type a variant holds, so this compares the answer's type with the
        // member's and ignores the value.
        EXPECT_EQ(member->Get(characteristics).index(), member->Zero().index()) << name;
    }
}

}  // namespace
}  // namespace Kivra::Stage::SDK::CameraAdapters::Android
