/*
 * Pins down the exact JSON text that ToJson produces for messages, including values outside the
 * schema's own range.
 */
#include "protocol/json.h"

#include <gtest/gtest.h>

#include <limits>

#include "protocol/bralt.h"
#include "protocol/lumo.h"

namespace Kivra {
namespace {

TEST(Json, KeepsTheSchemasSpellingAndQuotes64BitIntegers) {
    GRPC::Lumo::CreatePrimitiveRequest request;
    request.set_pritmivetype(Stage::SDK::PrimitiveType::Cube);
    request.mutable_instance()->set_name("two\nlines");
    // 64-bit integers are written as strings, so -1 appears in quotes.
    request.mutable_instance()->set_parentid(-1);
    request.mutable_instance()->mutable_color()->set_g(0.5f);
    EXPECT_EQ(ToJson(request),
              R"({"pritmiveType":"Cube","Instance":{"Name":"two\nlines","ParentId":"-1","color":{"g":0.5}}})");
}

TEST(Json, LeavesDefaultsOut) {
    GRPC::Bralt::ComponentsChanged change;
    // This enumerator is the default value, so the field disappears.
    change.set_type(GRPC::Bralt::ComponentChangedType::ComponentCurrentState);
    EXPECT_EQ(ToJson(change), "{}");
    // A port of 0 is left out as well, but its list element remains as {}.
    change.add_components()->set_port(0);
    change.add_components()->set_port(1502);
    EXPECT_EQ(ToJson(change), R"({"Components":[{},{"Port":1502}]})");
}

TEST(Json, ShowsWhateverAPeerCanSend) {
    GRPC::Lumo::SetTransformRequest twoBits;
    // No enumerator has the value 3, so the number is written instead of a name.
    twoBits.set_type(static_cast<Stage::SDK::TransformTypes>(3));
    // The length keeps the leading zero byte. Bytes are written as base64, so 00 FF 10 becomes
    // AP8Q.
    twoBits.set_value("\0\xff\x10", 3);
    EXPECT_EQ(ToJson(twoBits), R"({"Type":3,"Value":"AP8Q"})");

    Core::Vector2 point;
    point.set_x(std::numeric_limits<float>::quiet_NaN());
    point.set_y(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(ToJson(point), R"({"x":"NaN","y":"-Infinity"})");
}

}  // namespace
}  // namespace Kivra
