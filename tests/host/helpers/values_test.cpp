/*
 * Pins down the value helpers: byte images of arrays and single values, matrices and vectors read
 * from float lists, protocol conversions, camera data, colours and small collection functions.
 * Most inputs come from a counting sequence, in which each float equals its index, so an expected
 * number shows where it was read. Round trips check that both directions agree. The remaining
 * cases fix what happens to short, long, empty or unsupported input.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

#include "host/conversions/camera_matrices.h"
#include "host/conversions/protocol_values.h"
#include "host/values/collections.h"
#include "host/values/float_arrays.h"
#include "host/values/named_colors.h"
#include "host/values/raw_value.h"
#include "protocol/lumo.h"

namespace Kivra::Stage::SDK {
namespace {

using Engine::Mat4;
using Engine::Value;
using Engine::Vec3;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::StrEq;
using testing::ThrowsMessage;
using Bytes = std::vector<std::uint8_t>;

enum class Mode { Off, Slow, Fast };

// Element i holds the value i, which makes a wrong offset or a swapped row and column visible in
// the result.
std::vector<float> Counting(std::size_t count) {
    std::vector<float> floats(count);
    std::iota(floats.begin(), floats.end(), 0.0f);
    return floats;
}

TEST(ByteImages, AnArrayIsItsWholeLittleEndianElements) {
    // The float 1 has the bit pattern 0x3F800000, stored with its lowest byte first.
    EXPECT_THAT(ConvertToBytes(std::array{1.0f}), ElementsAre(0, 0, 0x80, 0x3F));
    EXPECT_THAT(ConvertToArray<float>(ConvertToByteString(std::array{Engine::QuatFromXyzw(1, 2, 3, 4)})),
                ElementsAre(1, 2, 3, 4));
    // Thirteen bytes hold one whole Vec3 of twelve, and the odd byte at the end is dropped.
    EXPECT_THAT(ConvertToArray<Vec3>(ConvertToByteString(Counting(3)) + "x"), ElementsAre(Vec3(0, 1, 2)));
    EXPECT_THAT(ConvertToArray<Vec3>(std::string()), IsEmpty());
}

TEST(ByteImages, ACopyStaysInsideBothSides) {
    const Bytes buffer = ConvertToBytes(Counting(6));
    // Ranges count bytes, not elements: offset 4 and length 20 select floats 1 to 5 of the six.
    EXPECT_THAT(ConvertToArray<float>(buffer, {4, 20}), ElementsAre(1, 2, 3, 4, 5));
    // The buffer has 24 bytes, so 21 + 4 runs one past its end. With PTRDIFF_MAX the sum itself
    // would overflow, so a bounds check must not rely on adding the two.
    for (const ByteRange range : {ByteRange{4}, {-1, 4}, {0, -1}, {21, 4}, {PTRDIFF_MAX, 4}}) {
        EXPECT_THROW(ConvertToArray<float>(buffer, range), std::out_of_range) << range.Offset;
    }

    std::array<float, 2> pair{9, 9};
    // The range applies to the buffer here: bytes 20 to 23 hold 5 and land at the start of the
    // pair, whose second element stays 9.
    CopyFrom(pair, buffer, {20, 4});
    EXPECT_THAT(pair, ElementsAre(5, 9));
    Bytes target(4, 7);
    // Here the range applies to the target: two bytes go in from index 1, the source's 3 is left
    // out, and the last 7 survives.
    CopyTo(Bytes{1, 2, 3}, target, {1, 2});
    EXPECT_THAT(GetRange(target, 1, 3), ElementsAre(1, 2, 7));
}

TEST(RawValue, EachKindHasItsImageAndComesBack) {
    // A bool takes four bytes like an int, and 258 is 1 * 256 + 2. The matrix comes from the array
    // helper because that one keeps the storage order, so its image counts up from 0.
    const std::pair<Value, Bytes> cases[] = {
        {true, {1, 0, 0, 0}},
        {std::int32_t{-2}, {0xFE, 0xFF, 0xFF, 0xFF}},
        {std::int64_t{258}, {2, 1, 0, 0, 0, 0, 0, 0}},
        {2.0, {0, 0, 0, 0, 0, 0, 0, 0x40}},
        {std::string("é"), {0xC3, 0xA9}},
        {std::string(), {}},
        {Engine::Color{0, 1, 2, 3}, ConvertToBytes(Counting(4))},
        {ToMatrix4x4Array(Counting(16))[0], ConvertToBytes(Counting(16))},
        {std::vector{Vec3(0, 1, 2), Vec3(3, 4, 5)}, ConvertToBytes(Counting(6))},
        {std::vector<float>(), {}},
    };
    for (const auto& [value, image] : cases) {
        EXPECT_EQ(ConvertToBytes(value), image) << value.index();
        // The second argument supplies the type to decode into, so the original value serves as
        // its own pattern.
        EXPECT_TRUE(ConvertToType(image, value) == value) << value.index();
    }
    EXPECT_THAT(ConvertToBytes(Value()), IsEmpty());
}

TEST(RawValue, ShortImagesAreFilledWithZerosAndLongOnesCut) {
    // The two missing bytes count as zero: 1 + 1 * 256 = 257. Surplus bytes are ignored.
    EXPECT_EQ(std::get<std::int32_t>(ConvertToType(Bytes{1, 1}, -1)), 257);
    EXPECT_EQ(std::get<std::int32_t>(ConvertToType(Bytes{1, 0, 0, 0, 9, 9}, 0)), 1);
    EXPECT_TRUE(std::get<bool>(ConvertToType(Bytes{2}, false)));
    // Only the first byte decides a bool, and with no bytes the result is false whatever the
    // pattern holds.
    EXPECT_FALSE(std::get<bool>(ConvertToType(Bytes{0, 1}, true)));
    EXPECT_FALSE(std::get<bool>(ConvertToType(Bytes{}, true)));
}

TEST(RawValue, TextThatIsNotUtf8IsRepaired) {
    // 0xFF cannot occur in UTF-8 and the final 0xC3 lacks its second byte, so each becomes one
    // replacement character, while the complete pair between them decodes normally.
    EXPECT_EQ(std::get<std::string>(ConvertToType(Bytes{'a', 0xFF, 0xC3, 0xA9, 0xC3}, std::string())),
              "a\uFFFD\u00E9\uFFFD");
}

TEST(RawValue, EnumerationsOnlyDecodeAndObjectsDoNeither) {
    // The pattern carries the enumeration's description, from which the decoder learns the type.
    // The four bytes then give the number 2, which is Fast.
    const Engine::EnumValue mode{&Engine::EnumInfoOf<Mode>(), 0};
    EXPECT_THROW(ConvertToBytes(mode), std::invalid_argument);
    EXPECT_EQ(std::get<Engine::EnumValue>(ConvertToType(Bytes{2, 0, 0, 0}, mode)).Number, 2);

    const auto refuses = [](const char* text) { return ThrowsMessage<std::invalid_argument>(StrEq(text)); };
    EXPECT_THAT([] { ConvertToBytes(Engine::OpaqueValue()); }, refuses("Convert to bytes supports only value types."));
    EXPECT_THAT([] { ConvertToType(Bytes(24), Engine::Ref<Engine::Object>()); },
                refuses("Convert to struct supports only value types and arrays of value type."));
    // ConvertToStruct refuses the float array that ConvertToType accepts, and its message differs
    // accordingly.
    EXPECT_THAT([] { ConvertToStruct({}, std::vector<float>()); },
                refuses("Convert to struct supports only value types."));
}

TEST(FloatArrays, OneMatrixGoesByRowsAndAnArrayOfThemByColumns) {
    const Mat4 matrix = ToMatrix4x4(Counting(16));
    // Indexing is column first. Filled by rows, column 2 of row 1 holds 1 * 4 + 2 = 6, while the
    // array version fills by columns and holds 2 * 4 + 1 = 9 there.
    EXPECT_EQ(matrix[2][1], 6);
    EXPECT_THAT(ToArray(matrix), ElementsAreArray(Counting(16)));
    EXPECT_EQ(ToMatrix4x4Array(Counting(17)).at(0)[2][1], 9);
    for (const std::size_t count : {0, 15, 17}) {
        EXPECT_THAT([&] { ToMatrix4x4(Counting(count)); },
                    ThrowsMessage<std::exception>(StrEq("Array size must be 16")));
    }
    // The list has the right size, but from index 1 only 15 floats are left, which is a range
    // error and not the size error above.
    EXPECT_THROW(ToMatrix4x4(Counting(16), 1), std::out_of_range);
}

TEST(FloatArrays, VectorsAreReadInComponentOrderWithinBounds) {
    EXPECT_EQ(ToQuaternion(Counting(6), 1), Engine::QuatFromXyzw(1, 2, 3, 4));
    // Seven floats make two vectors and the seventh is dropped, whereas a single vector that would
    // run past the end throws.
    EXPECT_THAT(ToVector3Array(Counting(7)), ElementsAre(Vec3(0, 1, 2), Vec3(3, 4, 5)));
    EXPECT_THROW(ToVector3(Counting(4), 2), std::out_of_range);
    EXPECT_THROW(ToVector2(Counting(4), 5), std::out_of_range);
}

TEST(ProtocolValues, ComponentsKeepTheirNamesAndAnAbsentFieldIsRefused) {
    const Core::Quaternion rotation = ToCore(Engine::QuatFromXyzw(1, 2, 3, 4));
    EXPECT_EQ(rotation.w(), 4);
    EXPECT_EQ(ToStage(rotation), Engine::QuatFromXyzw(1, 2, 3, 4));
    EXPECT_EQ(ToStage(ToCore(Engine::Color{1, 2, 3, 4})), (Engine::Color{1, 2, 3, 4}));

    GRPC::Lumo::InstantiateRequest request;
    // Reading an unset message field yields its default instance, which looks like a zero vector.
    // The conversion must tell the two apart, and touching the field through mutable_position is
    // enough to make it count as present.
    EXPECT_THROW(ToStage(request.position()), Engine::NullReferenceError);
    request.mutable_position();
    EXPECT_EQ(ToStage(request.position()), Engine::kZero);
}

TEST(CameraMatrices, GiveTheFieldOfViewAndFlipThePicturesAxes) {
    GRPC::Velmo::VelmoCameraInfo info;
    EXPECT_THROW(GetVerticalFOV(info), std::invalid_argument);

    std::vector<float> intrinsic(16);
    // Read by rows, these are the second row's focal length and image centre: 2 * atan(240 / 500)
    // is about 51.28 degrees.
    intrinsic[5] = 500;
    intrinsic[6] = 240;
    info.set_intrisic(ConvertToByteString(intrinsic));
    info.set_extrensic(ConvertToByteString(Counting(16)));
    EXPECT_NEAR(GetVerticalFOV(info), 51.28, 0.01);
    // The first two rows change sign and the last two do not. The leading 0 becomes -0, which
    // still compares equal.
    EXPECT_THAT(ToArray(GetExtrensic(info)), ElementsAre(0, -1, -2, -3, -4, -5, -6, -7, 8, 9, 10, 11, 12, 13, 14, 15));
}

TEST(NamedColors, IgnoreCaseAndAreClearWhenUnknown) {
    EXPECT_EQ(Parse("DarkGrey"), (Engine::Color{0.663f, 0.663f, 0.663f, 1}));
    EXPECT_EQ(Parse("grey"), Engine::kClear);
}

TEST(Collections, ArgMinTakesTheFirstOfTheSmallest) {
    // Every comparison with NaN is false, so a leading NaN must not become the smallest by
    // default. Of the equal ones at 2 and 3 the earlier index wins, and NaN alone gives no result.
    const std::vector<double> values{NAN, 3, 1, 1};
    EXPECT_EQ(ArgMin(std::array{0, 1, 2, 3}, [&](int i) { return values[i]; }), 2);
    EXPECT_EQ(ArgMin(std::array{0}, [&](int i) { return values[i]; }), std::nullopt);
}

TEST(Collections, SmallHelpers) {
    std::vector values{1, 2, 3};
    EfficientReverse(values);
    EXPECT_THAT(ForEach(values, [](int value) { return value * 2; }), ElementsAre(6, 4, 2));
    int sum = 0;
    // The callback sees each value before the vector is emptied, hence the sum of 6.
    Clear(values, [&](int value) { sum += value; });
    EXPECT_EQ(sum, 6);
    EXPECT_THAT(values, IsEmpty());

    // The expected 393 contains a single multiplication, with the last 2 added. Neither the
    // leading 1 nor the empty optional shows in it.
    EXPECT_EQ(GetHashCode(1, std::optional<int>(), 2), 17 * 23 + 2);

    std::istringstream stream("abc");
    Bytes buffer(2);
    EXPECT_TRUE(ReadExact(stream, buffer, 2));
    // Only "c" is left, so a partial read reports false. Asking for more than the buffer holds is
    // a caller's error and throws.
    EXPECT_FALSE(ReadExact(stream, buffer, 2));
    EXPECT_THROW(ReadExact(stream, buffer, 3), std::invalid_argument);
}

}  // namespace
}  // namespace Kivra::Stage::SDK
