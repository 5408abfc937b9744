#pragma once

#include "engine/math/math.h"
#include "host/dispatch/feed_source.h"
#include "host/scene/singleton.h"
#include "scene_services/hands/i_hand_skeleton_service.h"

namespace Kivra::Stage::SDK {

/// Streams what the platform's hands adapter reports, and does nothing while it is not streaming. The feed keeps only
/// the last third of a second, so a caller that falls behind misses frames.
class HandSkeletonService final : public Singleton<HandSkeletonService>, public IHandSkeletonService {
public:
    static void Describe(Engine::Members& members);

    FeedPtr<GRPC::Lumo::TwoHandsInfoResponse> GetStream() const override { return _handInfosStream; }
    /// A start while streaming and a stop while not only write an error.
    void StartStreaming() override;
    void StopStreaming() override;
    bool IsStreaming() const { return _isStreaming; }

    /// From the world into the space in which the joints are sent.
    Engine::Mat4 OverrideWorldToLocalMatrix = Engine::kIdentity;

private:
    Engine::Routine TrackHands(FeedSource<GRPC::Lumo::TwoHandsInfoResponse> feed);
    GRPC::Lumo::TwoHandsInfoResponse GetHands() const;

    FeedPtr<GRPC::Lumo::TwoHandsInfoResponse> _handInfosStream;
    bool _isStreaming = false;
};

}  // namespace Kivra::Stage::SDK
