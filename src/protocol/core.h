#pragma once

#include "protocol/Kivra.Core.pb.h"

/// The values that all services share.
///
/// The schema has one package, so every generated type lands in `Kivra`, where names such as `Color` or
/// `StageService` are easily taken for the engine's or the scene's. Always name a protocol type through its
/// alias namespace: `Core::Color`, `GRPC::Lumo::StageService`.
namespace Kivra::Core {

using ::Kivra::AnchorBytes;
using ::Kivra::AnchorRequest;
using ::Kivra::BoolMessage;
using ::Kivra::BytesMessage;
using ::Kivra::Color;
using ::Kivra::Empty;
using ::Kivra::Float32Message;
using ::Kivra::Float64Message;
using ::Kivra::Int32Message;
using ::Kivra::Int64Message;
using ::Kivra::PlatformType;
using ::Kivra::Quaternion;
using ::Kivra::StringMessage;
using ::Kivra::UInt32Message;
using ::Kivra::UInt64Message;
using ::Kivra::Vector2;
using ::Kivra::Vector3;
using ::Kivra::Vector4;

}  // namespace Kivra::Core
