/*
 * Feeds component changes to a RegistryView and checks what it makes of them: the devices, a
 * camera feed client for each camera source, and the skeleton and detection clients it was given.
 * Most tests call the view's handler directly, while the restart test goes through a
 * RegistrationClient and a TestRegistry. A TestVisionServer takes the calls that the clients open,
 * so a test can tell from its open calls whether a connection was really made or ended.
 * Connections come up in the background and need waiting for, but the lists and lookups of the
 * view are right as soon as the handler returns.
 */
#include "host/registry/registry_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/registry/device.h"
#include "host/registry/device_calibration.h"
#include "host/vision/camera_feed_client.h"
#include "host/vision/object_detection_client.h"
#include "host/vision/skeleton_client.h"
#include "support/peers/listeners.h"
#include "support/peers/network_test.h"
#include "support/peers/test_registry.h"
#include "support/peers/test_vision_server.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Testing;
using GRPC::Bralt::ComponentDescriptor;
using Change = GRPC::Bralt::ComponentChangedType;
using Type = GRPC::Bralt::ComponentType;
using testing::ElementsAre;

// The order of the members matters: the view holds on to both clients and is declared after them,
// so it goes first, and the server goes last.
class RegistryViewTest : public NetworkTest {
protected:
    RegistryViewTest() {
        Skeletons.Register(Listener);
        // Counts notifications, not entries: a change that brings five components adds one.
        View.OnRegistrationChanged.Add([this] { ++Changes; });
    }

    void Add(std::vector<ComponentDescriptor> entries) {
        View.OnRegistratedComponentsChanged({Change::ComponentAdded, std::move(entries)});
    }
    void Remove(std::vector<ComponentDescriptor> entries) {
        View.OnRegistratedComponentsChanged({Change::ComponentRemoved, std::move(entries)});
    }

    std::vector<std::string> Devices() const {
        std::vector<std::string> texts;
        for (const auto& device : View.Devices()) {
            texts.push_back(device->Id() + "@" + device->EndPoint() + (device->IsLocalDevice() ? " local" : ""));
        }
        return texts;
    }

    // Asks for the port of the current server, so after a restart this looks for the new one. Null
    // means that the view has no client for it.
    std::shared_ptr<CameraFeedClient> Cameras() const { return View.GetCameraFeedClient("127.0.0.1", Velmo->Port()); }

    // Optional so that a test can replace the server in place.
    std::optional<TestVisionServer> Velmo{std::in_place};
    RecordingListener Listener;
    std::atomic<int> Changes = 0;
    SkeletonClient Skeletons;
    ObjectDetectionClient Detections;
    // The first argument is the id by which the view tells the local device from the others.
    RegistryView View{"own", Skeletons, Detections};
};

TEST_F(RegistryViewTest, TurnsEntriesIntoDevicesAndConnectionsAndBack) {
    // This test starts nothing on ports 2 to 4; the view builds devices and camera clients from
    // the entries alone.
    auto other = MakeComponent("other", Type::LumoComponent, 2);
    const auto camera = MakeComponent("camera", Type::VelmoCameraComponent, 3);
    View.OnRegistratedComponentsChanged({Change::ComponentCurrentState,
                                         {MakeComponent("own"), other, camera, Velmo->Descriptor(),
                                          MakeComponent("calibration", Type::VelmoCalibrationComponent, 4)}});
    EXPECT_EQ(View.ConnectedComponents().size(), 5u);
    // All five entries are listed as connected, but only own and other become devices. The camera
    // and the vision server get feed clients, and the calibration entry gets neither.
    EXPECT_THAT(Devices(), ElementsAre("own@127.0.0.1:1502 local", "other@127.0.0.1:2"));
    EXPECT_TRUE(Eventually([&] { return Velmo->Skeletons.OpenCalls() == 1 && Velmo->Detections.OpenCalls() == 1; }));
    EXPECT_TRUE(Cameras() && View.GetCameraFeedClient("127.0.0.1", 3));
    EXPECT_FALSE(View.GetCameraFeedClient("127.0.0.1", 4));

    // Keeps the client alive after the view has dropped it, so that its connection can be checked
    // below.
    const auto cameras = Cameras();
    // The entry to remove now differs from the one added, so the view must not compare whole
    // entries to find it.
    other.set_batterylevel(0.5f);
    Remove({other, camera, Velmo->Descriptor()});
    EXPECT_EQ(View.ConnectedComponents().size(), 2u);
    EXPECT_THAT(Devices(), ElementsAre("own@127.0.0.1:1502 local"));
    EXPECT_FALSE(Detections.IsRunning() || Cameras() || cameras->IsConnected());
    // Removing the server stops the detections, yet the skeleton client goes on reporting that it
    // is connected.
    EXPECT_TRUE(Skeletons.IsConnected());
    // One for the current state and one for the removal of three entries together.
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Log.Count("Failed in ServiceContainer"), 0);
}

