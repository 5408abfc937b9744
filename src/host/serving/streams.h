#pragma once

#include <grpcpp/alarm.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "host/dispatch/feed.h"
#include "host/dispatch/stage_thread.h"
#include "host/serving/stream_writer.h"

// Server streams that hold no thread while they wait. A stream ends as soon as its caller has gone, and its request
// goes with it, so work that is posted for a stream captures by value what it needs of the request.
namespace Kivra::Stage::SDK {

struct FeedStreamOptions {
    /// Without one the status is OK, or that of the failure.
    StreamEndHandler OnEnd;
    /// Ends the stream when it has waited this long for one item.
    std::optional<std::chrono::milliseconds> IdleLimit;
    /// A feed that is not shared is closed when its stream ends, which tells its producer to stop.
    bool IsShared = false;
};

namespace Detail {

template <class Reply, class Item>
class FeedWriter final : public StreamWriter<Reply> {
public:
    FeedWriter(Task<FeedPtr<Item>> feed, std::function<Reply(Item)> toReply, FeedStreamOptions options)
        : StreamWriter<Reply>(std::move(options.OnEnd)),
          _feed(std::move(feed)),
          _toReply(std::move(toReply)),
          _idleLimit(options.IdleLimit),
          _isShared(options.IsShared) {}

private:
    using Reason = StreamEnd::Reason;

    void Produce() override {
        if (!_wake) _wake = std::make_shared<std::function<void()>>(this->Step([this] { Produce(); }));
        if (!_feed.IsCompleted()) {
            _feed.Then([wake = _wake](const auto&) { (*wake)(); });
        } else if (_feed.IsFaulted()) {
            this->End({Reason::NotOpened, _feed.Failure()});
        } else if (const FeedPtr<Item> feed = _feed.Get()) {
            TakeFrom(*feed);
        } else {
            this->End({Reason::Completed});
        }
    }

    void TakeFrom(Feed<Item>& feed) {
        auto taken = feed.TryTake(_wake);
        if (taken.IsEnd) return this->End({taken.Failure ? Reason::Failed : Reason::Completed, taken.Failure});
        if (!taken.Item) return WatchIdleTime();
        ++_itemsTaken;
        _idleAlarm.reset();
        this->Write(_toReply(std::move(*taken.Item)));
    }

    void WatchIdleTime() {
        if (!_idleLimit || _idleAlarm) return;
        const auto expire = this->Step([this, itemsTaken = _itemsTaken] {
            if (itemsTaken == _itemsTaken) this->End({Reason::Idle});
        });
        const auto limit = gpr_time_from_millis(_idleLimit->count(), GPR_TIMESPAN);
        _idleAlarm.emplace().Set(gpr_time_add(gpr_now(GPR_CLOCK_MONOTONIC), limit), [expire](bool expired) {
            if (expired) expire();
        });
    }

    void Release() override {
        _idleAlarm.reset();
        if (_isShared) return;
        _feed.Then([](const Task<FeedPtr<Item>>& opened) {
            if (!opened.IsFaulted() && opened.Get()) opened.Get()->Close();
        });
    }

    Task<FeedPtr<Item>> _feed;
    std::function<Reply(Item)> _toReply;
    std::optional<std::chrono::milliseconds> _idleLimit;
    bool _isShared;
    std::shared_ptr<std::function<void()>> _wake;
    std::optional<grpc::Alarm> _idleAlarm;
    std::size_t _itemsTaken = 0;
};

template <class Reply>
class SampleWriter final : public StreamWriter<Reply> {
public:
    SampleWriter(std::function<Reply()> read, StreamEndHandler onEnd)
        : StreamWriter<Reply>(std::move(onEnd)), _read(std::move(read)) {}

private:
    void Produce() override {
        const Task<Reply> sample = StageThread::Invoke(_read);
        sample.Then([write = this->Step([this, sample] { this->Write(sample.Get()); })](const auto&) { write(); });
    }

    std::function<Reply()> _read;
};

}  // namespace Detail

/// Writes each item of a feed as `toReply(item)`, which runs on the stream thread.
///
///     return StreamFeed<GameStateReply>(StageThread::Invoke([game] { return game->Subscribe(); }), ToGameStateReply);
template <class Reply, class Item, class F = std::identity>
StreamCall<Reply> StreamFeed(Task<FeedPtr<Item>> feed, F toReply = {}, FeedStreamOptions options = {}) {
    return std::make_shared<Detail::FeedWriter<Reply, Item>>(std::move(feed), std::move(toReply), std::move(options))
        ->Begin();
}

/// Runs `read` on the main thread, writes its result, and repeats once that is written, until `read` throws or the
/// caller has gone.
template <class Reply>
StreamCall<Reply> StreamSamples(std::function<Reply()> read, StreamEndHandler onEnd = {}) {
    return std::make_shared<Detail::SampleWriter<Reply>>(std::move(read), std::move(onEnd))->Begin();
}

/// A stream that ends at once, without a message.
template <class Reply>
StreamCall<Reply> EndedStream(const grpc::Status& status) {
    return StreamFeed<Reply>(CompletedTask(FeedPtr<Reply>()), {}, {.OnEnd = [=](const StreamEnd&) { return status; }});
}

}  // namespace Kivra::Stage::SDK
