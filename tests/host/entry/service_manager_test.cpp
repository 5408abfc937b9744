/*
 * Exercises a whole service host inside one process: a scene with a ServiceManager, gRPC servers
 * standing in for the registry and the vision server, and a caller on a worker thread. The scene
 * moves only when a test steps it, so the tests set up the manager and the peers first and then
 * step until a condition holds. Much of the outcome is read from the captured log, whose texts and
 * order are part of what is checked. The fixed ports 1500 to 1502 are used throughout, so these
 * tests cannot share a machine's network with another host.
 */
#include "host/entry/service_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/device/devices.h"
#include "engine/device/fixed_device_information.h"
#include "engine/scene/scene.h"
#include "host/entry/service_container.h"
#include "host/serving/adapter.h"
#include "host/transport/channel.h"
#include "host/vision/skeleton.h"
#include "protocol/lumo_services.h"
#include "support/peers/network_test.h"
#include "support/peers/test_registry.h"
#include "support/peers/test_vision_server.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Testing;
using GRPC::Lumo::GameStateReply;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;

// Records the frames it is given. Ids needs no lock, because frames have to arrive on the main
// thread, where the tests read it too.
struct Listener : Engine::Component, ISkeletonListener {
    void OnSkeleton(const SkeletonEventArgs& e) override {
        EXPECT_TRUE(StageThread::IsMainThread());
        Ids.push_back(e.Skeleton.Id);
    }

    std::vector<std::string> Ids;
};

/// One call that needs the main thread, and one stream that never ends.
struct SampleAdapter : Adapter<GRPC::Lumo::GameService> {
    SampleAdapter() : Adapter("SampleAdapter") {}

    UnaryCall SetPlayerName(CallContext* context, const Core::StringMessage* request, Core::Empty*) override {
        // The work is handed to the main thread, where the scene may be changed. Only the pointer
        // to the request is copied, which suffices because gRPC keeps the message until the call
        // is finished.
        return Invoke(context, *request, [=] {
            if (request->value() == "destroy") ServiceManager::Instance()->GetNode().Destroy();
            if (request->value() == "off") ServiceManager::Instance()->GetNode().SetActive(false);
            if (request->value() == "on") ServiceManager::Instance()->GetNode().SetActive(true);
        });
    }

    StreamCall<GameStateReply> ListenToEvents(CallContext*, const Core::Empty* request) override {
        // Tells OpenStream that the call has reached the server.
        StageThread::Log().Info("Listening.");
        // The feed gets no item and is never completed, so the stream stays open until one of the
        // two sides ends it.
        return StreamFeed<GameStateReply>(CompletedTask(MakeLiveFeed<GameStateReply>(1)), {}, AsDownload(*request));
    }
};

// The elements are unique pointers, which an initializer list could not hand over, so they are
// pushed one by one.
Adapters MakeSampleAdapters() {
    Adapters adapters;
    adapters.push_back(std::make_unique<SampleAdapter>());
    return adapters;
}

// Blocks until the answer is there. When the handler needs the main thread, this must run on
// another one, or both would wait for each other.
grpc::Status SetName(const IPEndPoint& device, const std::string& name) {
    grpc::ClientContext context;
    Core::StringMessage request;
    request.set_value(name);
    Core::Empty reply;
    return GRPC::Lumo::GameService::NewStub(MakeChannel(device.ToString()))->SetPlayerName(&context, request, &reply);
}

// A default-constructed iterator is the end of the folder. For /proc/self/fd the count includes
// the descriptor that the iteration itself opens, which is the same in every count.
long CountEntries(const char* folder) { return std::distance(std::filesystem::directory_iterator(folder), {}); }

/// Ours keep the name of the process. gRPC names those of its pools, which grow by one or two under load and stay.
long CountOwnThreads() {
    // A thread that ends before its file is opened leaves the name empty and is not counted.
    const auto nameOf = [](const std::filesystem::path& task) {
        std::string name;
        std::ifstream(task / "comm") >> name;
        return name;
    };
    long count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        count += nameOf(task) == nameOf("/proc/self");
    }
    return count;
}

// Holds the host, a listener and a caller for each test. The manager starts with the first step,
// so a test can still change its settings, destroy the listener or start peers before that. The
// members are destroyed in reverse order: the scene with its host goes before the open stream, and
// the reader before the context and the stub it was made from.
class ServiceHost : public testing::Test {
protected:
    ServiceHost() { manager->MakeAdapters = MakeSampleAdapters; }

