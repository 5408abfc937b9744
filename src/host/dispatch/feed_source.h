#pragma once

#include <exception>
#include <utility>

#include "host/dispatch/feed.h"
#include "host/dispatch/task.h"

namespace Kivra::Stage::SDK {

/// The producing end of a feed, for a producer that may be stopped from outside, as a routine is. A source that is
/// destroyed before its feed was completed ends the feed with TaskAbandoned, so no stream waits for ever.
template <class T>
class FeedSource {
public:
    explicit FeedSource(FeedPtr<T> feed) : _feed(std::move(feed)) {}
    FeedSource(FeedSource&&) noexcept = default;
    ~FeedSource() {
        if (_feed) _feed->CompleteAdding(std::make_exception_ptr(TaskAbandoned()));
    }

    Feed<T>* operator->() const { return _feed.get(); }

private:
    FeedPtr<T> _feed;
};

}  // namespace Kivra::Stage::SDK
