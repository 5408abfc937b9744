#pragma once

#include <string>
#include <string_view>

namespace Kivra {

/// Bytes from outside as text, with U+FFFD for whatever is not UTF-8. A message whose text field holds anything else
/// cannot be read by its receiver.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace Kivra
