/*
 * Drives the in-game log console the way a user and the logger do: messages go in through Log,
 * buttons are clicked through a simulated desk, and the shown text is split back into entries for
 * comparison. New messages reach the text after a short refresh delay, so most cases step the
 * scene before reading, while clicks take effect without a step. Later cases add background
 * threads that write while the main thread steps the scene and reads.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "demo/console/debug_log_display.h"
#include "demo/console/fake_log_generator.h"
#include "engine/ui/builders.h"
#include "support/engine/within.h"
#include "support/ui/desk.h"

namespace Kivra::Tavro::Editing {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

class Console : public testing::Test {
protected:
    Console() {
        Node& rows = Ui::AddRows(Ui::AddScreenCanvas(scene.CreateNode("Root"), "Screen").GetNode(), "Rows").GetNode();
        const auto button = [&]() -> Touch::CapturePointerClick& {
            return Ui::AddImage(rows, "Button", Ui::kRow, kWhite).GetNode().AddComponent<Touch::CapturePointerClick>();
        };
        // The callback hands over the buttons and the output while the component is being added,
        // so they are in place before it first needs them.
        console = rows.AddComponent<DebugLogDisplay>([&](DebugLogDisplay& added) {
            added.Info = button();
            added.Warning = button();
            added.Error = button();
            added.ClearButton = button();
            added.Output = Ui::AddParagraph(rows, "Output", "");
        });
    }

    /// The entries in view, from the top.
    std::vector<std::string> Entries() const {
        // Must equal the console's own separator exactly, since the text is split on it. Each
        // entry is expected to end with one; anything after the last separator is ignored.
        const std::string separator = "\n" + std::string(57, '-') + "\n";
        const std::string& text = console->Output->Text;
        std::vector<std::string> entries;
        for (std::size_t from = 0, to; (to = text.find(separator, from)) != text.npos; from = to + separator.size()) {
            entries.push_back(text.substr(from, to - from));
        }
        return entries;
    }

    std::vector<std::string> EntriesAfterTheDelay() {
        // A little more than the refresh delay, so that one step is enough to bring waiting
        // messages into the text.
        scene.Step(0.11);
        return Entries();
    }

    Scene scene;
    Testing::Desk desk{scene};
    Ref<DebugLogDisplay> console;
};

TEST_F(Console, ShowsTheNewestFirstAndFiltersAtOnce) {
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    // No button governs this type, and the message is absent from the entries expected below.
    // Warnings and errors show where they were logged; plain information does not.
    Log::Write(LogType::Exception, "under no filter");
    const std::string stamp = "[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{5}: ";
    EXPECT_THAT(EntriesAfterTheDelay(),
                ElementsAre(MatchesRegex("<color=red>" + stamp + "three\nat console_test.cpp:[0-9]+</color>"),
                            MatchesRegex("<color=orange>" + stamp + "two\nat .*</color>"),
                            MatchesRegex("<color=white>" + stamp + "one</color>")));

    // Both filters start switched on, so a click hides that type, and the second click on Error
    // brings the stored message back. The tint follows the state: red when off, green when on.
    desk.Click(console->Error->GetNode());
    desk.Click(console->Info->GetNode());
    EXPECT_THAT(Entries(), ElementsAre(HasSubstr("two")));
    EXPECT_EQ(console->Error->GetNode().GetComponent<UiImage>()->Tint, kRed);
    EXPECT_EQ(console->Warning->GetNode().GetComponent<UiImage>()->Tint, kGreen);
    desk.Click(console->Error->GetNode());
    EXPECT_THAT(Entries(), ElementsAre(HasSubstr("three"), HasSubstr("two")));
    desk.Click(console->ClearButton->GetNode());
    EXPECT_EQ(console->Output->Text, "");
}

TEST_F(Console, TrimsToTheNewestAndNoticesItAlthoughTheCountIsTheSame) {
    desk.Click(console->Info->GetNode());
    for (int i = 0; i < 20; ++i) Log::Warning("old");
    EXPECT_EQ(EntriesAfterTheDelay().size(), 20u);
    // 1001 messages have been logged after the next line, and the newest 20 survive: 19 fillers
    // and the last warning. The console held 20 before as well, so comparing counts alone would
    // miss the change. With Info hidden one entry shows, and with it visible all 20 do.
    for (int i = 0; i < 980; ++i) Log::Info("filler");
    Log::Warning("the 1001st");
    EXPECT_THAT(EntriesAfterTheDelay(), ElementsAre(HasSubstr("the 1001st")));
    desk.Click(console->Info->GetNode());
    EXPECT_EQ(Entries().size(), 20u);
}

TEST_F(Console, BuildsNoTextWhileHiddenOrUnchanged) {
    console->GetNode().SetActive(false);
    // Messages are still collected while the console is inactive; just the text is not built until
    // it is active again.
    Log::Info("meanwhile");
    EXPECT_THAT(EntriesAfterTheDelay(), testing::IsEmpty());
    console->GetNode().SetActive(true);
    EXPECT_THAT(EntriesAfterTheDelay(), ElementsAre(HasSubstr("meanwhile")));
    // Serves as a marker: a rebuild without new messages would overwrite it.
    console->Output->Text = "untouched";
    scene.Step(1);
    EXPECT_EQ(console->Output->Text, "untouched");
}

TEST_F(Console, CutsAHugeLineBetweenCharactersAndSurvivesSenselessLimits) {
    std::string huge;
    // The euro sign takes three bytes in UTF-8, so a cut at an arbitrary byte could split one. The
    // entry must end in a whole sign followed by the dots.
    for (int i = 0; i < 100'000; ++i) huge += "€";
    console->HandleIncomingMessage(huge, huge, LogType::Error);
    EXPECT_THAT(EntriesAfterTheDelay(), ElementsAre(testing::EndsWith("€...</color>")));
    // Message and origin are both huge and are cut separately, hence twice the limit, plus some
    // room for the stamp, the colour tags and the separator.
    EXPECT_LT(console->Output->Text.size(), 2 * DebugLogDisplay::kMaxPartBytes + 200);

    for (const int capacity : {2, -1}) {
        console->MaxCachedMessageCount = capacity;
        console->RefreshLogText();
        for (int i = 0; i < 5; ++i) Log::Info("line");
        // A negative capacity counts as zero: five lines leave two entries for 2 and none for -1.
        EXPECT_EQ(std::ssize(EntriesAfterTheDelay()), std::max(capacity, 0));
    }
}

TEST_F(Console, TakesWholeLinesFromTwoThreadsUntilItIsDestroyed) {
    // Fifty equal letters to an entry: a line mixed from both threads, or cut short, would not
    // match.
    const auto whole = MatchesRegex("<color=white>[^<]*: (a{50}|b{50})</color>");
    const Subscription quiet = Log::Listen([](const LogLine&) {});
    const auto write = [](const std::stop_token& stop, char letter) {
        while (!stop.stop_requested()) {
            Log::Info(std::string(50, letter));
            std::this_thread::yield();
        }
    };
    // The destructors request a stop and join, also when an assertion leaves the test early. Until
    // then both threads keep writing.
    const std::jthread a(write, 'a'), b(write, 'b');
    // The text is cleared before each wait, so every match is a line still in the console after
    // the clear and not a leftover on display. Waiting for both letters twice shows that neither
    // thread has gone quiet.
    for (const char* awaited : {"aaa", "bbb", "aaa", "bbb"}) {
        desk.Click(console->ClearButton->GetNode());
        const auto giveUp = std::chrono::steady_clock::now() + Testing::kPatience;
        while (console->Output->Text.find(awaited) == std::string::npos) {
            ASSERT_THAT(EntriesAfterTheDelay(), testing::Each(whole));
            ASSERT_TRUE(std::chrono::steady_clock::now() < giveUp)
                << "No line of " << awaited << " reached the console.";
        }
    }
    // Destroyed while both writers are still logging, so a message may arrive during or after the
    // removal.
    console->DestroyImmediate();
    scene.Step();
}

TEST_F(Console, ShowsWhatTheGeneratorWritesFromBothItsThreads) {
    scene.CreateNode("Noise").AddComponent<FakeLogGenerator>();
    for (int i = 0; i < 4; ++i) scene.Step(0.25);
    EXPECT_THAT(EntriesAfterTheDelay(), testing::Contains(MatchesRegex(".*FakeLogGenerator::[-0-9a-f]{36} .Noise..*")));
    // The generator's own thread keeps no pace with scene steps, so this polls against the clock
    // and refreshes the text by hand.
    EXPECT_TRUE(Testing::Within([&] {
        console->RefreshLogText();
        return console->Output->Text.find("THREAD_ID=") != std::string::npos;
    })) << "No line of the generator's own thread reached the console.";
}

}  // namespace
}  // namespace Kivra::Tavro::Editing
