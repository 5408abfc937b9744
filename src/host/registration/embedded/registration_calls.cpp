/*
 * Serves three calls over one completion queue and connects them to the registry. Accept posts a
 * request, and each call that starts moves on through continuations that share ownership of it.
 * The keep-alive call adds its answers to the registry and removes them when it ends; the registry
 * then notifies the listening calls, which write the changes to their clients. One thread runs the
 * queue, so the calls' own fields need no lock.
 */
#include "host/registration/embedded/registration_calls.h"

#include <fmt/format.h>
#include <grpcpp/alarm.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "host/discovery/console.h"
#include "host/registration/component_descriptor_extensions.h"
#include "host/transport/continuation.h"

namespace Kivra::Discovery {
namespace {

using GRPC::Bralt::ComponentDescriptor;
using GRPC::Bralt::ComponentList;
using GRPC::Bralt::ComponentsChanged;
using GRPC::Bralt::IsAliveQuery;

constexpr std::chrono::milliseconds kQueryInterval{3000};
constexpr std::chrono::milliseconds kReplyWindow{100};
constexpr const char* kCanceled = "The operation was canceled.";

/// One served call. It lives for as long as an operation of its own is pending. `Self` provides
/// Request(tag), Begin() and, if it cares, Ended(), which runs once the call is over for whatever reason.
template <typename Self>
class Call : public std::enable_shared_from_this<Self> {
public:
    explicit Call(const RegistrationSite& site) : _site(site) {}

    static void Accept(const RegistrationSite& site) {
        const auto call = std::make_shared<Self>(site);
        // Holds a reference to the call until it is over, so Ended still has an object to run on
        // when nothing else is pending. gRPC wants this tag set before the request is made.
        void* ended = Then([call](bool) { call->Ended(); });
        call->_context.AsyncNotifyWhenDone(ended);
        call->Request(Then([call, ended](bool started) {
            // The queue never reports the end of a call that did not start.
            if (!started) return delete static_cast<Continuation*>(ended);
            // Posts the successor first, so the next client need not wait for this call to finish.
            Accept(call->_site);
            call->Begin();
        }));
    }

    void Ended() {}

protected:
    // The continuation keeps the call alive until the operation completes. Without a step it does
    // nothing more, which suits a final Finish.
    void* Next(void (Self::*step)(bool ok) = nullptr) {
        return Then([self = this->shared_from_this(), step](bool ok) {
            if (step) (*self.*step)(ok);
        });
    }

    const RegistrationSite _site;
    grpc::ServerContext _context;
};

class GetComponentsCall : public Call<GetComponentsCall> {
public:
    using Call::Call;

    void Request(void* tag) {
        _site.Rpcs.RequestGetComponents(&_context, &_request, &_writer, _site.Queue.get(), _site.Queue.get(), tag);
    }

    void Begin() {
        ComponentList list;
        for (const auto& component : _site.Registry.Components()) *list.add_components() = component;
        _writer.Finish(list, grpc::Status::OK, Next());
    }

private:
    Core::Empty _request;
    grpc::ServerAsyncResponseWriter<ComponentList> _writer{&_context};
};

/// Streams the registry's changes until the caller goes away or the server stops.
class ListenToComponentsCall : public Call<ListenToComponentsCall> {
public:
    using Call::Call;

    void Request(void* tag) {
        _site.Rpcs.RequestListenToComponents(&_context, &_request, &_writer, _site.Queue.get(), _site.Queue.get(), tag);
    }

    // Listen may deliver the current state before it returns, so a write can start while
    // _listening is still empty.
    void Begin() {
        // A call that is cancelled as it arrives may end before it begins.
        if (!_hasEnded) _listening = _site.Registry.Listen([this](const auto& change) { Enqueue(change); });
    }

    void Ended() {
        _hasEnded = true;
        if (_listening) _site.Registry.StopListening(*_listening);
        if (!_hasFailed) Console::WriteErrorLine(fmt::format("Error: {} (listen to componenet)", kCanceled));
    }

private:
    void Enqueue(const ComponentChangedEventArgs& change) {
        ComponentsChanged& message = _pending.emplace_back();
        message.set_type(change.Type);
        message.mutable_components()->Add(change.Components.begin(), change.Components.end());
        // gRPC allows one outstanding write per stream. While A is being written, B makes the size
        // 2 and waits; Written then drops A and writes B.
        if (_pending.size() == 1) WriteOldest();
    }

    void WriteOldest() { _writer.Write(_pending.front(), Next(&ListenToComponentsCall::Written)); }