TEST_F(RegistryViewTest, ReachesEverybodyThroughADedicatedAddress) {
    auto velmo = Velmo->Descriptor();
    // This address is not the one the server listens on, so a connection can only come about
    // through the dedicated address, which replaces the host and keeps the port of the entry.
    velmo.set_ip("192.168.9.9");
    const auto other = MakeComponent("other", Type::DeviceComponent, 2, "192.168.9.8");
    View.SetDedicatedAddress("127.0.0.1");
    Add({velmo, other});
    EXPECT_THAT(Devices(), ElementsAre("other@127.0.0.1:2"));
    EXPECT_TRUE(Cameras());
    EXPECT_TRUE(Eventually([&] { return Velmo->Skeletons.OpenCalls() == 1; }));

    // The entries still carry their own addresses, and the view has to match them with what it
    // stored.
    Remove({velmo, other});
    EXPECT_TRUE(View.ConnectedComponents().empty());
}

TEST_F(RegistryViewTest, ReportsRemovalsOfWhatItNeverKnew) {
    const std::string failed = "Failed in ServiceContainer.OnRegistratedComponentsChanged. Error: ";
    // An addition without entries still raises the notification.
    Add({});
    Remove({MakeComponent("ghost")});
    EXPECT_THAT(Log.Failures(),
                ElementsAre(failed + "trying to remove none-existing component: ghost on 127.0.0.1:1502"));
    // The failed removal of the ghost is logged and notified all the same: one for the empty
    // addition, one for this.
    EXPECT_EQ(Changes, 2);

    Remove({Velmo->Descriptor()});
    EXPECT_EQ(Log.Count(failed + "There is no camera feed client"), 1);
    // A vision server that was never added fails at its camera client, and this failure raises no
    // notification, so the count stays at 2.
    EXPECT_EQ(Changes, 2);
}

TEST_F(RegistryViewTest, TheLateRemovalOfARestartedServerSparesItsSuccessor) {
    // In the first round the former server has the very port of its successor, so a removal that
    // went by end point alone would take the successor's clients away. In the second round the
    // ports differ.
    for (const int formerPort : {Velmo->Port(), 9}) {
        const auto former = MakeComponent("former", Type::VelmoComponent, formerPort);
        Add({former});
        Add({Velmo->Descriptor()});
        Remove({former});
        EXPECT_TRUE(Detections.IsRunning());
        EXPECT_TRUE(Cameras());
        // Empties the view, so that the second round does not start with the successor already
        // present.
        View.ClearAllComponents();
    }
}

TEST_F(RegistryViewTest, ACameraStreamOutlivesBraltButNotTheShutdown) {
    Add({Velmo->Descriptor(), MakeComponent("own")});
    // A camera's stream is opened once, and a first connection that fails on a busy machine would end it for good.
    // An answer to another call shows that the channel is up.
    ASSERT_TRUE(Eventually([&] {
        try {
            return Cameras()->GetAvailableCameras({}).has_value();
        } catch (const std::runtime_error&) {
            // A failed call means that the channel is not up yet, so Eventually tries again.
            return false;
        }
    }));
    Cameras()->Register("north", Listener);
    ASSERT_TRUE(Eventually([&] { return Velmo->CameraFeed("north").OpenCalls() == 1; }));

    // The view forgets the camera client here, but the stream opened through it must stay, as the
    // frame sent next shows.
    View.ClearAllComponents();
    EXPECT_TRUE(View.ConnectedComponents().empty() && View.Devices().empty() && !Cameras());
    // One for the addition and one for the clearing.
    EXPECT_EQ(Changes, 2);
    Velmo->CameraFeed("north").Send({});
    EXPECT_TRUE(DrainUntil([&] { return Listener.CameraFrames.size() == 1; }));

    // Clearing left the stream open; this call is what ends it.
    View.DisconnectCameraFeeds();
    EXPECT_TRUE(Eventually([&] { return Velmo->CameraFeed("north").OpenCalls() == 0; }));
}

