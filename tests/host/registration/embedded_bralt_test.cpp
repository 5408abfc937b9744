/*
 * Tests component registration from the plain table up to the server and the embedded service with
 * discovery. A client registers by keeping a stream open and answering the server's queries, and
 * its components stay listed while that call lives. Listeners first receive the current state and
 * then each change, which the tests turn into short strings to compare. The last tests start and
 * stop the embedded service on fixed ports, so those ports must be free and each test has to
 * release them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>

#include "host/discovery/discovery_client.h"
#include "host/registration/embedded/pico_bralt.h"
#include "host/registration/embedded/registration_server.h"
#include "host/transport/channel.h"
#include "protocol/bralt_services.h"
#include "support/peers/network_test.h"
#include "support/peers/test_registry.h"

namespace Kivra::Discovery {
namespace {

using namespace std::chrono_literals;
using namespace Testing;
using GRPC::Bralt::ComponentDescriptor;
using GRPC::Bralt::ComponentList;
using Stub = GRPC::Bralt::RegistrationService::Stub;
using testing::ElementsAre;

ComponentList ListOf(std::initializer_list<ComponentDescriptor> components) {
    ComponentList list;
    list.mutable_components()->Add(components.begin(), components.end());
    return list;
}

// The components parameter is generic so that both the service's event list and a protobuf
// repeated field fit.
std::string Describe(GRPC::Bralt::ComponentChangedType type, const auto& components) {
    std::string text = ComponentChangedType_Name(type);
    for (const ComponentDescriptor& component : components) text += " " + component.id();
    return text;
}

TEST(ComponentRegistrationService, AnnouncesOnlyWhatChangesTheTable) {
    ComponentRegistrationService service;
    std::vector<std::string> changes;
    const auto record = [&](const ComponentChangedEventArgs& e) { changes.push_back(Describe(e.Type, e.Components)); };
    // Listening to an empty table announces nothing: the first recorded entry is the addition
    // below.
    const auto early = service.Listen(record);

    auto left = MakeComponent("left");
    service.Add(ListOf({left, MakeComponent("right")}));
    left.set_batterylevel(0.25f);
    left.set_name("renamed");
    // A known component takes over the new battery level silently, while its changed name is
    // ignored.
    service.Add(ListOf({left}));
    EXPECT_EQ(service.Components()[0].batterylevel(), 0.25f);
    EXPECT_EQ(service.Components()[0].name(), "left");

    // A different port makes it another entry, not an update: the table then holds left twice, as
    // the later "ComponentCurrentState left left" shows.
    left.set_port(2000);
    service.Add(ListOf({left}));
    service.Add({});
    service.Remove({});
    // The unknown component is skipped, and the announcement names only what was really removed.
    service.Remove(ListOf({MakeComponent("unknown"), MakeComponent("right")}));
    // Without this the second listener would record each later change twice.
    service.StopListening(early);
    service.Listen(record);
    service.Remove(ListOf({left}));

    EXPECT_THAT(changes, ElementsAre("ComponentAdded left right", "ComponentAdded left", "ComponentRemoved right",
                                     "ComponentCurrentState left left", "ComponentRemoved left"));
}

class RegistrationServerTest : public testing::Test {
protected:
    /// A Register call that answers ahead of the queries, so that a busy machine cannot make it late.
    struct Registration {
        Registration(Stub& stub, std::initializer_list<ComponentList> answers) : Stream(stub.Register(&Context)) {
            for (const ComponentList& answer : answers) Stream->Write(answer);
        }

        // Blocks until the server ends the stream, so call it only when something is bound to end
        // the call.
        int CountQueriesToTheEnd() {
            int queries = 0;
            for (GRPC::Bralt::IsAliveQuery query; Stream->Read(&query);) ++queries;
            return queries;
        }

        // Must stay ahead of Stream: the constructor passes its address to Register while
        // initializing Stream, and the context has to outlive the call.
        grpc::ClientContext Context;
        std::unique_ptr<grpc::ClientReaderWriter<ComponentList, GRPC::Bralt::IsAliveQuery>> Stream;
    };

    // The deadline turns a change that does not come into "end" instead of a test that hangs.
    RegistrationServerTest() { ListenContext.set_deadline(std::chrono::system_clock::now() + 60s); }

    /// The first call opens the stream.
    std::string NextChange() {
        // Opened on first use, so the test chooses which table state the first message reports.
        if (!Changes) Changes = Client.ListenToComponents(&ListenContext, {});
        GRPC::Bralt::ComponentsChanged change;
        return Changes->Read(&change) ? Describe(change.type(), change.components()) : "end";
    }

    bool Holds(std::size_t count) const {
        return Eventually([&] { return Server.Service().Components().size() == count; });
    }

    // Declared before Client, whose channel needs the port this server was given.
    RegistrationServer Server{0};
    Stub Client{MakeChannel(FormatEndPoint("127.0.0.1", Server.Port()))};
    grpc::ClientContext ListenContext;
    std::unique_ptr<grpc::ClientReader<GRPC::Bralt::ComponentsChanged>> Changes;
};

TEST_F(RegistrationServerTest, DropsEverythingThatACallNamedWhenItStopsAnswering) {
    const auto start = std::chrono::steady_clock::now();
    // Both answers are sent at once, but the server takes one per query: left is listed first and
    // right follows as a change of its own.
    Registration call(Client, {ListOf({MakeComponent("left")}), ListOf({MakeComponent("right")})});
    ASSERT_TRUE(Holds(1));
    EXPECT_EQ(NextChange(), "ComponentCurrentState left");
    EXPECT_EQ(NextChange(), "ComponentAdded right");
    EXPECT_EQ(NextChange(), "ComponentRemoved right");
    // Start was taken before the call opened, so this lower bound covers the answered queries and
    // the wait for the missing answer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 6090ms);
    EXPECT_EQ(NextChange(), "ComponentRemoved left");
    // Two queries were answered and the third was not. The server then closes the call with an OK
    // status, not an error.
    EXPECT_EQ(call.CountQueriesToTheEnd(), 3);
    EXPECT_TRUE(call.Stream->Finish().ok());
}

TEST_F(RegistrationServerTest, ListsComponentsUntilTheirCallsEnd) {
    Registration empty(Client, {ComponentList()});
    Registration cancelled(Client, {ListOf({MakeComponent("left")})});
    Registration completed(Client, {ListOf({MakeComponent("right")})});
    // Three calls are open, but the one with an empty list adds nothing, which leaves two entries.
    ASSERT_TRUE(Holds(2));
    grpc::ClientContext context;
    ComponentList listed;
    ASSERT_TRUE(Client.GetComponents(&context, {}, &listed).ok());
    EXPECT_EQ(listed.components_size(), 2);

    // One call is broken off and the other ends its writing in order. Both ways must clear the
    // entries.
    cancelled.Context.TryCancel();
    completed.Stream->WritesDone();
    EXPECT_TRUE(Holds(0));
    // Reads the queries still waiting in the stream, which gRPC expects before Finish is called.
    completed.CountQueriesToTheEnd();
    EXPECT_TRUE(completed.Stream->Finish().ok());
}

TEST_F(RegistrationServerTest, StopEndsOpenCallsAndFreesThePort) {
    Registration call(Client, {ListOf({MakeComponent("left")})});
    ASSERT_TRUE(Holds(1));
    // Opens the listening stream too, so that Stop has both kinds of open call to end.
    NextChange();
    // The port is still held, so a second server on it has to fail in its constructor.
    EXPECT_THROW(RegistrationServer{Server.Port()}, std::runtime_error);

    Server.Stop();
    EXPECT_EQ(call.CountQueriesToTheEnd(), 1);
    EXPECT_TRUE(Server.Service().Components().empty());
    EXPECT_NO_THROW(RegistrationServer{Server.Port()});
}

TEST(PicoBralt, IsDiscoveredOnTheGivenPortUntilStopped) {
    PicoBralt bralt;
    bralt.Start(1600).Get();
    EXPECT_EQ(DiscoveryClient::Discover(1600, {}, 30s, 0ms, 1).RemoteEndPoint->ToString(), "10.77.0.1:1501");
    // A second start fails while the first service is still running.
    EXPECT_THROW(PicoBralt().Start(-1).Get(), std::runtime_error);

    bralt.Stop().Get();
    // Constructing a registry on both ports shows that Stop has released them.
    EXPECT_NO_THROW(TestRegistry(1501, 1600));
    // The configuration is one instance shared by the whole process, so the port is set back for
    // the tests that follow. The next one expects its probe on 1500.
    ConfigLoader::Instance().Discovery.DiscoveryPort = 1500;
}

TEST(PicoBralt, StopCutsTheProbeShort) {
    // Holds the discovery port and gives no answer, which keeps the probe waiting.
    UdpClient silent(1500);
    PicoBralt bralt;
    const auto start = bralt.Start(-1);
    // Returns once the probe has arrived, so Stop is sure to fall into the middle of the start.
    silent.Receive({}, {});
    bralt.Stop().Get();
    // Had the probe run on, the port that this test holds would have failed the start.
    EXPECT_NO_THROW(start.Get());
}

}  // namespace
}  // namespace Kivra::Discovery
