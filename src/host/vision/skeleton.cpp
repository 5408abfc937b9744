#include "host/vision/skeleton.h"

#include <fmt/format.h>

#include "host/dispatch/clocks.h"

namespace Kivra::Stage::SDK {

Skeleton::Skeleton(double captureTime, std::string id, std::optional<std::string> anchorId, Bytes rawPositions,
                   std::string deviceId, std::string characterBlueprint, Bytes rawLeftHandRotations,
                   Bytes rawRightHandRotations, Bytes rawLeftHandPositions, Bytes rawRightHandPositions)
    : CaptureTimestamp(captureTime),
      ReceivedTimestamp(PyTime::Time()),
      Id(std::move(id)),
      AnchorId(std::move(anchorId)),
      RawPositions(std::move(rawPositions)),
      RawLeftHandRotations(std::move(rawLeftHandRotations)),
      RawRightHandRotations(std::move(rawRightHandRotations)),
      RawLeftHandPositions(std::move(rawLeftHandPositions)),
      RawRightHandPositions(std::move(rawRightHandPositions)),
      CharacterBlueprint(std::move(characterBlueprint)),
      DeviceId(std::move(deviceId)) {}

Skeleton::Skeleton(const GRPC::Velmo::SkeletonReply& reply)
    : Skeleton(reply.capturetime(), reply.id(), reply.anchorid(), ConvertToBytes(reply.positions()), reply.deviceid(),
               reply.characterblueprint(), ConvertToBytes(reply.lefthandrotation()),
               ConvertToBytes(reply.righthandrotation()), ConvertToBytes(reply.lefthandpositions()),
               ConvertToBytes(reply.righthandpositions())) {
    Source = Sources::Velmo;
    if (reply.has_multicontrollerinfo()) {
        MultiControllerInfo = std::make_shared<GRPC::Velmo::MultiControllerInfoRequest>(reply.multicontrollerinfo());
    }

    HasHeadLocalRotation = reply.hasheadlocalrotation();
    if (HasHeadLocalRotation && reply.has_headlocalrotation()) HeadLocalRotation = reply.headlocalrotation();

    HasWristPositions = reply.haswristpositions();
    if (HasWristPositions && reply.has_leftwristposition()) LeftWristPosition = reply.leftwristposition();
    if (HasWristPositions && reply.has_rightwristposition()) RightWristPosition = reply.rightwristposition();
}

const Skeleton& Skeleton::Empty() {
    static const Skeleton empty(0, "Empty", std::nullopt, {});
    return empty;
}

std::string Skeleton::ToString() const {
    return fmt::format("Id: {}, AnchorId: {}, Positions: {}", Id, AnchorId.value_or(""),
                       fmt::join(GetPositions<float>(), ", "));
}

}  // namespace Kivra::Stage::SDK
