/*
 * Checks the mapping of humanoid bones to scene nodes and the order of keys in animation curves.
 * The bone tests work on names: nodes are found by the names of the enumerators, and left roles
 * are matched with right ones by their prefix.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/clip.h"
#include "engine/animation/humanoid_bone_map.h"
#include "engine/core/enum_info.h"
#include "engine/scene/scene.h"

namespace Kivra::Engine {
namespace {

TEST(HumanoidBoneMap, ACopyMapsItsOwnBones) {
    Scene scene;
    Node& model = scene.CreateBlueprint("Model");
    model.CreateChild("Hips").CreateChild("RightLittleDistal").CreateChild("Count");
    model.AddComponent<HumanoidBoneMap>().MapByName();

    Node& copy = scene.Instantiate(model);
    const HumanoidBoneMap& map = *copy.GetComponent<HumanoidBoneMap>();
    EXPECT_TRUE(map.IsHumanoid());
    // The copy has to point at its own nodes, not at those of the blueprint on which MapByName
    // ran.
    EXPECT_EQ(map.Bone(HumanBodyBones::RightLittleDistal), copy.Find("Hips/RightLittleDistal"));
    EXPECT_FALSE(map.Bone(HumanBodyBones::Head));
    // A node named Count exists in the model, so this fails if that enumerator is mapped like a
    // bone.
    EXPECT_FALSE(map.Bone(HumanBodyBones::Count));
}

TEST(HumanoidBoneMap, EveryLimbRoleHasItsTwinOnTheRight) {
    for (const auto& [name, number] : EnumInfoOf<HumanBodyBones>().Entries) {
        if (!name.starts_with("Left") || name == "LeftEye") continue;
        // Cutting off the four letters of "Left" leaves the part that both sides share.
        EXPECT_EQ(EnumName(RightSideOf(static_cast<HumanBodyBones>(number))), "Right" + std::string(name.substr(4)));
    }
}

TEST(AnimationClip, KeepsOneKeyPerTimeInAscendingOrder) {
    FloatCurve curve;
    // Of the two keys at time 2 the first one stays, and the key at NAN, which has no place in any
    // order, is dropped. That leaves 1:10 and 2:20.
    for (const FloatCurve::Key key : {FloatCurve::Key{2, 20}, {1, 10}, {2, 99}, {NAN, 0}}) curve.AddKey(key);
    AnimationClip clip;
    clip.SetCurve("Hips", "localPosition.x", curve);

    const auto keys = clip.FindCurve("Hips", "localPosition.x")->Keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].Value, 10);
    EXPECT_EQ(keys[1].Value, 20);
    EXPECT_FALSE(clip.FindCurve("Hips", "localPosition.y"));
}

}  // namespace
}  // namespace Kivra::Engine
