#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/ref.h"
#include "host/vision/skeleton_listener.h"
#include "protocol/velmo.h"

namespace Kivra::Stage::SDK {

/// The vision server as the characters see it. Main thread; nothing here waits for the network.
class ISkeletonProvider {
public:
    virtual ~ISkeletonProvider() = default;

    /// The listener gets every frame until it is destroyed. Throws NullReferenceError without one.
    virtual void Register(const Engine::Ref<ISkeletonListener>& listener) = 0;

    /// The wearer's head and hands, relative to the anchor. The packed arrays hold a quaternion or a
    /// vector per hand joint. Dropped with a warning while there is no connection.
    virtual void SendHands(const std::string& skeletonId, const Core::Quaternion& headLocalRotation,
                           const Core::Vector3& leftWristPosition, const Core::Vector3& rightWristPosition,
                           std::span<const std::uint8_t> leftHandRotationsBytes,
                           std::span<const std::uint8_t> rightHandRotationsBytes,
                           std::span<const std::uint8_t> leftHandPositionsBytes,
                           std::span<const std::uint8_t> rightHandPositionsBytes, const std::string& deviceId,
                           const std::string& characterBlueprint) = 0;

    /// Dropped silently while there is no connection.
    virtual void SendControllerInfo(const GRPC::Velmo::MultiControllerInfoRequest& request) = 0;
};

}  // namespace Kivra::Stage::SDK
