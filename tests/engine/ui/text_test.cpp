/*
 * Checks the steps that turn bytes into drawable text, without drawing anything: decoding UTF-8,
 * breaking lines and reading colour tags, and finding places for glyphs in the atlas. Malformed or
 * oversized input must give a defined result, and unchanged input must not cause work again, which
 * the tests read from revision and version numbers.
 */
#include <gmock/gmock.h>

#include <random>

#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/utf8.h"

namespace Kivra::Engine {
namespace {

using testing::ElementsAre;

/// What each line shows, for an ASCII text.
std::vector<std::string> LinesOf(std::string_view text, const LayoutOptions& options) {
    TextLayout layout;
    layout.Update(text, options);
    std::vector<std::string> lines;
    for (const TextLine& line : layout.Lines()) {
        lines.emplace_back();
        // A glyph's offset is the byte at which its character starts, so picking one byte is right
        // only for ASCII.
        for (const PlacedGlyph& glyph : layout.Glyphs(line)) lines.back() += text[glyph.Offset];
    }
    return lines;
}

TEST(Utf8, EveryMalformedByteIsOneReplacementAndTheCaretStepsAlikeBothWays) {
    // After the valid text come a stray continuation byte, a sequence cut short by the end or by a
    // letter, an overlong form, a surrogate and a code beyond U+10FFFF. Each bad byte counts
    // alone: the cut "\xE2\x82" gives two replacements.
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"\x80z", U"\uFFFDz"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},
        {"\xE2z\xC3\xA9", U"\uFFFDz\u00E9"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80\xFF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& [bytes, expected] : cases) {
        std::u32string decoded;
        for (std::size_t offset = 0; offset < bytes.size(); offset = NextCharacter(bytes, offset)) {
            decoded += DecodeUtf8(bytes.substr(offset)).Code;
            EXPECT_EQ(PreviousCharacter(bytes, NextCharacter(bytes, offset)), offset);
        }
        EXPECT_EQ(decoded, expected);
    }
}

TEST(TextLayout, BreaksAtBlanksThenWithinWords) {
    // Every digit is 0.64 em wide, so four fit.
    const LayoutOptions narrow{.WrapWidth = 2.6f};
    // Four digits take 4 * 0.64 = 2.56 of the 2.6. A blank stays at the end of the line it breaks.
    EXPECT_THAT(LinesOf("1 22 333 4444", narrow), ElementsAre("1 22 ", "333 ", "4444"));
    EXPECT_THAT(LinesOf("1 234567890", narrow), ElementsAre("1 ", "2345", "6789", "0"));
    EXPECT_THAT(LinesOf("1\r\n\n2", narrow), ElementsAre("1", "", "2"));
    // Even with no room at all a line takes one character, so the layout always moves forward.
    EXPECT_THAT(LinesOf("12", {.WrapWidth = -1}), ElementsAre("1", "2"));
    EXPECT_THAT(LinesOf("1 22 333 4444", {}), ElementsAre("1 22 333 4444"));
}

TEST(TextLayout, ColourTagsNestAndWhatIsNoTagIsShown) {
    TextLayout layout;
    // One closing tag too many is swallowed, and "e" is back to having no colour.
    layout.Update("a<color=red>b<color=#0000ff>c</color>d</color></color>e", {.HasColorTags = true});
    std::vector<std::optional<Color>> colors;
    for (const PlacedGlyph& glyph : layout.Glyphs(layout.Lines()[0])) colors.push_back(glyph.TagColor);
    EXPECT_THAT(colors, ElementsAre(std::nullopt, kRed, kBlue, kRed, std::nullopt));

    for (const std::string text :
         {"<color=mauve>x", "<color=#12345>x", "<color=#-12345>", "<color=red", "a < b", "<"}) {
        EXPECT_THAT(LinesOf(text, {.HasColorTags = true}), ElementsAre(text));
    }
    EXPECT_THAT(LinesOf("<color=red>x", {}), ElementsAre("<color=red>x"));
}

TEST(TextLayout, RunsAgainOnlyAfterAChangeAndIsBoundedForAnyBytes) {
    std::string noise(1 << 20, 0);
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::ranges::generate(noise, [random = std::minstd_rand(7)]() mutable { return static_cast<char>(random()); });
    const LayoutOptions options{.WrapWidth = 20, .HasColorTags = true};
    TextLayout layout;
    layout.Update(noise, options);
    // A copy at another address shows that the contents are compared, not the pointer.
    layout.Update(std::string(noise), options);
    EXPECT_EQ(layout.Revision(), 1u);
    EXPECT_LE(layout.Lines().back().FirstGlyph, TextLayout::kMaxBytes);
    for (const TextLine& line : layout.Lines()) ASSERT_LE(line.Width, 20);

    layout.Update(noise, {});
    layout.Update("", {});
    EXPECT_EQ(layout.Revision(), 3u);
    EXPECT_TRUE(layout.Lines().empty());
}

TEST(GlyphAtlas, KeepsWhatAFrameUsesAndMakesRoomInTheNext) {
    GlyphAtlas atlas;
    const GlyphIndex letter = Font::Get(FontWeight::Regular).GlyphOf('A');
    const Rect place = atlas.Find(FontWeight::Regular, letter).Uv;
    constexpr GlyphIndex kOneTooMany = 500;
    for (GlyphIndex glyph = 0; glyph < kOneTooMany; ++glyph) atlas.Find(FontWeight::Bold, glyph);
    // The atlas is full and its glyphs are all in use by this frame, so the newcomer gets the
    // disc's place instead of driving one out.
    EXPECT_EQ(atlas.Find(FontWeight::Bold, kOneTooMany).Uv, atlas.Disc().Uv);

    atlas.BeginFrame();
    const auto version = atlas.Picture()->Version();
    // Looking the letter up marks it as used in the new frame. This must come before the newcomer,
    // which may only take room from glyphs this frame has not used.
    EXPECT_EQ(atlas.Find(FontWeight::Regular, letter).Uv, place);
    EXPECT_EQ(atlas.Picture()->Version(), version);
    const Rect newcomer = atlas.Find(FontWeight::Bold, kOneTooMany).Uv;
    EXPECT_NE(newcomer, atlas.Disc().Uv);
    EXPECT_TRUE(newcomer.Intersection(place).IsEmpty());
}

}  // namespace
}  // namespace Kivra::Engine
