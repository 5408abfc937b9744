/*
 * Exercises the shared component library against small live scenes: singletons, logging, events,
 * lookups, field binding, value ranges, build texts, list helpers and node helpers. The cases
 * built on LibraryCore add components to a fresh scene and then read back both the resulting state
 * and the captured log lines, so the wording of those lines is part of what is checked. Manager is
 * the probe component for most of them, while the cases named LibraryValues need no scene.
 */
#include <gmock/gmock.h>

#include <limits>

#include "demo/common/components/samples.h"
#include "demo/common/core/generate_entity.h"
#include "demo/common/core/lookups.h"
#include "demo/common/core/singleton_component.h"
#include "demo/common/core/stage_event.h"
#include "demo/common/data/build_information.h"
#include "demo/common/extensions/list_extensions.h"
#include "demo/common/extensions/node_extensions.h"
#include "demo/common/extensions/value_extensions.h"
#include "support/engine/log_capture.h"
#include "support/engine/near.h"

namespace Kivra::Common {
namespace {

using namespace Engine;
using testing::ElementsAre;
using Testing::Near;

// A minimal singleton whose two members show what reached it: HasWoken is set by the wake-up hook,
// and Total gathers what the event listeners deliver, with CountTwice weighing an amount double so
// that the two listeners can be told apart.
class Manager final : public SingletonComponent<Manager> {
public:
    void Count(int amount) { Total += amount; }
    void CountTwice(int amount) { Total += 2 * amount; }

