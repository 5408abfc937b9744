#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <system_error>

#include "host/discovery/discovery_client.h"
#include "host/discovery/discovery_server.h"
#include "support/peers/test_registry.h"

namespace Kivra::Discovery {
namespace {

using namespace std::chrono_literals;
using Testing::TestResponder;

constexpr int kPort = 1500;
const IPAddress kLanAddress = IPAddress::Parse("10.77.0.1");

// Makes a single attempt with a generous limit, so a slow machine does not turn an expected answer
// into a timeout.
DiscoveryResponse DiscoverPatiently() { return DiscoveryClient::Discover(kPort, {}, 30s, 0ms, 1); }

TEST(NetworkUtils, FindsTheAddressesOfTheLan) {
    using namespace NetworkUtils;
    EXPECT_EQ(GetLocalIPAddress(), kLanAddress);
    EXPECT_EQ(GetBroadcastAddress(kLanAddress).ToString(), "10.77.0.255");
    // The mask leaves the low four bits of the third byte to hosts: 0 becomes 15, and the last
    // byte becomes 255.
    EXPECT_EQ(GetBroadcastAddress(kLanAddress, IPAddress::Parse("255.255.240.0")).ToString(), "10.77.15.255");
    // A mask of all ones leaves no host bits to set, so the address comes back unchanged.
    EXPECT_EQ(GetBroadcastAddress(kLanAddress, IPAddress::Broadcast()), kLanAddress);
    EXPECT_THAT([] { GetSubnetMask(IPAddress::Parse("10.1.2.3")); },
                testing::ThrowsMessage<std::invalid_argument>("Can't find subnetmask for IP address '10.1.2.3'"));
}

TEST(DiscoveryClient, JoinsTheRespondersAddressWithThePortThatItNames) {
    const TestResponder responder("4242\n");
    EXPECT_EQ(DiscoverPatiently().RemoteEndPoint, (IPEndPoint{kLanAddress, 4242}));
    EXPECT_THAT(responder.Requests.All(), testing::ElementsAre("1.0.0"));
}

TEST(DiscoveryClient, FailsOnAnAnswerThatIsNoPort) {
    // 0 and 65536 lie just outside the range of ports, 99999999999 does not fit into 32 bits, and
    // "1501 x" starts with a number but goes on after it.
    for (const char* answer : {"Version mismatch.", "", "0", "-1501", "65536", "99999999999", "1501 x", "\xFF"}) {
        const TestResponder responder(answer);
        EXPECT_THROW(DiscoverPatiently(), std::invalid_argument) << answer;
    }
}

TEST(DiscoveryClient, SendsTwoBroadcastsPerAttemptAndThenGivesUp) {
    // Holds the port without answering and keeps the requests, to be counted afterwards: 3
    // attempts with 2 broadcasts each make 6.
    UdpClient silent(kPort);
    EXPECT_EQ(DiscoveryClient::Discover(kPort, {}, 10ms, 1ms, 3).Message, "Failed to discovery");
    EXPECT_EQ(DiscoveryClient::ConnectionAttempts(), 2);
    int requests = 0;
    while (silent.Receive({}, 0ms)) ++requests;
    EXPECT_EQ(requests, 6);
}

TEST(DiscoveryClient, AStopRequestEndsTheWaitForAnAnswer) {
    UdpClient silent(kPort);
    std::stop_source stop;
    auto result = std::async([&] { return DiscoveryClient::Discover(kPort, stop.get_token(), 1h, 1h, 5); });
    // Once a request has arrived, the client is past its sending. With limits of an hour, only the
    // stop can then end the wait in time.
    silent.Receive({}, {});
    stop.request_stop();
    EXPECT_FALSE(result.get().Success);
}

TEST(DiscoveryServer, AnswersAnyDatagramAndGoesOn) {
    DiscoveryServer server;
    server.Start(ConfigLoader::Instance().Discovery, false);

    UdpClient client;
    const std::string mismatch = "Version mismatch. Server version is: 1.0.0. Client version is: ";
    // A refusal repeats the request with its invalid bytes replaced. The cut-off sequence E2 82
    // becomes one replacement character, while C0 80 and ED A0 can begin no valid character and
    // give one for each byte.
    const std::pair<std::string, std::string> cases[] = {
        {"1.0.0", "1501"},
        {"1.0.0 ", mismatch + "1.0.0 "},
        {"", mismatch},
        {"\u00E9\U0001F600", mismatch + "\u00E9\U0001F600"},
        {"\xFF-\xE2\x82-\xC0\x80-\xED\xA0", mismatch + "\uFFFD-\uFFFD-\uFFFD\uFFFD-\uFFFD\uFFFD"},
    };
    // The answer to this one does not fit into a datagram.
    client.Send(std::string(65507, 'x'), {kLanAddress, kPort});
    // Had the oversized request been answered, that answer would be the first to arrive here and
    // the first case would fail.
    for (const auto& [request, answer] : cases) {
        client.Send(request, {kLanAddress, kPort});
        EXPECT_EQ(client.Receive({}, 30s).value().Bytes, answer);
    }

    server.Stop();
    // Binding succeeds only if Stop has given the port back.
    EXPECT_NO_THROW(UdpClient{kPort});
}

TEST(DiscoveryServer, RefusesToBeTheSecondResponder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto startSecond = [](bool isExitUponOtherDiscovery) {
        const TestResponder first("1501");
        // The responder answers the probe that Start sends, and the flag decides whether this ends
        // the process or throws.
        DiscoveryServer().Start(ConfigLoader::Instance().Discovery, isExitUponOtherDiscovery);
    };
    EXPECT_EXIT(startSecond(true), testing::ExitedWithCode(1), "Another discovery process is alive on the LAN");
    EXPECT_THAT([&] { startSecond(false); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("Another discovery process")));
}

TEST(DiscoveryServer, FailsOnATakenPortUnlessStoppedWhileProbing) {
    UdpClient silent(kPort);
    DiscoveryServer stopped;
    auto start = std::async([&] { stopped.Start(ConfigLoader::Instance().Discovery, false); });
    // The probe's arrival shows that Start is still looking for others and has not yet come to
    // binding. The stop then makes it return quietly although the port is taken.
    silent.Receive({}, {});
    stopped.Stop();
    EXPECT_NO_THROW(start.get());

    // Nobody answers this probe either, but without a stop Start goes on to bind the port that
    // `silent` still holds.
    EXPECT_THROW(DiscoveryServer().Start(ConfigLoader::Instance().Discovery, false), std::system_error);
}

}  // namespace
}  // namespace Kivra::Discovery