    bool StepUntil(const std::function<bool()>& condition) {
        // The comma runs one step before each look at the condition. Without the steps, work
        // posted to the main thread would never run and the condition could not come true.
        return Eventually([&] { return scene.Step(), condition(); });
    }

    bool Logs(std::string_view text, int count = 1) {
        return StepUntil([&] { return log.Count(text) >= count; });
    }

    /// The lines that contain `text`, in order.
    std::vector<std::string> LinesWith(std::string_view text) const {
        std::vector<std::string> lines = log.Lines();
        // Works on a copy of the log, so the capture itself keeps all its lines.
        std::erase_if(lines, [&](const std::string& line) { return line.find(text) == std::string::npos; });
        return lines;
    }

    grpc::Status Call(const std::string& name = "") {
        // The end point is read here on the main thread, and only the blocking call goes to the
        // worker. This thread stays free to step the scene, which the handler needs in order to
        // answer.
        const auto status =
            controller.Post([name, device = ServiceManager::Server()->EndPoint()] { return SetName(device, name); });
        EXPECT_TRUE(StepUntil([&] { return status.IsCompleted(); }));
        return status.Get();
    }

    void OpenStream() {
        streamStub = GRPC::Lumo::GameService::NewStub(MakeChannel(ServiceManager::Server()->EndPoint().ToString()));
        stream = streamStub->ListenToEvents(&streamContext, {});
        // Opening the stream does not wait for the server. Once the handler has logged, a test can
        // rely on the stream being open on both sides.
        ASSERT_TRUE(Logs("Listening."));
    }

    /// Until a frame sent now has arrived. The probes are told apart, since frames of a server that has
    /// been replaced may still be on their way.
    bool FramesFlow(TestVisionServer& velmo) {
        listener->Ids.clear();
        GRPC::Velmo::SkeletonReply probe;
        probe.set_id("probe " + std::to_string(++probes));
        // The probe is sent again at each step, since one sent before the host has subscribed may
        // reach nobody. A single arrival is enough.
        return StepUntil(
            [&] { return velmo.Skeletons.Send(probe), std::ranges::count(listener->Ids, probe.id()) > 0; });
    }

    LogCapture log;
    Worker controller;
    std::unique_ptr<GRPC::Lumo::GameService::Stub> streamStub;
    grpc::ClientContext streamContext;
    std::unique_ptr<grpc::ClientReader<GameStateReply>> stream;
    Engine::Scene scene;
    Engine::Ref<ServiceManager> manager = scene.CreateNode("Host").AddComponent<ServiceManager>();
    Engine::Ref<Listener> listener = scene.CreateNode("Listener").AddComponent<Listener>();
    int probes = 0;
};

TEST_F(ServiceHost, RegistersItsOwnEntryAndKeepsItCurrent) {
    // Installed before the first step, so that the host already starts with this name, platform
    // and battery level.
    const auto device =
        Engine::InstallDevice<Engine::IDeviceInformation>(std::make_shared<Engine::FixedDeviceInformation>(
            Engine::DeviceDescription{.Platform = Engine::RuntimePlatform::Android, .Name = "Left"}, 0.25f));
    TestRegistry registry;
    manager->IsDedicatedGameServer = true;
    ASSERT_TRUE(StepUntil([&] { return registry.Queries.OpenCalls() == 1; }));

    const ComponentDescriptor entry = registry.Lists.All().at(0).components(0);
    // 32 hexadecimal digits and four hyphens make the 36 characters of a UUID. The pattern checks
    // the length and the characters, not where the hyphens stand.
    EXPECT_THAT(entry.id(), MatchesRegex("[0-9a-f-]{36}"));
    EXPECT_EQ(entry.name(), "Left");
    EXPECT_EQ(FormatEndPoint(entry.ip(), entry.port()), ServiceManager::Server()->EndPoint().ToString());
    EXPECT_EQ(entry.type(), LumoComponent);
    EXPECT_EQ(entry.platform(), Android);
    EXPECT_THAT(entry.services(), ElementsAre("GameService", "StageService", "DrawService", "AnchorService",
                                              "CameraService", "RenderService"));
    // Six bytes written as 12 hexadecimal digits without separators. All zeros would mean that no
    // real interface was picked.
    EXPECT_THAT(entry.macaddress(), MatchesRegex("[0-9A-F]{12}"));
    EXPECT_NE(entry.macaddress(), "000000000000");
    // Every interface is logged, the loopback with its empty text too.
    EXPECT_THAT(LinesWith("Mac Address: "),
                testing::IsSupersetOf(std::vector<std::string>{"Mac Address: ", "Mac Address: " + entry.macaddress()}));
    EXPECT_FALSE(Engine::ThisDevice()->ScreenMaySleep());

    // An impossible level, so the 0.25 in the second list can only come from a step that has read
    // the device again.
    manager->BatteryLevel = -1;
    scene.Step();
    // A query makes the host send its list once more, now with the current level.
    registry.Queries.Send({});
    ASSERT_TRUE(StepUntil([&] { return registry.Lists.Count() == 2; }));
    EXPECT_EQ(registry.Lists.All()[1].components(0).batterylevel(), 0.25f);
}

