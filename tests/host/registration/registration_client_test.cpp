/*
 * Drives a RegistrationClient over loopback against a TestRegistry that records the lists it gets
 * and lets a test send on, close or count its two calls, Queries and Changes. Register hands the
 * client a callback that builds the component list, while change listeners put their events into
 * an Inbox. The client works on its own threads, so tests wait with Eventually or Logs before they
 * look at results. Whether the registry is created before or after the client starts matters, and
 * some tests depend on it. The last test looks the registry up by discovery instead.
 */
#include "host/registration/registration_client.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "host/registration/bralt_util.h"
#include "support/peers/network_test.h"
#include "support/peers/test_registry.h"

namespace Bralt::Core {
namespace {

using namespace std::chrono_literals;
using namespace Kivra::Testing;
using Change = Kivra::GRPC::Bralt::ComponentChangedType;

class RegistrationClientTest : public NetworkTest {
protected:
    RegistrationClientTest() {
        // Sends the client's lines to the stage log, where the tests count them through Log.
        Client.OverrideWriteLine = [](std::string_view line) { Kivra::Stage::SDK::StageThread::Log().Info(line); };
    }

    Kivra::Stage::SDK::Task<> Register() {
        // The callback reads Battery each time the client asks for a list, so a later change shows
        // in the next list.
        return Client.Register([this] {
            auto own = MakeComponent("own");
            own.set_batterylevel(Battery);
            return std::vector{own};
        });
    }

    Kivra::Engine::ListenerId Listen() {
        return Client.AddComponentListChanged([this](const ComponentListEventArgs& e) { Events.Add(e); });
    }

    // Atomic because a test writes it while the client may be building a list.
    std::atomic<float> Battery = 1;
    Inbox<ComponentListEventArgs> Events;
    // Declared last and so destroyed first, while Battery and Events, which its callbacks reach
    // through this, still exist.
    RegistrationClient Client{"127.0.0.1", 1501};
};

TEST_F(RegistrationClientTest, SendsItsListAtOnceAndAfreshForEveryQuery) {
    TestRegistry registry;
    std::atomic<int> losses = 0;
    Client.ConnectionLost.Add([&] { ++losses; });
    const auto registration = Register();
    // Battery may change only once the call is open, or the first list could already carry 0.5.
    ASSERT_TRUE(Eventually([&] { return registry.Queries.OpenCalls() == 1; }));

    Battery = 0.5f;
    for (int i = 0; i < 3; ++i) registry.Queries.Send({});
    registry.Queries.Close();
    registration.Get();

    std::vector<float> levels;
    for (const auto& list : registry.Lists.All()) levels.push_back(list.components(0).batterylevel());
    // One list goes out unasked with the level 1, then one for each of the three queries with 0.5.
    EXPECT_THAT(levels, testing::ElementsAre(1, 0.5f, 0.5f, 0.5f));
    // Even an orderly close by the registry counts as a lost connection, once.
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(Log.Count("RegistrationClient KeepAliveLoop ended succesfully."), 1);
}

TEST_F(RegistrationClientTest, WithoutABraltTheAttemptLastsASecond) {
    const auto start = std::chrono::steady_clock::now();
    Register().Get();
    // No registry listens here. Since a failed attempt takes at least a second, a caller that
    // repeats Register without a pause makes at most one attempt a second.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(Log.Count("RegistrationClient failed in KeepAliveLoop. Error:Status(StatusCode=Unavailable"), 1);
}

TEST_F(RegistrationClientTest, ShutdownEndsBothCallsAndForestallsLaterOnes) {
    TestRegistry registry;
    Listen();
    const auto registration = Register();
    // One call comes from Register and one from Listen; both must be open before the shutdown can
    // end them.
    ASSERT_TRUE(Eventually([&] { return registry.Queries.OpenCalls() + registry.Changes.OpenCalls() == 2; }));
    Client.Shutdown();
    registration.Get();
    EXPECT_TRUE(Eventually([&] { return registry.Queries.OpenCalls() + registry.Changes.OpenCalls() == 0; }));

    // The registry is still up, so only the earlier Shutdown can make this registration finish.
    RegistrationClient late("127.0.0.1", 1501);
    late.Shutdown();
    EXPECT_TRUE(late.Register([] { return std::vector{MakeComponent("late")}; }).WaitFor(30s));
}

TEST_F(RegistrationClientTest, ListenersShareOneStreamThatWaitsForBralt) {
    const auto first = Listen();
    const auto second = Listen();
    // The loop has to start before the registry exists, or the test would not show that it waits
    // for one.
    ASSERT_TRUE(Logs("starts ListenToComponentsLoop"));
    TestRegistry registry;
    ASSERT_TRUE(Eventually([&] { return registry.Changes.OpenCalls() == 1; }));

    registry.Add(MakeComponent("left"));
    // One added component makes two events, one for each listener; the single log line below shows
    // that it came over one stream.
    ASSERT_TRUE(Eventually([&] { return Events.Count() == 2; }));
    EXPECT_EQ(Log.Count("RegistrationClient received Type: ComponentAdded Components: left."), 1);

    Client.RemoveComponentListChanged(first);
    // An empty message has no type set, which reads as ComponentCurrentState. Only the second
    // listener is left, so the count goes from 2 to 3 and not to 4.
    registry.Changes.Send({});
    ASSERT_TRUE(Eventually([&] { return Events.Count() == 3; }));
    EXPECT_EQ(Events.All().back().Type, Change::ComponentCurrentState);
    EXPECT_TRUE(Events.All().back().ComponentList.empty());

    Client.RemoveComponentListChanged(second);
    EXPECT_TRUE(Eventually([&] { return registry.Changes.OpenCalls() == 0; }));
    // Neither the second listener nor the removal of the first opened another call.
    EXPECT_EQ(registry.Changes.TotalCalls(), 1u);
}

TEST_F(RegistrationClientTest, AListenerThatThrowsEndsTheStream) {
    TestRegistry registry;
    // Added ahead of the listener, so that the stream has something to deliver to it.
    registry.Add(MakeComponent("left"));
    Client.AddComponentListChanged([](const auto&) { throw std::runtime_error("broken"); });
    EXPECT_TRUE(Logs("RegistrationClient failed in ListenToComponentsLoop. Error: broken"));
    EXPECT_TRUE(Eventually([&] { return registry.Changes.OpenCalls() == 0; }));
}

TEST_F(RegistrationClientTest, NoticesAConnectionThatDiedWithoutAWord) {
    TestRegistry registry;
    const auto registration = Register();
    ASSERT_TRUE(Eventually([&] { return registry.Queries.OpenCalls() == 1; }));
    // Nothing calls Close or Shutdown after this, so the client has to find out by itself that the
    // connection is dead.
    const CutLink cut;
    EXPECT_TRUE(registration.WaitFor(30s));
}

TEST(BraltUtil, YieldsAClientForTheDiscoveredEndPointUnlessStopped) {
    const TestResponder responder("4242");
    std::stop_source stop;
    EXPECT_EQ(Kivra::Discovery::BraltUtil::TryGetRegistrationService(1500, stop.get_token())->EndPoint(),
              "10.77.0.1:4242");
    // The responder is still there, so the null result comes from the stop request alone.
    stop.request_stop();
    EXPECT_EQ(Kivra::Discovery::BraltUtil::TryGetRegistrationService(1500, stop.get_token()), nullptr);
}

}  // namespace
}  // namespace Bralt::Core
