/*
 * Checks which character blueprint a person's model is copied from and what changes that choice.
 * CharacterFor shows one frame and reads the tag of the model that results. The choice can come
 * from the frame, from an override kept for one id, or from the consumer's default, which is set
 * by name, stepped, or advanced by touching a trigger. The expected values depend on the order in
 * which the fixture lists its blueprints.
 */
#include <gmock/gmock.h>

#include "characters/consumer/change_character_trigger.h"
#include "engine/physics/collider.h"
#include "support/persons/consumer_test.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using Testing::FrameOf;
using Testing::Standing;

/// Four blueprints, whose copies can be told apart by their tags.
class CharacterChoiceTest : public Testing::ConsumerTest {
protected:
    CharacterChoiceTest() {
        const char* names[] = {"Plain", "RiggedSoldier", "Soldier", "Robot Rigged"};
        Consumer.CharacterBlueprints.resize(std::size(names));
        for (std::size_t i = 0; i < std::size(names); ++i) {
            Consumer.CharacterBlueprints[i]->GetNode().SetName(names[i]);
            Consumer.CharacterBlueprints[i]->GetNode().SetTag(names[i]);
        }
    }

    std::string CharacterFor(const std::string& id, const std::string& blueprint = {}) {
        return Show(FrameOf(Standing(), id, blueprint)).Model()->Tag();
    }
};

TEST_F(CharacterChoiceTest, TheFrameNamesTheBlueprint) {
    // The results fit a match that ignores case and drops "Rigged" from the blueprint's name only.
    // "SOLDIER" finds the earlier of two soldiers, "robot" lacks the space left in "Robot ", and a
    // name without a match gives the default.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Plain"},      {"SOLDIER", "RiggedSoldier"}, {"RiggedSoldier", "Plain"},
        {"robot", "Plain"}, {"robot ", "Robot Rigged"},   {"nobody", "Plain"}};
    for (const auto& [wanted, expected] : cases) EXPECT_EQ(CharacterFor("p1", wanted), expected) << wanted;
    EXPECT_EQ(ModelCount(), 1u);

    Consumer.UseTitleAsBlueprint = true;
    EXPECT_EQ(CharacterFor("Soldier", "robot "), "RiggedSoldier");
}

TEST_F(CharacterChoiceTest, AnotherNameRemovesThePersonUntilItIsBornAgain) {
    CharacterFor("p1");
    Consumer.MinSkeletonUpdateBeforeBirth = 2;
    // Two frames are needed for a birth, so this one ends the old p1 but cannot yet begin the new
    // one.
    Consumer.OnSkeleton(FrameOf(Standing(), "p1", "soldier"));
    EXPECT_THAT(Ids(), testing::IsEmpty());
    EXPECT_EQ(CharacterFor("p1", "soldier"), "RiggedSoldier");
}

TEST_F(CharacterChoiceTest, AnOverrideBeatsTheFrameEvenWhenItNamesNothing) {
    Consumer.OverrideCharacter(Show(FrameOf(Standing(), "p1", "soldier")), "ROBOT ");
    EXPECT_EQ(CharacterFor("p1", "soldier"), "Robot Rigged");
    EXPECT_EQ(CharacterFor("p2", "soldier"), "RiggedSoldier");
    Consumer.OverrideCharacter("p1", "nobody");
    EXPECT_EQ(CharacterFor("p1", "soldier"), "Plain");
}

TEST_F(CharacterChoiceTest, TheDefaultCharacterIsSetByExactNameOrStepped) {
    CharacterFor("p1");
    EXPECT_FALSE(Consumer.SetCharacter("soldier"));
    EXPECT_FALSE(Consumer.SetActiveCharacter("soldier"));
    EXPECT_THAT(Ids(), testing::ElementsAre("p1"));

    EXPECT_TRUE(Consumer.SetCharacter("Soldier"));
    EXPECT_EQ(CharacterFor("p1"), "Soldier");
    EXPECT_EQ(Log.Count("SkeletonConsumer set character to Soldier"), 1);
    // Steps wrap around the four entries in both directions. From index 2, +2 gives 4, which is 0;
    // -1 then gives 3; -14 gives -11, which is 1.
    for (const auto& [step, expected] : {std::pair(2, "Plain"), {-1, "Robot Rigged"}, {-14, "RiggedSoldier"}}) {
        Consumer.NextCharacter(step);
        EXPECT_EQ(CharacterFor("p1"), expected);
    }
}

TEST_F(CharacterChoiceTest, TheTriggerStepsOnButNotTwiceInARow) {
    Node& button = Scene.CreateNode("Button");
    button.AddComponent<BoxCollider>();
    button.AddComponent<ChangeCharacterTrigger>().Reset();
    Node& hand = Scene.CreateNode("Hand", {5, 0, 0});
    hand.AddComponent<SphereCollider>();
    const auto touchAfter = [&](double seconds) {
        Scene.Step(seconds);
        hand.SetPosition(kZero);
        Scene.Step(kFixedStep);
        hand.SetPosition({5, 0, 0});
        return Consumer.DefaultCharacter()->GetNode().Name();
    };
    EXPECT_EQ(touchAfter(0.2), "Plain");
    EXPECT_EQ(touchAfter(0.4), "RiggedSoldier");
    EXPECT_EQ(touchAfter(0.3), "RiggedSoldier");
    // A refused touch does not restart the wait: this one comes about 0.3 s after a refusal but
    // 0.6 s after the accepted change.
    EXPECT_EQ(touchAfter(0.3), "Soldier");
}

}  // namespace
}  // namespace Kivra::Stage::SDK
