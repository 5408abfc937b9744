/*
 * Checks the conversions between values and text, the reading of enumerator names, and the random
 * helpers. Numbers are expected in one fixed form, and parsing gives an empty result instead of a
 * partial value.
 */
#include "engine/core/text.h"

#include <gmock/gmock.h>

#include <cmath>
#include <set>

#include "engine/core/enum_info.h"
#include "engine/core/random.h"

namespace Kivra::Engine {
namespace {

// Has a negative value, a gap at 1 and a digit in a name, the cases that a lookup by position or a
// careless reader of names would get wrong.
enum class Mode { Unknown = -1, Off = 0, Mode2 = 2 };

TEST(Text, NumbersAreWrittenWithSevenDigits) {
    const std::pair<float, const char*> cases[] = {{0.1f, "0.1"},    {15.0f, "15"},       {1.2345678f, "1.234568"},
                                                   {1e-5f, "1E-05"}, {0.0001f, "0.0001"}, {1e7f, "1E+07"},
                                                   {-0.0f, "0"},     {NAN, "NaN"},        {-INFINITY, "-Infinity"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ToText(value), text);
}

TEST(Text, OnlyAWholeValueThatFitsIsRead) {
    EXPECT_EQ(ParseFloat(" +1.5e1\t"), 15.0f);
    EXPECT_EQ(ParseInt("-7 "), -7);
    EXPECT_EQ(ParseBool(" tRUE "), true);
    // A comma is no decimal point, and 1e39 lies beyond the largest float, about 3.4e38.
    for (const char* text : {"", " ", "1,5", "1.5x", "+-1", "nan", "inf", "1e39"})
        EXPECT_FALSE(ParseFloat(text)) << text;
    // 2147483648 is one more than the largest 32-bit int.
    for (const char* text : {"1.0", "2147483648", "0x10"}) EXPECT_FALSE(ParseInt(text)) << text;
    EXPECT_FALSE(ParseBool("yes"));
}

TEST(EnumInfo, ReadsTheNamesFromTheDeclaration) {
    const EnumInfo& info = EnumInfoOf<Mode>();
    EXPECT_EQ(info.Name, "Mode");
    EXPECT_EQ(info.Entries.size(), 3u);
    EXPECT_EQ(info.ValueOf("Unknown"), -1);
    EXPECT_EQ(EnumName(Mode::Mode2), "Mode2");
    // A value without an enumerator is written as its number.
    EXPECT_EQ(EnumName(static_cast<Mode>(1)), "1");
}

TEST(Random, KeepsToItsBounds) {
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) drawn.insert(Random::Below(3, 5));
    // The lower bound is included and the upper one is not; 200 draws make it practically certain
    // that both values turn up.
    EXPECT_THAT(drawn, testing::ElementsAre(3, 4));
    EXPECT_EQ(Random::Below(2, 2), 2);
    EXPECT_THAT(Random::Guid(), testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
}

}  // namespace
}  // namespace Kivra::Engine