TEST_F(ServiceHost, FollowsTheRegistryAndDeliversFramesInOrder) {
    // No registry is known yet, which gives no value at all, as opposed to the empty list further
    // down.
    EXPECT_FALSE(ServiceManager::FindComponentsByService("CalibrationService"));
    std::atomic<int> changes = 0;
    manager->OnRegistrationChanged.Add([&] { ++changes; });
    TestRegistry registry;
    TestVisionServer velmo;
    registry.Add(velmo.Descriptor());
    // Waits for the subscription too, because the frames below are sent only once each and must
    // not be sent before the host listens.
    ASSERT_TRUE(StepUntil([&] { return velmo.Skeletons.OpenCalls() == 1 && changes > 0; }));
    EXPECT_TRUE(ServiceManager::IsConnected() && ServiceManager::IsVelmoConnected());
    EXPECT_FALSE(ServiceManager::IsCalibrationConnected());
    EXPECT_EQ(ServiceManager::FindComponentByService("CalibrationService").value().port(), velmo.Port());
    // Names of services are compared with their case, so this finds nothing. The result still
    // holds a value, since the registry is connected.
    EXPECT_THAT(ServiceManager::FindComponentsByService("calibrationservice").value(), IsEmpty());

    GRPC::Velmo::SkeletonReply frame;
    for (const char* id : {"a", "b", "c"}) {
        frame.set_id(id);
        velmo.Skeletons.Send(frame);
    }
    ASSERT_TRUE(StepUntil([&] { return listener->Ids.size() == 3; }));
    EXPECT_THAT(listener->Ids, ElementsAre("a", "b", "c"));
    // The quit comes while both peers are alive, so the host has open streams to end.
    scene.NotifyQuit();
}

TEST_F(ServiceHost, CalibratesThisDevice) {
    TestRegistry registry;
    TestVisionServer velmo;
    registry.Add(velmo.Descriptor());
    ASSERT_TRUE(StepUntil(ServiceManager::IsVelmoConnected));
    const auto host = ServiceManager::Server();
    host->StartDeviceCaibration();
    ASSERT_TRUE(StepUntil([&] { return velmo.CalibratedDevices.Count() == 1; }));
    EXPECT_EQ(velmo.CalibratedDevices.All()[0].name(), host->DeviceName());
    EXPECT_EQ(velmo.CalibratedDevices.All()[0].ipaddress(), host->EndPoint().Address.ToString());
    // The peer has received the call by now, so the stop cancels a call in progress and not one
    // still to be made.
    host->StopDeviceCaibration();
    EXPECT_TRUE(Logs("Device calibration was canceled."));
}

