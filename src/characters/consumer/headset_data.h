#pragma once

#include <memory>
#include <string>

#include "characters/consumer/frame_space.h"
#include "characters/person/person.h"

// What a headset knows better than the cameras do: its wearer's hands, head and controllers. It applies them to its
// wearer and sends them up to the vision server, which passes them on to the other headsets in that person's frames.
namespace Kivra::Stage::SDK {

class IHandsAdapter;
class ISkeletonProvider;

using ControllerReport = std::shared_ptr<const GRPC::Velmo::MultiControllerInfoRequest>;

/// Poses the wearer's hands from this device's tracking.
void SetHandsFromAdapter(Person& wearer, IHandsAdapter& adapter, const ConsumerSettings& settings);

/// Poses another person's hands and head from their last frame. A hand of any but 23 joints counts as absent, and
/// without the left hand neither is posed.
void ApplyHeadRotationWristPositionAndFingerRotations(Person& person, const FrameSpace& space);

/// Sends the wearer's head and hands as the character now shows them.
void SendHands(ISkeletonProvider& provider, const Person& wearer, const FrameSpace& space, const std::string& deviceId,
               const std::string& characterBlueprint);

/// This device's controllers. Without a wearer the id is "-1" and both controllers are empty.
ControllerReport GetControllerInfo(const Person* wearer, const FrameSpace& space);

/// Moves the character's controller nodes to the detected controllers, and keeps the report on it. Throws when a
/// detected controller's matrix is not 16 floats.
void PlaceControllers(KivraCharacter& character, ControllerReport report, const FrameSpace& space);

}  // namespace Kivra::Stage::SDK
