/*
 * Checks the path from raw bytes to a sorted timeline, one stage at a time: text blocks are
 * decoded to UTF-8 and cut at line ends, lines become keyframes or faults, and payloads are
 * scanned into entries. The last tests run the whole parser on several streams, including noise,
 * cancellation and streams that cannot be read. Malformed lines are expected to be reported and
 * skipped, while a failing stream ends the parse with an exception.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <random>
#include <sstream>

#include "characters/playback/timeline/keyframe_parser.h"
#include "characters/playback/timeline/keyframe_text.h"
#include "characters/playback/timeline/text_block_reader.h"
#include "support/engine/log_capture.h"

namespace Kivra::Stage::SDK::Playback {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;

KeyframeParser::Streams StreamsOf(std::initializer_list<std::string> texts) {
    KeyframeParser::Streams streams;
    for (const std::string& text : texts) streams.push_back(std::make_unique<std::istringstream>(text));
    return streams;
}

/// Several blocks of lines, in descending time.
std::string LongText(int lineCount) {
    std::string text;
    // The index is padded to 1700 characters, which makes 4000 lines several megabytes and forces
    // many reads. Descending times make sure that the parser has to sort.
    for (int i = lineCount; i > 0; --i) text += fmt::format("0\t{}\tname\tip\t{:1700}\r\n", i, i);
    return text;
}

template <class Unit>
std::string BytesOf(std::basic_string_view<Unit> text, bool isBigEndian) {
    std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(Unit));
    // The bytes start in the order of the machine, taken to be little-endian, and are reversed
    // unit by unit for the other order.
    for (auto unit = bytes.begin(); isBigEndian && unit != bytes.end(); unit += sizeof(Unit)) {
        std::reverse(unit, unit + sizeof(Unit));
    }
    return bytes;
}

TEST(KeyframeLines, SplitAtEveryKindOfLineEndAndNameTheMalformedOnes) {
    const ParsedLines parsed = ParseLines(
        " 10.5 \t1e-1\tcam\t10.0.0.1\t{}\tsixth\r\n"
        " \t \n"
        "1 2 a b {}\r"
        "1\t2\t\t\t\r"
        "nan\t1\ta\tb\tc\n1\tinf\ta\tb\tc\n1\t1e999\ta\tb\tc\n1,5\t1\ta\tb\tc\n1\t2\ta\tb\n"
        "3\t-4\ta\tb\tno end");
    std::vector<std::string> lines;
    lines.reserve(parsed.Keyframes.size());
    for (const KeyframeCache& keyframe : parsed.Keyframes) lines.push_back(keyframe.ToString());
    EXPECT_THAT(lines, ElementsAre("10.5\t0.1\tcam\t10.0.0.1\t{}", "1\t2\t\t\t", "3\t-4\ta\tb\tno end"));
    std::vector<std::int64_t> faults;
    faults.reserve(parsed.Faults.size());
    for (const auto& fault : parsed.Faults) faults.push_back(fault.Line);
    EXPECT_THAT(faults, ElementsAre(3, 5, 6, 7, 8, 9));
}

TEST(TextBlocks, AreWholeUtf8LinesWhateverTheEncodingAndWhereverAReadEnds) {
    const std::string expected = "a\u00e9\r\n\u20ac\U0001F600\rlast";
    const std::u16string_view utf16 = u"\uFEFFa\u00e9\r\n\u20ac\U0001F600\rlast";
    const std::u32string_view utf32 = U"\uFEFFa\u00e9\r\n\u20ac\U0001F600\rlast";
    // The last two rows hold broken text. The first has a high surrogate, "x", a low surrogate and
    // an odd byte, so three replacement characters; the second has a UTF-32 value beyond Unicode.
    // The s suffix keeps their zero bytes, which would otherwise end the string.
    const std::pair<std::string, std::string> cases[] = {
        {expected, expected},
        {"\xEF\xBB\xBF" + expected, expected},
        {BytesOf(utf16, false), expected},
        {BytesOf(utf16, true), expected},
        {BytesOf(utf32, false), expected},
        {BytesOf(utf32, true), expected},
        {"\xFE\xFF\xD8\0\0x\xDC\0\0"s, "\uFFFDx\uFFFD\uFFFD"},
        {"\0\0\xFE\xFF\xFF\0\0\0"s, "\uFFFD"},
    };
    for (const auto& [bytes, text] : cases) {
        // The sizes move the end of a read through characters, surrogate pairs and the gap between
        // CR and LF.
        for (std::size_t readSize = 4; readSize < 20; ++readSize) {
            std::istringstream stream(bytes);
            TextBlockReader reader(stream, readSize);
            std::string all;
            std::int64_t lineCount = 0;
            for (std::string block; !(block = reader.Next()).empty(); all += block) {
                lineCount += ParseLines(block).LineCount;
            }
            EXPECT_EQ(all, text) << readSize;
            // Counting block by block must give the same total, so a CR LF pair may not be split
            // between two blocks, where it would count as two line ends.
            EXPECT_EQ(lineCount, ParseLines(text).LineCount) << readSize;
        }
    }
}

TEST(Payloads, YieldTheirEntriesInOrder) {
    const Payload persons = ParseJson(
        R"({"x": [{"skeleton_id": "a", "positions": [1, -2.5 ,1e-60]}, {"positions": [4], "skeleton_id": "object"}]})");
    ASSERT_EQ(persons.Skeletons.size(), 2u);
    // A number too small for a float becomes 0 and is no error, whereas one too large is refused.
    EXPECT_THAT(persons.Skeletons[0].Positions, ElementsAre(1, -2.5, 0));
    EXPECT_EQ(persons.Skeletons[1].Id, "object");
    EXPECT_TRUE(persons.Objects.empty());

    const Payload things =
        ParseJson(R"({"objects": [{"id": "3", "type": "Box", "position": [1,2,3], "rotation": [4,5,6,7]}]})");
    ASSERT_EQ(things.Objects.size(), 1u);
    EXPECT_EQ(things.Objects[0].Id + things.Objects[0].Type, "3Box");
    EXPECT_EQ(things.Objects[0].Pose.Position, Engine::Vec3(1, 2, 3));
    EXPECT_EQ(things.Objects[0].Pose.Rotation, Engine::QuatFromXyzw(4, 5, 6, 7));

    // Empty text, an unknown kind of entry and an entry outside a list yield nothing and do not
    // throw.
    for (const char* json : {"", R"({"other": [{"id": "1"}]})", R"({"skeleton_id": "a", "positions": [1]})"}) {
        const Payload nothing = ParseJson(json);
        EXPECT_TRUE(nothing.Skeletons.empty() && nothing.Objects.empty()) << json;
    }
}

TEST(Payloads, ThatDoNotScanSayWhy) {
    // The first row has no space after the colon of its id, and the scanner then does not find the
    // key. The last opens 2000 braces before its entry, which must end in an error and not in
    // endless or deep scanning.
    const std::pair<std::string, const char*> cases[] = {
        {R"({[{"skeleton_id":"a", "positions": [1]}]})", "no \"skeleton_id\""},
        {R"({[{"skeleton_id": "a", "positions": [1, 2)", "cut short"},
        {R"({[{"skeleton_id": "a", "positions": [1,,2]}]})", "element 1"},
        {R"({[{"skeleton_id": "a", "positions": [1e39]}]})", "element 0"},
        {R"({"object": {"id": "3", "type": "B", "position": [1,2,3], "rotation": [1,2,3]}})", "fewer than 4"},
        {std::string(2000, '{') + R"("skeleton_id": "a", "positions": [1])", "entries"},
    };
    for (const auto& row : cases) {
        EXPECT_THAT([&] { ParseJson(row.first); }, testing::ThrowsMessage<KeyframeFormatError>(HasSubstr(row.second)));
    }
}

TEST(Parser, MergesStreamsByTimeAndLosesOnlyTheMalformedLines) {
    Testing::LogCapture log;
    std::string noise(100'000, 0);
    // The generator has its default seed, so the noise is the same in every run.
    std::ranges::generate(noise, [random = std::mt19937()]() mutable { return static_cast<char>(random()); });
    std::vector<float> progress;
    auto streams = StreamsOf({LongText(4000) + "bad\n", "", noise + "\n0\t2.5\ta\tb\tbetween"});
    // Must be called before the streams are moved away, and has to leave them readable from their
    // beginning.
    const std::int64_t length = KeyframeParser::LengthOf(streams);

    const Timeline timeline =
        KeyframeParser::ParseAsync(std::move(streams), length, {}, [&](float p) { progress.push_back(p); }).Take();

    ASSERT_EQ(timeline.size(), 4001u);
    EXPECT_TRUE(std::ranges::is_sorted(timeline, {}, &KeyframeCache::delta_time));
    // Times 1 and 2 come first, so the line at 2.5 from the third stream takes index 2.
    EXPECT_EQ(timeline[2].json, "between");
    EXPECT_THAT(log.Failures().front(), HasSubstr("Failed in lineConsumer. Error: Line 4001 of stream 1"));
    EXPECT_THAT(log.Failures().back(), HasSubstr("more malformed lines"));
    // A hundred malformed lines are reported singly, and one closing message covers the rest.
    EXPECT_EQ(log.Failures().size(), 101u);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_NEAR(progress.back(), 1, 0.05);
}

TEST(Parser, EndsWhenCancelledOrDroppedOrAStreamFails) {
    Testing::LogCapture log;
    const std::string text = LongText(4000);
    std::stop_source source;
    // The stop is requested from inside the progress callback, while most of the text is still
    // unread.
    KeyframeParser::ParseAsync cancelled(StreamsOf({text}), 0, source.get_token(),
                                         [&](float) { source.request_stop(); });
    EXPECT_THROW(cancelled.Take(), KeyframeParser::Cancelled);
    { const KeyframeParser::ParseAsync dropped(StreamsOf({text}), 0); }

    // The first path cannot be opened. The second is a directory, which may open but fails on
    // reading. LengthOf must not throw for either, since it is called outside the expectation.
    for (const char* path : {"/no/such/file", "/"}) {
        KeyframeParser::Streams streams;
        streams.push_back(std::make_unique<std::ifstream>(path));
        const std::int64_t length = KeyframeParser::LengthOf(streams);
        EXPECT_THROW(KeyframeParser::Parse(std::move(streams), length), std::runtime_error) << path;
    }
}

}  // namespace
}  // namespace Kivra::Stage::SDK::Playback