TEST_F(ServiceHost, FramesReturnAfterEveryRestartAndNothingPilesUp) {
    // Optionals let a peer be replaced in the middle of the test: emplace destroys the old server
    // before it builds the new one, which can then take the same port.
    std::optional<TestRegistry> registry(std::in_place);
    std::optional<TestVisionServer> velmo(std::in_place);
    registry->Add(velmo->Descriptor());
    const auto round = [&](bool keepPort) {
        ASSERT_TRUE(StepUntil([&] { return registry->Queries.OpenCalls() == 1; }));
        // Only the registry restarts here. The host has to find the new one and connect to the
        // unchanged vision server again.
        registry.emplace().Add(velmo->Descriptor());
        ASSERT_TRUE(
            StepUntil([&] { return registry->Changes.OpenCalls() == 1 && ServiceManager::IsVelmoConnected(); }));
        ASSERT_TRUE(FramesFlow(*velmo));

        // Copied before the server is replaced, since the registry needs the old entry in order to
        // remove it.
        const ComponentDescriptor gone = velmo->Descriptor();
        velmo.emplace(keepPort ? gone.port() : 0);
        // Counted before the new entry is added, so that the wait below cannot be satisfied by an
        // earlier line.
        const int added = log.Count("RegistrationClient received Type: ComponentAdded");
        registry->Remove(gone);
        registry->Add(velmo->Descriptor());
        // On the same port the waiting stream finds the new server by itself, before the host has heard of
        // it. A round must not end before then: a registry dismissed after the removal but before the
        // addition leaves the host without its detection stream, and the counts would compare unlike states.
        ASSERT_TRUE(Logs("RegistrationClient received Type: ComponentAdded", added + 1));
        ASSERT_TRUE(FramesFlow(*velmo));
    };
    // The peers have thread pools that come and go, so both counts are taken without them.
    const auto dismissPeers = [&] {
        registry.reset();
        velmo.reset();
        ASSERT_TRUE(StepUntil([] { return !ServiceManager::IsConnected(); }));
    };

    // One round comes before the counting, so that threads and descriptors which are created once
    // and then stay are part of the baseline. The macro is needed because a failed ASSERT inside
    // the lambda leaves only the lambda.
    ASSERT_NO_FATAL_FAILURE(round(true));
    dismissPeers();
    const long threads = CountOwnThreads();
    const long allThreads = CountEntries("/proc/self/task");
    const long descriptors = CountEntries("/proc/self/fd");

    registry.emplace().Add(velmo.emplace().Descriptor());
    // Even rounds keep the port of the vision server and odd ones do not, which makes ten of each.
    for (int i = 0; i < 20; ++i) ASSERT_NO_FATAL_FAILURE(round(i % 2 == 0)) << i;
    dismissPeers();
    // Polled, since threads and descriptors may take a moment to go. Ending below the baseline is
    // fine too.
    EXPECT_TRUE(StepUntil([&] { return CountOwnThreads() <= threads && CountEntries("/proc/self/fd") <= descriptors; }))
        << threads << " threads became " << CountOwnThreads() << ", " << descriptors << " descriptors became "
        << CountEntries("/proc/self/fd");
    // A library thread left behind by each round would make twenty.
    EXPECT_TRUE(StepUntil([&] { return CountEntries("/proc/self/task") < allThreads + 10; }));
}

TEST_F(ServiceHost, APauseEndsOpenStreamsAndAResumeServesTheSamePortAgain) {
    TestRegistry registry;
    TestVisionServer velmo;
    registry.Add(velmo.Descriptor());
    ASSERT_TRUE(FramesFlow(velmo));
    OpenStream();

    // No step lies between the pause and the resume, so the host has to complete the shutdown and
    // then start again, though both were asked for at once.
    scene.SetPaused(true);
    scene.SetPaused(false);
    // The second such line belongs to the resume, the first to the original start.
    ASSERT_TRUE(Logs("ServiceContainer services started.", 2));
    EXPECT_EQ(log.Count("ServiceContainer.ShutdownAsync successfully completed."), 1);
    EXPECT_FALSE(stream->Finish().ok());
    EXPECT_TRUE(Call().ok());
    EXPECT_TRUE(FramesFlow(velmo));

    // The host is already running again, so this must be refused with a message and not start a
    // second server.
    manager->Reconnect();
    EXPECT_TRUE(Logs("ServiceContainer: Cannot start service. Service is already running."));
}

TEST_F(ServiceHost, APauseWhileDiscoveringEndsTheLoopBeforeTheShutdownCompletes) {
    // Zero leads to the default, as the port 1500 in the expected line shows. No peer exists, so
    // the discovery is still going on when the pause comes.
    manager->DiscoveryPort = 0;
    ASSERT_TRUE(Logs("ServiceContainer is discovering Bralt at discovery port: 1500."));
    scene.SetPaused(true);
    ASSERT_TRUE(Logs(".ShutdownAsync successfully completed."));
    std::vector<std::string> lines = log.Lines();
    // Keeps only the lines of the loop and of the shutdown, so that unrelated messages cannot
    // disturb the comparison.
    std::erase_if(lines, [](const std::string& line) {
        return line.find("TryGetRegistrationService") == std::string::npos &&
               line.find("Connection to Bralt") == std::string::npos && line.find("ShutdownAsync") == std::string::npos;
    });
    // The loop has to write its last line before the shutdown reports its end. The other order
    // would mean that it outlived the services.
    EXPECT_THAT(
        lines, ElementsAre("TryGetRegistrationService was cancelled.", "Connection to Bralt lost, trying to reconnect!",
                           "Connection to Bralt lost!", "ServiceContainer.ShutdownAsync successfully completed."));
    EXPECT_FALSE(ServiceManager::IsConnected());
}

