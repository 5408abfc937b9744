#pragma once

#include "protocol/lumoEnums.pb.h"

/// The runtime uses the enumerations of the device services as its own, so nothing has to translate them.
namespace Kivra::Stage::SDK {

using ::Kivra::GameState;
using ::Kivra::InputType;
using ::Kivra::LensFacing;
using ::Kivra::PrimitiveType;
using ::Kivra::TransformTypes;
using ::Kivra::TypeCode;

}  // namespace Kivra::Stage::SDK
