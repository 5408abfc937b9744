/*
 * Checks a character built from a mannequin blueprint: validation, posing from joints, the list of
 * its bones, and button queries. Tests change the blueprint first and then instantiate a copy, so
 * a defect reaches the copy as it would with a faulty model. The log is compared in full in most
 * cases, which also proves that nothing else was reported.
 */
#include "characters/rig/kivra_character.h"

#include <gmock/gmock.h>

#include "app/characters/mannequin.h"
#include "characters/rig/character_validation.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene.h"
#include "support/engine/log_capture.h"
#include "support/engine/near.h"

namespace Kivra::Stage::SDK {
namespace {

using namespace Engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Testing::Near;

class Character : public testing::Test {
protected:
    Character() {
        // Runs after the members below are initialized, so the scene and the empty blueprint
        // already exist.
        App::BuildMannequin(Blueprint, {});
        Blueprint.AddComponent<KivraCharacter>().Reset();
    }

    // Makes a new instance on each call, so a test that needs the same character twice has to keep
    // the reference.
    KivraCharacter& Copy() { return *World.Instantiate(Blueprint).GetComponent<KivraCharacter>(); }
    HumanoidBoneMap& Map() { return *Blueprint.GetComponent<HumanoidBoneMap>(); }

    Testing::LogCapture Log;
    Scene World;
    Node& Blueprint = World.CreateBlueprint("Model");
    // Stands away from the origin, so a hip whose x is still 0 shows that no pose was applied.
    const App::SkeletonJoints Frame = App::JointsOf({.Position = {2, 0, 1}});
};

TEST_F(Character, ACopyIsValidAndHasItsOwnBones) {
    // The blueprint itself does not validate, only an instance of it, and neither answer may write
    // to the log.
    EXPECT_FALSE(Blueprint.GetComponent<KivraCharacter>()->ValidateCharacter());
    KivraCharacter& copy = Copy();
    EXPECT_TRUE(copy.ValidateCharacter());
    EXPECT_EQ(copy.Bones.LeftKnee, copy.GetNode().Find("Hips/LeftUpperLeg/LeftLowerLeg"));
    EXPECT_EQ(Utilities::CharacterValidation::GetRequiredHumanBodyBones().size(), 67u);
    EXPECT_THAT(Log.Lines(), IsEmpty());
}

TEST_F(Character, ValidationSaysWhatIsMissing) {
    const auto expectFailure = [this](const std::string& reason) {
        // Each check starts with an empty log, because the messages are matched as a complete
        // list.
        Log.Clear();
        EXPECT_FALSE(Copy().ValidateCharacter());
        EXPECT_THAT(Log.Failures(), ElementsAre("requested character failed validation!", reason));
    };
    // The damage adds up from case to case. Missing hips hide the list of missing bones, and a
    // missing map hides both, so the order of these cases matters. Map() cannot be used once the
    // map is destroyed.
    Map().SetBone(HumanBodyBones::LeftThumbProximal, nullptr);
    Map().SetBone(HumanBodyBones::RightShoulder, nullptr);
    expectFailure(
        "Failed to locate all required bones on character!\n"
        "Missing bones: RightShoulder, LeftThumbProximal, LeftThumbProximal\n");
    Map().SetBone(HumanBodyBones::Hips, nullptr);
    expectFailure("The Kivra Character behaviour requires a humanoid animator");
    Map().DestroyImmediate();
    expectFailure("The Kivra Character behaviour requires an animator");

    // Solving without an animator logs an error and must not throw.
    Copy().Solve(Frame);
    EXPECT_EQ(Log.Count("Failed in KivraCharacter.Solve(). Error: Animator is null."), 1);
}

TEST_F(Character, AFrameThatComesBeforeItWakesIsSolvedThen) {
    Blueprint.SetActive(false);
    KivraCharacter& copy = Copy();
    copy.SetMoveLimbs(true);
    // The joints come from a temporary vector that is gone after this statement, so the waiting
    // character has to keep its own copy.
    copy.Solve(std::vector(Frame.begin(), Frame.end()));
    EXPECT_EQ(copy.Bones.Hips->Position().x, 0);

    copy.GetNode().SetActive(true);
    EXPECT_TRUE(Near(copy.Bones.Hips->Position(), Frame[Joints::MidHip]));
    // Setting the limbs to move before waking does not last: afterwards it is off.
    EXPECT_FALSE(copy.MoveLimbs());
}

// Validation does not ask for the upper chest but solving does, so the frame is refused with a
// single message.
TEST_F(Character, WithoutAnUpperChestItIsValidButStaysUnposed) {
    Map().SetBone(HumanBodyBones::UpperChest, nullptr);
    KivraCharacter& copy = Copy();
    EXPECT_TRUE(copy.ValidateCharacter());
    copy.Solve(Frame);
    EXPECT_EQ(copy.Bones.Hips->Position().x, 0);
    EXPECT_THAT(Log.Lines(), ElementsAre(HasSubstr("UpperChest")));
}

TEST_F(Character, ItsBonesAreTheActiveNodesUnderTheTopmostRootBone) {
    // Found before the body's skin.
    Blueprint.AddComponent<SkinnedMeshRenderer>().RootBone = Map().Bone(HumanBodyBones::Head);
    Map().Bone(HumanBodyBones::LeftIndexDistal)->SetActive(false);
    KivraCharacter& copy = Copy();
    EXPECT_EQ(copy.GetBones().front(), copy.Bones.Hips);
    EXPECT_EQ(copy.GetBones().size(), 60u);
}

TEST_F(Character, WarnsOfAMeshThatIsNotReadable) {
    // The untouched model gives no warning, so the one line expected below comes from the second
    // call.
    Utilities::CharacterValidation::CheckModelIsReadable(Copy());
    MeshData sealed;
    sealed.IsReadable = false;
    Blueprint.AddComponent<SkinnedMeshRenderer>().SharedMesh = Mesh::Create(sealed);
    Utilities::CharacterValidation::CheckModelIsReadable(Copy());
    EXPECT_THAT(Log.Lines(), ElementsAre(HasSubstr("character model for Model is not imported as readable\n")));
}

TEST_F(Character, AnswersForButtonsFromTheLastControllerInformation) {
    KivraCharacter& copy = Copy();
    EXPECT_EQ(copy.GetButtonStatus(Trigger, true), Up);

    const auto controllers = std::make_shared<MultiControllerInfoRequest>();
    copy.MultiControllerInfo = controllers;
    auto& left = *controllers->mutable_leftcontroller();
    // Buttons and statuses are matched by position. There are three buttons but two statuses, so
    // ButtonY has none: it counts as Up and is left out of the full list.
    for (const auto button : {ButtonX, Trigger, ButtonY}) left.add_buttons(button);
    for (const auto status : {Down, Pressed}) left.add_buttonstatus(status);
    EXPECT_EQ(copy.GetButtonStatus(Trigger, true), Pressed);
    EXPECT_EQ(copy.GetButtonStatus(ButtonY, true), Up);
    // The right controller was never filled in, which must read as Up and as an empty list.
    EXPECT_EQ(copy.GetButtonStatus(Trigger, false), Up);
    EXPECT_THAT(copy.GetAllButtonStatus(true), ElementsAre(std::pair(ButtonX, Down), std::pair(Trigger, Pressed)));
    EXPECT_THAT(copy.GetAllButtonStatus(false), IsEmpty());
}

}  // namespace
}  // namespace Kivra::Stage::SDK