TEST_F(ServiceHost, WithoutAListenerTheStartFailsButAReconnectServes) {
    // Gone before the first step, so the manager's start cannot find a listener.
    listener->DestroyImmediate();
    // The handler stays attached to the end of the test, so the later reconnect must not raise the
    // event either.
    manager->OnStarted.Add([] { ADD_FAILURE(); });
    manager->Disconnect();
    scene.Step();
    EXPECT_THAT(log.Failures(), ElementsAre(HasSubstr("Failed in ServiceManager.Start. Error: ")));
    EXPECT_EQ(log.Count("OnHoldChange"), 0);

    manager->Reconnect();
    ASSERT_TRUE(Logs("services started."));
    EXPECT_TRUE(Call().ok());
}

TEST_F(ServiceHost, TakenPortsFailTheirStartsOnce) {
    // Occupies the port that the embedded registry needs and that the service is told to use
    // below, so both starts fail.
    const TestRegistry squatter(1501, std::nullopt);
    manager->UseRandomServicePort = false;
    manager->ServicePort = 1501;
    manager->RunBralt = true;
    ASSERT_TRUE(Logs("Cannot serve the registry"));
    // One more step gives a start that is retried every frame the chance to show up as a second
    // line.
    scene.Step();
    EXPECT_THAT(log.Failures(), Contains(HasSubstr("Failed in ServiceManager.Start. Error: Failed to bind")));
    EXPECT_EQ(log.Count("Starting Bralt..."), 1);
}

TEST_F(ServiceHost, AnotherVersionEndsTheLoopButNotTheServing) {
    const TestResponder responder("Version mismatch. Server version is: 2.0.0. Client version is: 1.0.0");
    ASSERT_TRUE(Logs("Kivra.Stage.SDK, Version=1.0.0.0 failed in ConnectToBralt. Error: "));
    EXPECT_TRUE(Call().ok());
    // A single request shows that the loop ended at the mismatch and did not ask again.
    EXPECT_EQ(responder.Requests.Count(), 1u);
}

TEST_F(ServiceHost, ADedicatedAddressThatDoesNotResolveEndsTheLoop) {
    // A host name cannot contain spaces, so the lookup fails whatever network the machine is on.
    manager->DedicatedBraltAddress = "no such name";
    EXPECT_TRUE(Logs("failed in ConnectToBralt. Error: Cannot resolve 'no such name'"));
}

TEST_F(ServiceHost, ADedicatedBraltIsAwaitedWithoutSpinningAndStandsForEverybody) {
    // Nothing listens on the registry's port yet, so the first cycles have to fail.
    manager->DedicatedBraltAddress = "localhost";
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(Logs("trying to reconnect!", 2));
    // Only a lower bound. A loop without a pause would write its second line almost at once.
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1500));
    // The type is set by the first registration, so only later lines show it.
    const auto registering = LinesWith("ServiceContainer registering component: {");
    ASSERT_GE(registering.size(), 2u);
    EXPECT_THAT(registering[0], Not(HasSubstr("\"Type\"")));
    EXPECT_THAT(registering[1], HasSubstr("\"Type\":\"DeviceComponent\""));

    TestRegistry registry(1501, std::nullopt);
    // The address is from a range reserved for documentation and must not survive: the host
    // replaces it with that of the dedicated registry, 127.0.0.1.
    registry.Add(MakeComponent("far", DeviceComponent, 1502, "192.0.2.7"));
    ASSERT_TRUE(StepUntil([] { return !ServiceManager::Server()->ConnectedComponents().empty(); }));
    EXPECT_EQ(ServiceManager::Server()->ConnectedComponents().at(0).ip(), "127.0.0.1");
    // With a dedicated address the host goes straight to it and never broadcasts.
    EXPECT_EQ(log.Count("is discovering Bralt"), 0);
}

TEST_F(ServiceHost, AServerThatIsNoRegistryDoesNotMakeTheCyclesSpin) {
    // Accepts connections but serves nothing, so each call fails at once and no connection timeout
    // slows the cycles down.
    const AdapterServer stranger({}, "127.0.0.1", 1501);
    manager->DedicatedBraltAddress = "127.0.0.1";
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(Logs("trying to reconnect!", 6));
    // Six cycles have to take at least half a second in all, so the host itself must pause between
    // them.
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
}

