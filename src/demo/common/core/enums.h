#pragma once

namespace Kivra::Common::inline Enums {

enum class BooleanFlag { False, True };

/// Local is relative to the parent.
enum class ObjectSpace { Local, World };

}  // namespace Kivra::Common::inline Enums
