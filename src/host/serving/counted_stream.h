#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "host/serving/streams.h"

namespace Kivra::Stage::SDK {

/// How one stream starts and stops the source that it shares with others, and what it writes to the log.
struct CountedStream {
    /// Runs on the main thread, for the first stream only. Return CompletedTask() when the source is ready at once.
    /// Every stream that opens meanwhile waits for the same task.
    std::function<Task<>()> Start;
    /// Runs on the main thread after the last stream, also when the start has failed or is still pending. The call and
    /// perhaps the adapter are gone by then, so capture by value.
    std::function<void()> Stop;

    /// Info, when the feed ends or the idle limit is reached.
    std::string ClosedLine;
    /// Warning, when the caller has gone or the feed has failed.
    std::string ClientSideLine;
    /// Put before the message of a failed start, which is an Error.
    std::string FailurePrefix;

    /// Ends the stream, after the Error `IdleLine`, when it has waited this long for one item.
    std::optional<std::chrono::milliseconds> IdleLimit;
    std::string IdleLine;

    /// Optional. Told the new count, under its lock.
    std::function<void(std::int64_t count)> OnEnter;
    std::function<void(std::int64_t count)> OnExit;
};

/// For a stream whose source is not in the scene: writes its failure line, and answers the status to end it with.
grpc::Status RefuseWithoutSource(const CountedStream& stream);

/// The open streams of one scene-side source, such as the camera. The source runs while there is any: starts and stops
/// reach the main thread in the order of the count's changes. It must outlive its streams, as an adapter's member does.
class StreamCount {
public:
    /// Serves one more stream from the source's feed, which `getFeed` returns on the main thread once the start is
    /// done. Each item reaches one of the streams. The call ends with OK, whatever ends it.
    template <class Reply, class G, class F = std::identity>
    StreamCall<Reply> Open(CountedStream stream, G getFeed, F toReply = {}) {
        // Asking a source for its feed after its stop might bring it back to life.
        const auto hasLeft = std::make_shared<std::atomic<bool>>(false);
        auto feed = Enter(stream).Then([=](const Task<>& started) {
            started.Get();
            return StageThread::Invoke([=] { return *hasLeft ? nullptr : getFeed(); });
        });
        FeedStreamOptions options{.IdleLimit = stream.IdleLimit, .IsShared = true};
        options.OnEnd = [this, hasLeft, stream = std::move(stream)](const StreamEnd& end) {
            *hasLeft = true;
            Exit(stream, end);
            return grpc::Status::OK;
        };
        return StreamFeed<Reply>(std::move(feed), std::move(toReply), std::move(options));
    }

private:
    Task<> Enter(const CountedStream& stream);
    void Exit(const CountedStream& stream, const StreamEnd& end);

    std::mutex _mutex;
    std::int64_t _count = 0;
    Task<> _started = CompletedTask();
};

}  // namespace Kivra::Stage::SDK
