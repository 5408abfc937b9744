#pragma once

#include <array>

/// The layers that a scene of the demonstration must define.
namespace Kivra::Tavro::Layers {

/// The figures on the shelf.
inline constexpr const char* kVisuals = "Visuals";
/// A stand at rest, free to be taken.
inline constexpr const char* kInteractive = "Interactive";
/// A stand that another headset holds, or that is falling.
inline constexpr const char* kDynamic = "Dynamic";
/// The targets by which a fist is recognised.
inline constexpr const char* kGrab = "Grab";
inline constexpr const char* kHands = "Hands";

inline constexpr std::array kAll{kVisuals, kInteractive, kDynamic, kGrab, kHands};

}  // namespace Kivra::Tavro::Layers

/// The tags of the colliders that the demonstration tells apart.
namespace Kivra::Tavro::Tags {

/// A stand that hits it goes home after a while.
inline constexpr const char* kFloor = "Floor";
/// A stand that hits it rests where it lies.
inline constexpr const char* kShelf = "Shelf";
/// The part of a hand that touches things.
inline constexpr const char* kHandProximity = "HandProximity";

}  // namespace Kivra::Tavro::Tags
