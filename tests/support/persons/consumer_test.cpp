/*
 * Turns joint positions into skeleton frames, feeds them to a SkeletonConsumer in a scene stepped
 * by hand, and reads back the persons that come out. The fixture's constructor readies the
 * consumer; a test then calls Show for each frame and checks the result through Ids, ModelCount or
 * IsPosedAs. Poses are lists in the order of RootBoneDFS, so two of them can be compared only for
 * the same bone layout.
 */
#include "support/persons/consumer_test.h"

#include <stdexcept>

#include "app/characters/blueprints.h"
#include "host/values/byte_images.h"
#include "scene_services/anchors/anchor_service.h"
#include "support/engine/near.h"

namespace Kivra::Testing {

using namespace Engine;
using namespace Stage::SDK;

Skeleton FrameOf(std::span<const Vec3> joints, std::string id, std::string blueprint) {
    return {0, std::move(id), std::nullopt, ConvertToBytes(joints), {}, std::move(blueprint)};
}

App::SkeletonJoints Standing(const Vec3& position, const App::Physique& physique) {
    App::HumanPose pose;
    pose.Position = position;
    pose.LeftArm = {.Raise = 30, .Heading = 20, .Elbow = 50};
    pose.RightArm = {.Raise = 60, .Heading = 50, .Elbow = 80};
    pose.LeftLeg = {.Raise = 20, .Knee = 40};
    pose.RightLeg = {.Raise = 30, .Spread = 10, .Knee = 50};
    return App::JointsOf(pose, physique);
}

std::vector<Pose> PoseOf(const Person& person) {
    std::vector<Pose> pose;
    for (const auto& bone : person.RootBoneDFS()) pose.push_back({bone->LocalPosition(), bone->LocalRotation()});
    return pose;
}

testing::AssertionResult IsPosedAs(const Person& person, const std::vector<Pose>& expected) {
    const std::vector<Pose> actual = PoseOf(person);
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // Index i must mean the same bone in both lists. Position uses Near's default tolerance
        // and rotation 0.05; the first mismatch ends the comparison and names its bone, while at()
        // throws if expected has fewer poses than the person has bones.
        for (auto result : {Near(actual[i].Position, expected.at(i).Position),
                            Near(actual[i].Rotation, expected.at(i).Rotation, 0.05f)}) {
            if (!result) return result << " at " << person.RootBoneDFS()[i]->Name();
        }
    }
    return testing::AssertionSuccess();
}

ConsumerTest::ConsumerTest() : Consumer(Scene.CreateNode("Runtime").AddComponent<SkeletonConsumer>()) {
    for (const auto& blueprint : App::CreateCharacterBlueprints(Scene)) {
        Consumer.CharacterBlueprints.push_back(blueprint->GetComponent<KivraCharacter>());
    }
    Consumer.MinSkeletonUpdateBeforeBirth = 1;
    Consumer.HidePersonMaxSeconds = 0.25f;
    // Blueprints and limits are set before this first step, so they are in place by the time the
    // scene runs the consumer.
    Scene.Step();
}

Person& ConsumerTest::Show(const Skeleton& frame) {
    Consumer.OnSkeleton(frame);
    Scene.Step();
    for (const auto& person : Consumer.Persons()) {
        if (person->Id() == frame.Id) return *person;
    }
    throw std::runtime_error("There is no person " + frame.Id);
}

Node& ConsumerTest::PlaceAnchor(const Pose& pose) {
    if (!AnchorService::Instance()) {
        auto& anchors = Scene.CreateNode("Anchors").AddComponent<AnchorService>();
        anchors.AnchorVisualization = Scene.CreateBlueprint("Anchor");
        anchors.Create("room", "", pose.Position, pose.Rotation, false);
    }
    Node& anchor = *AnchorService::Instance()->FirstAnchor();
    // Needed for an anchor that already existed; one just created was given this pose by Create.
    anchor.SetPose(pose);
    return anchor;
}

std::vector<std::string> ConsumerTest::Ids() const {
    std::vector<std::string> ids;
    for (const auto& person : Consumer.Persons()) ids.push_back(person->Id());
    return ids;
}

std::size_t ConsumerTest::ModelCount() const {
    return Scene.FindComponents<KivraCharacter>(Search::IncludeInactive).size();
}

}  // namespace Kivra::Testing
