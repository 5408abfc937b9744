#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflection/value.h"
#include "host/values/byte_images.h"

// How the value of one member travels. Text is its UTF-8 bytes, a bool is a 32-bit 0 or 1, a missing value is no bytes,
// and anything else is its image, so a matrix goes column by column. The bytes carry no type: the receiving member has
// it. What cannot be converted throws std::invalid_argument.
namespace Kivra {

/// Refuses an enumeration: the sender passes its number instead.
std::vector<std::uint8_t> ConvertToBytes(const Engine::Value& value);
std::string ConvertToByteString(const Engine::Value& value);

/// A text or a single plain value of the same type as `like`. Missing bytes count as zero and extra ones are ignored.
Engine::Value ConvertToStruct(ByteSpan buffer, const Engine::Value& like);

/// The same, or an array of as many elements as fit whole.
Engine::Value ConvertToType(ByteSpan buffer, const Engine::Value& like);

/// True for no value, and for a handle that leads nowhere.
bool IsMissing(const Engine::Value& value);

}  // namespace Kivra