TEST_F(ServiceHost, TheEmbeddedBraltIntroducesDevicesWhileItsSettingIsOn) {
    manager->RunBralt = true;
    ASSERT_TRUE(Logs("Bralt started."));
    const auto lists = [](const ServiceContainer& host, std::size_t count) { return host.Devices().size() == count; };
    {
        ServiceContainer other("other", "Other", MakeSampleAdapters());
        other.Start();
        // Each side has to list two devices, itself and the other.
        ASSERT_TRUE(StepUntil([&] { return lists(other, 2) && lists(*ServiceManager::Server(), 2); }));
    }
    // The other container was destroyed at the end of the block, so only the host's own entry may
    // remain.
    EXPECT_TRUE(StepUntil([&] { return lists(*ServiceManager::Server(), 1); }));

    // Only the setting is changed. The manager acts on it in one of the following steps.
    manager->RunBralt = false;
    ASSERT_TRUE(Logs("Bralt stopped."));
    EXPECT_TRUE(StepUntil([] { return ServiceManager::Server()->Devices().empty(); }));
    // The shortened text matches both the starting and the stopping line, so the comparison also
    // shows that each happened once and in this order.
    EXPECT_THAT(LinesWith("ing Bralt..."), ElementsAre("Starting Bralt...", "Stopping Bralt..."));
}

TEST_F(ServiceHost, ACallerThatDestroysItIsAnsweredAndEverythingEnds) {
    // The first step starts the server. Before that there is no end point to connect to.
    scene.Step();
    OpenStream();
    // The handler destroys the very host whose server carries the call, and the answer still has
    // to go out before that server ends.
    EXPECT_TRUE(Call("destroy").ok());
    EXPECT_FALSE(stream->Finish().ok());
    EXPECT_FALSE(ServiceManager::Server());
    // The three lines must come in this order and only once, although the destruction began inside
    // a call.
    EXPECT_THAT(LinesWith("Shutdown"), ElementsAre("Shutdown of Kivra.StageSDK services...",
                                                   "ServiceContainer.ShutdownAsync successfully completed.",
                                                   "Shutdown of Kivra.StageSDK services completed successfully."));
}

TEST_F(ServiceHost, ACallerThatDeactivatesItCanActivateItAgain) {
    scene.Step();
    EXPECT_TRUE(Call("off").ok());
    EXPECT_FALSE(manager->IsRunning());
    // This call gets through although the manager is not running, so deactivating it must leave
    // the server up. Otherwise nobody could switch it on again from afar.
    EXPECT_TRUE(Call("on").ok());
    EXPECT_TRUE(manager->IsRunning());
}

TEST_F(ServiceHost, AControllerThatVanishesWithoutAWordLosesItsStream) {
    scene.Step();
    OpenStream();
    // The link is cut after the stream was opened. Nothing is written to this stream, so the
    // server cannot learn of the loss from a failed write.
    const CutLink cut;
    EXPECT_TRUE(Logs("SampleAdapter.ListenToEvents failed processing"));
}

TEST_F(ServiceHost, StandardOutputReachesTheLogLineByLine) {
    // Waits for the writing to finish. The scene is not stepped in this test, so the queue then
    // holds nothing but these lines.
    controller.Post([] { std::cout << "one " << 1 << "\ntwo\n"; }).Wait();
    // Two entries for two lines: the pieces "one " and 1 were joined before they were posted.
    EXPECT_EQ(StageThread::QueueCount(), 2);
    StageThread::Instance()->DrainLate();
    EXPECT_THAT(log.Lines(Engine::LogType::Log), ElementsAre("one 1", "two"));
}

// There is no scene and no dispatcher here, so the adapter's work runs without a main thread and
// the blocking call can be made directly from the test.
TEST(ServiceContainer, ServesWithoutAnEngine) {
    ServiceContainer host("id", "name", MakeSampleAdapters());
    host.Start();
    EXPECT_EQ(host.EndPoint().Port, 1502);
    EXPECT_TRUE(SetName(host.EndPoint(), "").ok());
    host.ShutdownAsync().Get();
    // The end point can still be read after the shutdown, but nobody answers there any more.
    EXPECT_EQ(SetName(host.EndPoint(), "").error_code(), grpc::StatusCode::UNAVAILABLE);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
