#pragma once

#include <string>

namespace google::protobuf {
class Message;
}

namespace Kivra {

/// A message as one line of proto3 JSON, for the log. Fields are spelled as in the schema and left out
/// while they hold their default; 64-bit integers are quoted and bytes are base64. A message that has no
/// JSON form gives the reason instead, since a log line must not fail the call that it describes.
std::string ToJson(const google::protobuf::Message& message);

}  // namespace Kivra
