/*
 * Tests two helpers of the application's start: setting component fields from text of the form
 * Type.Field=value, and a log that writes to a file descriptor and folds repeated lines. The first
 * is tried on Lamp, a small component whose described fields cover a number, a string and a
 * vector. The second writes into a pipe, from which the test reads the result after the log has
 * been destroyed.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include "app/launch/options.h"
#include "app/launch/scene_values.h"
#include "app/launch/terminal_log.h"
#include "engine/reflection/members.h"

namespace Kivra::App {
namespace {

using namespace Engine;

class Lamp : public Component {
public:
    // The names given here are what the text before the equals sign is matched against; the C++
    // member names play no part.
    static void Describe(Members& members) {
        members.Field("Level", &Lamp::Level);
        members.Field("Label", &Lamp::Label, Access::Local);
        members.Field("Place", &Lamp::Place);
    }

    float Level = 0;
    std::string Label;
    Vec3 Place = kZero;
};

TEST(SceneValues, ReachTheSceneAndItsBlueprints) {
    Scene scene;
    const Lamp& placed = scene.CreateNode("Placed").AddComponent<Lamp>();
    const Lamp& stored = scene.CreateBlueprint("Stored").AddComponent<Lamp>();
    SetSceneValue(scene, "Lamp.Level=0.5");
    // The value has a dot and an equals sign of its own, so only the first of each may act as a
    // separator: the type is Lamp, the field is Label and the rest is "a.b=c".
    SetSceneValue(scene, "Lamp.Label=a.b=c");
    EXPECT_EQ(placed.Level, 0.5f);
    EXPECT_EQ(stored.Label, "a.b=c");
}

TEST(SceneValues, AMistakeIsNamed) {
    Scene scene;
    scene.CreateNode("Placed").AddComponent<Lamp>();
    // Pairs a wrong text with the part that the error message must quote: a missing field or
    // value, an unknown type, an unknown field, a word in place of a number, and a single number
    // for a vector.
    const std::pair<const char*, const char*> cases[] = {{"Lamp=1.5", "'Lamp=1.5'"}, {"Lamp.Level", "'Lamp.Level'"},
                                                         {"Lump.Level=1", "'Lump'"}, {"Lamp.Lever=1", "'Lever'"},
                                                         {"Lamp.Level=up", "'up'"},  {"Lamp.Place=1", "Lamp.Place"}};
    for (const auto& mistake : cases) {
        EXPECT_THAT([&] { SetSceneValue(scene, mistake.first); },
                    testing::ThrowsMessage<UsageError>(testing::HasSubstr(mistake.second)));
    }
}

TEST(TerminalLog, FoldsRepeatedLinesIntoCountsAlsoWhenTheyAlternate) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    {
        const TerminalLog terminal(pipeEnds[1]);
        // The log still has to write after this close, so it must work on its own duplicate of the
        // descriptor. With this copy closed, the log's duplicate is the last write end.
        close(pipeEnds[1]);
        for (int frame = 0; frame < 3; ++frame) {
            Log::Info("Tick");
            Log::Warning("Tock");
        }
        Log::Error("Tick");
    }
    std::string text(4096, '\0');
    text.resize(read(pipeEnds[0], text.data(), text.size()));
    close(pipeEnds[0]);

    // Three frames log each line three times: the first is printed at once and the other two are
    // counted, hence "2 more". The counts follow the error line, and the error "Tick" stands apart
    // from the informational "Tick" because the level is part of what is compared.
    EXPECT_THAT(text, testing::MatchesRegex(R"([0-9:.]+ \[Info\] Tick
[0-9:.]+ \[Warning\] Tock
[0-9:.]+ \[Error\] Tick
[0-9:.]+ \[Info\] Tick \(and 2 more\)
[0-9:.]+ \[Warning\] Tock \(and 2 more\)
)"));
}

}  // namespace
}  // namespace Kivra::App