    void Written(bool ok) {
        if (_hasEnded) return;
        if (!ok) {
            _hasFailed = true;
            Console::WriteErrorLine(
                "Failed in ComponentRegistrationService.ListenToComponents. Error: The call is over. Stack Trace: ");
            // Cancelling leads to Ended, which removes the listener. The failed message stays in
            // the queue, so later changes do not start a write.
            return _context.TryCancel();
        }
        _pending.pop_front();
        if (!_pending.empty()) WriteOldest();
    }

    Core::Empty _request;
    grpc::ServerAsyncWriter<ComponentsChanged> _writer{&_context};
    /// The oldest is being written.
    std::deque<ComponentsChanged> _pending;
    std::optional<Engine::ListenerId> _listening;
    bool _hasEnded = false;
    bool _hasFailed = false;
};

/// The keep-alive: asks, takes the answer if it comes in time, rests, and asks again.
class RegisterCall : public Call<RegisterCall> {
public:
    using Call::Call;

    void Request(void* tag) {
        _site.Rpcs.RequestRegister(&_context, &_stream, _site.Queue.get(), _site.Queue.get(), tag);
    }

    void Begin() { Ask(true); }

    void Ended() {
        if (_context.IsCancelled()) ReportCancellation();
        Unregister();
    }

private:
    // A cancelled rest arrives here too, and _isOver stops it.
    void Ask(bool) {
        if (!_isOver) _stream.Write(IsAliveQuery(), Next(&RegisterCall::Asked));
    }

    void Asked(bool ok) {
        if (_isOver) return;
        if (!ok) return Finish();
        _isAwaitingAnswer = true;
        _stream.Read(&_answer, Next(&RegisterCall::Answered));
        // Read and alarm run side by side: an answer after 40 ms cancels the alarm, while none
        // within 100 ms ends the call.
        _window.Set(_site.Queue.get(), std::chrono::system_clock::now() + kReplyWindow,
                    Next(&RegisterCall::WindowClosed));
    }

    void Answered(bool ok) {
        _isAwaitingAnswer = false;
        if (_isOver) return;
        if (!ok) return Finish();
        _window.Cancel();
        _lastList = _answer;
        for (const auto& component : _answer.components()) _everSent[GetUniqueId(component)] = component;
        _site.Registry.Add(_answer);
        // The rest counts from the answer, so the 3000 ms do not include the time the client took.
        _rest.Set(_site.Queue.get(), std::chrono::system_clock::now() + kQueryInterval, Next(&RegisterCall::Ask));
    }

    void WindowClosed(bool expired) {
        // A cancelled alarm arrives with expired false. One that expired just before the cancel
        // still says true, and _isAwaitingAnswer filters it out.
        if (_isOver || !expired || !_isAwaitingAnswer) return;
        ReportCancellation();
        Finish();
    }

    void Finish() {
        // Sets _isOver first, so a read that is still pending completes without starting another
        // step.
        Unregister();
        _stream.Finish(grpc::Status::OK, Next());
    }

    void ReportCancellation() {
        if (std::exchange(_hasReported, true)) return;
        if (_lastList && !_lastList->components().empty()) {
            const ComponentDescriptor& first = _lastList->components(0);
            Console::WriteErrorLine(fmt::format("Keep Alive Client Disconnect: {}:{}, id: {} ({}:{} on platform: {})",
                                                ComponentType_Name(first.type()), first.name(), first.id(), first.ip(),
                                                first.port(), PlatformType_Name(first.platform())));
        }
        Console::WriteErrorLine(fmt::format("Error: {} (keep alive)", kCanceled));
    }

    void Unregister() {
        // Both Finish and Ended come here; only the first pass acts.
        if (std::exchange(_isOver, true)) return;
        _window.Cancel();
        _rest.Cancel();
        if (!_lastList) return;
        _site.Registry.Remove(*_lastList);

        // What only earlier lists named would otherwise stay registered for ever.
        for (const auto& component : _lastList->components()) _everSent.erase(GetUniqueId(component));
        // After answers {A, B} and then {B}, B is already removed and this list holds A.
        ComponentList earlier;
        for (const auto& [key, component] : _everSent) *earlier.add_components() = component;
        if (!_everSent.empty()) _site.Registry.Remove(earlier);
    }

    grpc::ServerAsyncReaderWriter<IsAliveQuery, ComponentList> _stream{&_context};
    grpc::Alarm _window;
    grpc::Alarm _rest;
    ComponentList _answer;
    std::optional<ComponentList> _lastList;
    std::map<std::string, ComponentDescriptor> _everSent;
    bool _isAwaitingAnswer = false;
    bool _isOver = false;
    bool _hasReported = false;
};

}  // namespace

void AcceptRegistrationCalls(const RegistrationSite& site) {
    // Each call posts its own successor, so one request per method is enough here.
    ListenToComponentsCall::Accept(site);
    GetComponentsCall::Accept(site);
    RegisterCall::Accept(site);
}

}  // namespace Kivra::Discovery
