#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/values/byte_images.h"
#include "protocol/velmo.h"

namespace Kivra::Stage::SDK {

/// One frame of one tracked person. Positions are metres relative to the anchor, left-handed. The
/// packed arrays are kept as they arrived, and decoded by whoever needs them.
class Skeleton {
public:
    using Bytes = std::vector<std::uint8_t>;

    enum class Sources { Velmo, Other };

    /// A frame made on this device, by playback for one.
    Skeleton(double captureTime, std::string id, std::optional<std::string> anchorId, Bytes rawPositions,
             std::string deviceId = {}, std::string characterBlueprint = {}, Bytes rawLeftHandRotations = {},
             Bytes rawRightHandRotations = {}, Bytes rawLeftHandPositions = {}, Bytes rawRightHandPositions = {});

    /// A frame of the vision server.
    explicit Skeleton(const GRPC::Velmo::SkeletonReply& reply);

    /// The frame of nobody: id "Empty" and no joints.
    static const Skeleton& Empty();

    /// Bytes left over after the last whole element are ignored.
    template <typename T>
    std::vector<T> GetPositions() const {
        return ConvertToArray<T>(RawPositions);
    }
    template <typename T>
    std::vector<T> GetLeftHandPositions() const {
        return ConvertToArray<T>(RawLeftHandPositions);
    }
    template <typename T>
    std::vector<T> GetRightHandPositions() const {
        return ConvertToArray<T>(RawRightHandPositions);
    }

    std::string ToString() const;

    Sources Source = Sources::Other;
    /// Seconds, on the clock of the source.
    double CaptureTimestamp;
    /// PyTime when the record was made.
    double ReceivedTimestamp;
    /// One id per tracked person.
    std::string Id;
    std::optional<std::string> AnchorId;

    /// Three floats per joint: 25 joints, or 67 with both hands. Nothing checks the count on arrival.
    Bytes RawPositions;
    /// Quaternions x, y, z, w per hand joint; only carried.
    Bytes RawLeftHandRotations;
    Bytes RawRightHandRotations;
    /// Three floats per hand joint.
    Bytes RawLeftHandPositions;
    Bytes RawRightHandPositions;

    /// What the person's own headset measured. A value is absent unless its flag is set, and a sender
    /// may set the flag and still leave the value out.
    bool HasHeadLocalRotation = false;
    std::optional<Core::Quaternion> HeadLocalRotation;
    bool HasWristPositions = false;
    std::optional<Core::Vector3> LeftWristPosition;
    std::optional<Core::Vector3> RightWristPosition;
    /// Null when absent. Shared, so that keeping a frame allocates nothing.
    std::shared_ptr<const GRPC::Velmo::MultiControllerInfoRequest> MultiControllerInfo;

    /// The name of the character chosen for this person.
    std::string CharacterBlueprint;
    /// The headset that the person wears; empty without one.
    std::string DeviceId;
};

struct SkeletonEventArgs {
    explicit SkeletonEventArgs(SDK::Skeleton skeleton) : Skeleton(std::move(skeleton)) {}
    explicit SkeletonEventArgs(const GRPC::Velmo::SkeletonReply& reply) : Skeleton(reply) {}

    std::string ToString() const { return Skeleton.ToString(); }

    SDK::Skeleton Skeleton;
};

}  // namespace Kivra::Stage::SDK
