#include "protocol/json.h"

#include <google/protobuf/util/json_util.h>

namespace Kivra {

std::string ToJson(const google::protobuf::Message& message) {
    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    std::string text;
    const auto status = google::protobuf::util::MessageToJsonString(message, &text, options);
    return status.ok() ? text : status.ToString();
}

}  // namespace Kivra
