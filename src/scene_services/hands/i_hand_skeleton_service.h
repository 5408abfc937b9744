#pragma once

#include "host/dispatch/feed.h"
#include "protocol/lumo.h"

namespace Kivra::Stage::SDK {

/// The joints of the wearer's two hands, once in every frame. Main thread only.
class IHandSkeletonService {
public:
    virtual ~IHandSkeletonService() = default;

    /// The feed of the last start; null before the first.
    virtual FeedPtr<GRPC::Lumo::TwoHandsInfoResponse> GetStream() const = 0;
    /// Makes a new feed, which is filled from the next frame on.
    virtual void StartStreaming() = 0;
    /// Completes the feed.
    virtual void StopStreaming() = 0;
};

}  // namespace Kivra::Stage::SDK