    int Total = 0;
    bool HasWoken = false;

private:
    void OnAwake() override { HasWoken = true; }
};

class LibraryCore : public testing::Test {
protected:
    // Declared before the scene, so it is constructed first and destroyed last, and lines written
    // while the scene is torn down still find it alive.
    Testing::LogCapture log;
    Scene scene;
};

TEST_F(LibraryCore, ARefusedDuplicateLeavesTheSingletonAloneEvenWhenItIsDestroyed) {
    Manager& first = scene.CreateNode("First").AddComponent<Manager>();
    Manager& second = scene.CreateNode("Second").AddComponent<Manager>();
    // Adding the duplicate does not throw: it logs a failure naming the second node and still
    // returns a component, one that neither wakes nor runs.
    EXPECT_THAT(log.Failures(), ElementsAre(testing::EndsWith("Manager: singleton instance already exist [Second]")));
    EXPECT_TRUE(first.HasWoken);
    EXPECT_FALSE(second.HasWoken || second.IsRunning());

    // Destroying the refused duplicate must not clear the registration held by the first. Once the
    // registered one goes, the slot is free and a third can wake.
    second.DestroyImmediate();
    EXPECT_EQ(Manager::Instance().Get(), &first);
    first.DestroyImmediate();
    EXPECT_FALSE(Manager::Exists());
    EXPECT_TRUE(scene.CreateNode("Third").AddComponent<Manager>().HasWoken);
}

TEST_F(LibraryCore, EachSceneHasItsOwnSingleton) {
    Manager& here = scene.CreateNode("Here").AddComponent<Manager>();
    Scene other;
    Manager& there = other.CreateNode("There").AddComponent<Manager>();
    // Instance follows the scene that acted last: adding to the other scene makes that one
    // current, and stepping the first switches back. InstanceIn names its scene and does not
    // depend on this.
    EXPECT_EQ(Manager::Instance().Get(), &there);
    scene.Step();
    EXPECT_EQ(Manager::Instance().Get(), &here);
    EXPECT_EQ(Manager::InstanceIn(other).Get(), &there);
}

TEST_F(LibraryCore, LogLinesNameTheClassAndTheNode) {
    Component& manager = scene.CreateNode("Managers").AddComponent<Manager>();
    // Placeholders pick arguments by index, hence True before 3. The separate text argument is not
    // a format, so its braces come out as typed.
    LogWarning(LogMessage(manager, "{1} {0} {2} {3}", 3, true, 0.1f, ObjectSpace::World), "as {typed}");
    EXPECT_THAT(log.Lines(), ElementsAre("Manager::WakingUp [Managers]", "Manager::True 3 0.1 World [Managers]",
                                         "Manager::as {typed} [Managers]"));
    // The exception carries just the formatted message, whereas the logged failure adds the class
    // and the node.
    EXPECT_THAT([&] { LogNullException(manager, "no {0}", "hat"); },
                testing::ThrowsMessage<NullReferenceError>("no hat"));
    EXPECT_THAT(log.Failures(), ElementsAre("Manager::no hat [Managers]"));
}

TEST_F(LibraryCore, ListenersAreRemovedOneByOneOrAllButThoseOfTheScene) {
    Manager& manager = scene.CreateNode("Manager").AddComponent<Manager>();
    EventClassInt32 event = EventClassInt32::New();
    int heardByScene = 0;
    event.OnRaised.Add([&](int) { ++heardByScene; });
    // Invoke(1) adds 2 + 1 = 3. With Count removed, Invoke(10) adds 20, giving 23. After
    // RemoveAllListeners, Invoke(100) adds nothing, yet the OnRaised handler has heard all three
    // calls.
    event.AddListener(&manager, &Manager::CountTwice).AddListener(&manager, &Manager::Count).Invoke(1);
    event.RemoveListener(&manager, &Manager::Count).Invoke(10);
    event.RemoveAllListeners().Invoke(100);
    EXPECT_EQ(manager.Total, 23);
    EXPECT_EQ(heardByScene, 3);

    // A listener is tied to its owner, here even a lambda that does not use it, so destroying the
    // manager must silence it.
    event.AddListener(&manager, [](int) { ADD_FAILURE() << "its owner is gone"; });
    manager.DestroyImmediate();
    event.Invoke(1);
}

TEST_F(LibraryCore, EssentialLookupsThrowAndOptionalOnesLog) {
    Node& node = scene.CreateNode("Hidden");
    Manager& manager = node.AddComponent<Manager>();
    node.SetActive(false);
    // Drops the line logged when the manager woke, so that the lists below hold just what the
    // lookups write.
    log.Clear();
    EXPECT_THAT([] { FindEssentialComponentInScene::ActiveOnly<Manager>(); },
                testing::ThrowsMessage<NullReferenceError>("expected object of Manager but entry was null"));
    // This lookup finds the manager on its inactive node, unlike the active-only one above and the
    // optional ones below, which report it missing without throwing.
    EXPECT_EQ(GetSceneComponent<Manager>(manager).Get(), &manager);
    EXPECT_FALSE(FindOptionalComponentInScene::Perform<Manager>());
    EXPECT_TRUE(FindOptionalComponentsInScene::Perform<Manager>().empty());
    EXPECT_THAT(log.Lines(LogType::Log),
                ElementsAre("Entry Found: Manager", "Entry Missing: Manager", "Entry Found: Type=Manager, Count=0"));
    EXPECT_THAT(log.Lines(LogType::Warning), ElementsAre(testing::StartsWith("expected collection of Manager")));
}

TEST_F(LibraryCore, FieldsBindToTheFirstNodeOfExactlyTheirName) {
    Node& root = GenerateEntity::Perform();
    // This node is deeper than the second WorldRoot and inactive, but it comes first when children
    // are searched depth first. A breadth-first search, or one that skips inactive nodes, would
    // bind the other.
    Node& deep = GenerateTransform::Perform("WorldRoot", GenerateEntity::Perform(root));
    deep.SetActive(false);
    root.CreateChild("WorldRoot");
    const Ref<BoxCollider> tank = root.CreateChild("TankCollider").AddComponent<BoxCollider>();
    // Differs from the field's name in letter case alone, which is enough to leave CubeRenderer
    // unbound.
    root.CreateChild("cuberenderer").AddComponent<MeshRenderer>();
    root.CreateChild("SphereRenderer");
    const Ref<MeshRenderer> given = root.AddComponent<MeshRenderer>();

    using Sample = Samples::Common::SelfPropagatingComponentSample;
    // The callback fills SphereRenderer before binding, and the binding keeps that value although
    // a node of the same name exists.
    const Sample& sample = root.AddComponent<Sample>([&](Sample& added) { added.SphereRenderer = given; });
    EXPECT_EQ(sample.WorldRoot.Get(), &deep);
    EXPECT_TRUE(sample.TankCollider == tank);
    EXPECT_FALSE(sample.CubeRenderer);
    EXPECT_TRUE(sample.SphereRenderer == given);
    EXPECT_THAT(log.Lines(), ElementsAre("LocatingFields: Owner=SelfPropagatingComponentSample, Root=Entity"));
}

TEST_F(LibraryCore, BoundsAndRandomValues) {
    EXPECT_EQ(Interval(2).GetLocked(5), 2);
    EXPECT_EQ(Interval(2).GetLocked(-3), -2);
    EXPECT_TRUE(Interval(2).Contains(-2));
    // Interval(1) is -1 to 1 and the arithmetic works bound by bound: (1, 2) + (-1, 1) - (0, 1) =
    // (0, 2), doubled to (0, 4), then divided by 4 to (0, 1).
    EXPECT_EQ(2.0f * (Interval(1, 2) + Interval(1) - Interval(0, 1)) / 4.0f, Interval(0, 1));
    // Each bound is divided by its counterpart: -7 / 2 truncates to -3, and dividing by zero
    // yields 0 instead of trapping.
    EXPECT_EQ(Range(-7, 7) / Range(2, 0), Range(-3, 0));
    constexpr int kLowest = std::numeric_limits<int>::min();
    // The lowest int has no positive counterpart, so dividing it by -1 would overflow; the result
    // stays at the lowest value.
    EXPECT_EQ(Range(kLowest, 1) / -1, Range(kLowest, -1));

    Node& node = scene.CreateNode("Sample");
    node.AddComponent<Samples::Common::ReadOnlySample>();
    auto& sample = node.AddComponent<Samples::Common::DataContainersSample>();
    sample.RandomFloat = RandomFloat(10.5f, 0.0f);
    sample.RandomInt = RandomInt(10, 0, 1);
    // The request is used up by one step: two steps follow, but a single pair of lines is logged.
    sample.GenerateRandom = true;
    scene.Step();
    scene.Step();
    EXPECT_THAT(log.Lines(), ElementsAre("RandomFloat: 10.5", "RandomInt: 10"));
}

TEST(LibraryValues, BuildAndDateTexts) {
    BuildInformation info;
    info.CompanyName = "Acme";
    info.ProductName = "My Demo 2";
    info.SDKVersion = {1, 4, 2};
    info.BuildVersion = 17;
    EXPECT_EQ(GetVersionedProductName(info), "My Demo 2 (1.4.2-dev17)");
    // The identifier lowers the product name, drops its spaces and turns the version's dots into
    // underscores; the file name below keeps the dots. The company name keeps its case.
    EXPECT_EQ(GetApplicationIdentifier(info), "com.Acme.mydemo2_1_4_2d");
    info.Configuration = ConfigurationType::Release;
    EXPECT_EQ(GetFilename(info), "mydemo2 (1.4.2R)");
    EXPECT_EQ(GetApplicationIdentifier(info), "com.Acme.mydemo2_1_4_2R");

    std::tm time{};
    strptime("2024-10-05 07:00:09", "%Y-%m-%d %H:%M:%S", &time);
    EXPECT_EQ(GetFullString(time), "20241005070009");
}

TEST(LibraryValues, PoppingWhatIsNotThereThrowsAndChangesNothing) {
    std::vector<int> list{1, 2};
    EXPECT_THAT(AddUnique(AddUnique(list, 2), 3), ElementsAre(1, 2, 3));
    EXPECT_THROW(Pop(list, -1), std::out_of_range);
    // The index equals the size here, one past the last element. Had either failed call removed
    // something, the pops below would return other values.
    EXPECT_THROW(Pop(list, 3), std::out_of_range);
    EXPECT_EQ(PopLast(list), 3);
    EXPECT_EQ(PopFirst(list), 1);
    // One element is left by now, so the random choice has a fixed answer.
    EXPECT_EQ(PopRandom(list), 2);
    EXPECT_THROW(PopRandom(list), std::out_of_range);
    EXPECT_THROW(GetLast(list), std::out_of_range);
}

TEST_F(LibraryCore, TransformsChangeOneValueInOneSpace) {
    Node& parent = scene.CreateNode("Parent", {10, 20, 30});
    // The parent stands at x = 10, so world x = 5 becomes local x = -5. The local z is then
    // replaced and y stays 2.
    Node& node = SetLocalPositionZ(SetWorldPositionX(parent.CreateChild("Child", {1, 2, 3}), 5), 4);
    EXPECT_TRUE(Near(node.LocalPosition(), {-5, 2, 4}));
    SetLocalAnglesY(parent, 30);
    // Under a parent turned by 30 degrees, a world yaw of 90 is a local yaw of 60. Setting the
    // local pitch afterwards must keep that yaw.
    SetLocalAnglesX(SetWorldAnglesY(node, 90), 10);
    EXPECT_TRUE(Near(GetAngles(node, ObjectSpace::World), {10, 90, 0}, 0.01f));

    // The function named SetLocalPosition in TransformScaleExtensions writes the scale: the
    // position below is still (-5, 2, 4). SetScale in world space leaves the scale as it was, so x
    // and z remain 2 and 4.
    SetScale(TransformScaleExtensions::SetLocalPosition(node, {2, 3, 4}), kZero, ObjectSpace::World);
    EXPECT_TRUE(Near(SetLocalScaleY(node, 7).LocalScale(), {2, 7, 4}));
    EXPECT_TRUE(Near(node.LocalPosition(), {-5, 2, 4}));
    EXPECT_TRUE(Near(ResetLocal(node).LocalToWorld(), parent.LocalToWorld()));
}

TEST_F(LibraryCore, TagsAndLayersReachInactiveDescendants) {
    Node& root = scene.CreateNode("Root");
    Node& leaf = SetActiveState(root.CreateChild("Branch"), false).CreateChild("Leaf");
    EXPECT_FALSE(FindFirstTaggedChild(root, "Shelf"));
    EXPECT_THAT(log.Lines(LogType::Warning),
                ElementsAre("Transform::no child is tagged 'Shelf' in the hierarchy [Root]"));
    leaf.SetTag("Shelf");
    root.SetTag("Shelf");
    // The search includes the node it starts from, so the root precedes the leaf, and the leaf is
    // counted although its parent is inactive.
    EXPECT_EQ(FindFirstTaggedChild(root, "Shelf").Get(), &root);
    EXPECT_EQ(FindTaggedChildren(root, "Shelf").size(), 2u);

    const int layer = scene.DefineLayer("Grab");
    SetLayerInHierarchy(root.AddComponent<Manager>(), "Grab");
    EXPECT_EQ(leaf.Layer(), layer);
}

}  // namespace
}  // namespace Kivra::Common