TEST_F(RegistryViewTest, TwentyRestartsOfBothPeersLeakNothing) {
    // Each entry in these folders of the process is one thread or one open descriptor.
    const auto count = [](const char* folder) {
        return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    };
    const auto round = [&](int number) {
        // The argument is worked out before emplace destroys the old server, so reading its port
        // here is allowed. Odd rounds reuse that port, even rounds pass 0.
        Velmo.emplace(number % 2 ? Velmo->Port() : 0);
        TestRegistry registry;
        registry.Add(MakeComponent("own"));
        registry.Add(Velmo->Descriptor());
        ::Bralt::Core::RegistrationClient client("127.0.0.1", registry.Port());
        client.OverrideWriteLine = [](std::string_view) {};
        client.AddComponentListChanged([this](const auto& e) { View.OnRegistratedComponentsChanged(e); });
        client.Register([] { return std::vector{MakeComponent("own")}; });

        GRPC::Velmo::SkeletonReply frame;
        // The round's number marks the frame, so one left over from an earlier round cannot
        // satisfy the check.
        frame.set_id(std::to_string(number));
        return DrainUntil([&] {
            // Sent again at each check, because a frame sent before the stream is open might reach
            // nobody.
            Velmo->Skeletons.Send(frame);
            Skeletons.SendControllerInfo({});
            return Cameras() && !Listener.Skeletons.empty() && Listener.Skeletons.back().Id == frame.id();
        });
    };

    // The counts are taken after one full round, so what is set up once and kept is already in
    // them. The round's registry and registration client are gone by then, just as they are after
    // the last round.
    ASSERT_TRUE(round(0));
    const auto threads = count("/proc/self/task");
    const auto descriptors = count("/proc/self/fd");
    for (int number = 1; number <= 20; ++number) {
        // The view still holds the entries of the previous round, whose server is about to be
        // replaced.
        View.ClearAllComponents();
        ASSERT_TRUE(round(number));
    }
    // The test's own server keeps a few idle threads, how many depending on timing.
    constexpr int kSlack = 5;
    // A single thread or descriptor lost in each round would add 20, well above the slack of 5.
    // Eventually allows for those that take a moment to end.
    EXPECT_TRUE(Eventually([&] { return count("/proc/self/task") <= threads + kSlack; }));
    EXPECT_TRUE(Eventually([&] { return count("/proc/self/fd") <= descriptors + kSlack; }));
}

TEST_F(RegistryViewTest, CalibrationFollowsTheServerUntilClosedOrStopped) {
    DeviceCalibration calibration(View);
    GRPC::Velmo::DeviceInfo device;
    device.set_name("left");
    // Stopping before anything was started must do no harm.
    calibration.StopDeviceCaibration(device);
    calibration.StartDeviceCaibration(device);
    ASSERT_TRUE(Logs("No calibration service is registered to Bralt"));

    Add({MakeComponent("own"), Velmo->Descriptor()});
    auto& statuses = Velmo->CalibrationStatuses;
    calibration.StartDeviceCaibration(device);
    calibration.StartDeviceCaibration(device);
    // Starting twice for the same device opens two calls; the second start does not replace the
    // first.
    ASSERT_TRUE(Eventually([&] { return statuses.OpenCalls() == 2; }));
    EXPECT_EQ(Velmo->CalibratedDevices.All()[0].name(), "left");
    // Ends only one of the two calls: the other still takes the status and the close that follow.
    calibration.StopDeviceCaibration(device);
    ASSERT_TRUE(Logs("Device calibration was canceled."));

    GRPC::Velmo::CalibrationStatus status;
    status.set_progress(0.75);
    statuses.Send(status);
    statuses.Close();
    ASSERT_TRUE(Logs("Device calibration was closed."));
    // Binary floating point holds 0.75 exactly, so comparing for equality works. The progress also
    // stays readable after the stream has closed.
    EXPECT_EQ(calibration.CalibrationProgress(), 0.75);

    // This one is still running when its owner goes.
    calibration.StartDeviceCaibration(device);
    // Two calls from before and this one; the start without a service opened none.
    EXPECT_TRUE(Eventually([&] { return statuses.TotalCalls() == 3; }));
}

TEST_F(RegistryViewTest, DevicesTellHeadsetsFromPhones) {
    // The platform alone does not decide. An OculusQuest entry named "My Galaxy" counts as a phone
    // and not as a headset, while HtcFocus3 with "galaxy" is neither.
    const struct {
        Core::PlatformType Platform;
        const char* Name;
        bool IsXR, IsMobile;
    } cases[] = {{Core::PlatformType::OculusQuest, "left", true, false},
                 {Core::PlatformType::OculusQuest, "My Galaxy", false, true},
                 {Core::PlatformType::Android, "left", false, true},
                 {Core::PlatformType::HtcFocus3, "galaxy", false, false}};
    for (const auto& expected : cases) {
        auto entry = MakeComponent(expected.Name);
        entry.set_platform(expected.Platform);
        Clients::Device device(false, entry);
        EXPECT_EQ(device.IsXRDevice(), expected.IsXR) << expected.Name;
        EXPECT_EQ(device.IsMobileDevice(), expected.IsMobile) << expected.Name;

        // Callers on several threads at once all get the one client, and only the first makes it.
        std::array<GRPC::Lumo::StageService::Stub*, 4> handedOut{};
        {
            // The threads are joined at the end of this block, so the array is complete before it
            // is compared. Each thread writes only its own element.
            std::vector<std::jthread> callers;
            for (auto& client : handedOut) callers.emplace_back([&] { client = &device.StageClient(); });
        }
        EXPECT_THAT(handedOut, testing::Each(handedOut[0])) << expected.Name;
        EXPECT_EQ(&device.StageClient(), handedOut[0]) << expected.Name;
    }
    // Five requests were made of each device, but there is one line per device, four in all.
    EXPECT_EQ(Log.Count(": Connecting to StageService."), std::ssize(cases)) << "A device made its client twice.";
    EXPECT_EQ(Log.Count("DeviceClient - galaxy@127.0.0.1:1502: Connecting to StageService."), 1);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
