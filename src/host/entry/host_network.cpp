#include "host/entry/host_network.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netpacket/packet.h>
#include <unistd.h>

#include <algorithm>
#include <list>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>

#include "engine/core/subscription.h"
#include "host/dispatch/sleep.h"
#include "host/dispatch/stage_thread.h"

namespace Kivra::Stage::SDK {
namespace {

/// A question to the C library's resolver, which works on a thread of its own and writes into this object.
class Lookup {
public:
    explicit Lookup(std::string name) : _name(std::move(name)) {
        gaicb* request = &_request;
        if (const int error = getaddrinfo_a(GAI_NOWAIT, &request, 1, nullptr)) Fail(error);
    }
    ~Lookup() {
        if (_request.ar_result) freeaddrinfo(_request.ar_result);
    }

    bool IsDone() { return gai_error(&_request) != EAI_INPROGRESS; }

    IPAddress Result() {
        if (const int error = gai_error(&_request)) Fail(error);
        return {ntohl(reinterpret_cast<const sockaddr_in*>(_request.ar_result->ai_addr)->sin_addr.s_addr)};
    }

private:
    [[noreturn]] void Fail(int error) const {
        throw std::runtime_error(fmt::format("Cannot resolve '{}': {}", _name, gai_strerror(error)));
    }

    const std::string _name;
    const addrinfo _hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
    gaicb _request{.ar_name = _name.c_str(), .ar_request = &_hints};
};

/// A lookup under way cannot be cancelled, so its memory is kept until it is done, if need be past the process's exit.
void Abandon(std::unique_ptr<Lookup> lookup) {
    static std::mutex mutex;
    static auto& abandoned = *new std::list<std::unique_ptr<Lookup>>;
    std::scoped_lock lock(mutex);
    std::erase_if(abandoned, [](const auto& earlier) { return earlier->IsDone(); });
    abandoned.push_back(std::move(lookup));
}

/// Empty for the loopback's all-zero address, which is no hardware address.
std::string HardwareAddress(const sockaddr_ll& link) {
    const std::span bytes(link.sll_addr, std::min<std::size_t>(link.sll_halen, sizeof link.sll_addr));
    if (std::ranges::all_of(bytes, [](unsigned char byte) { return byte == 0; })) return {};
    return fmt::format("{:02X}", fmt::join(bytes, ""));
}

}  // namespace

std::string GetMacAddress() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return {};
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(interfaces, freeifaddrs);

    std::string first;
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
        // An interface is listed once for its link, with or without an address, and again for each network address.
        if (each->ifa_addr && each->ifa_addr->sa_family != AF_PACKET) continue;
        const std::string text = each->ifa_addr ? HardwareAddress(*reinterpret_cast<sockaddr_ll*>(each->ifa_addr)) : "";
        StageThread::Log().Info("Mac Address: " + text);
        if (first.empty()) first = text;
    }
    return first;
}

std::optional<IPAddress> ResolveAddress(const std::string& name, const std::stop_token& stop) {
    if (in_addr dotted{}; inet_pton(AF_INET, name.c_str(), &dotted) == 1) return IPAddress{ntohl(dotted.s_addr)};

    auto lookup = std::make_unique<Lookup>(name);
    while (SleepFor(stop, std::chrono::milliseconds(10))) {
        if (lookup->IsDone()) return lookup->Result();
    }
    Abandon(std::move(lookup));
    return std::nullopt;
}

int FindFreeTcpPort() {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) throw std::system_error(errno, std::generic_category(), "Cannot open a socket");
    const Engine::Subscription closer([listener] { close(listener); });

    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener, generic, size) != 0 || getsockname(listener, generic, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot find a free port");
    }
    return ntohs(address.sin_port);
}

}  // namespace Kivra::Stage::SDK
