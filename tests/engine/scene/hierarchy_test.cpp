/*
 * Checks how nodes are ordered, found, moved, copied and destroyed, and what references to them do
 * afterwards. The fixture gives each test the same four nodes in a fresh scene, and many results
 * are read as one string of node names. Follower holds references in several shapes, so that a
 * copy can be checked for pointing at its own parts. Probes show which callbacks ran.
 */
#include <gmock/gmock.h>

#include <unordered_set>

#include "engine/reflection/members.h"
#include "engine/scene/probe.h"
#include "support/engine/log_capture.h"
#include "support/engine/near.h"

namespace Kivra::Engine {
namespace {

// Not a Component itself, so finding one goes from the component to an unrelated base. The virtual
// destructor makes the type polymorphic, which a dynamic cast needs.
struct IHasTarget {
    virtual ~IHasTarget() = default;
};

struct Link {
    Ref<Node> End;
    // Lets a plain struct inside a container take part in copying: the map exchanges End if its
    // target was copied too.
    void Remap(const RefMap& map) { map.Apply(End); }
};

class Follower : public Component, public IHasTarget {
public:
    // Members named here are carried over to a copy, with their references redirected.
    // InsideAtAwake is left out, so it tells only of the object's own Awake.
    static void Describe(Members& members) {
        members.Field("Inside", &Follower::Inside);
        members.Field("Outside", &Follower::Outside);
        members.Field("Peers", &Follower::Peers);
        members.Stored(&Follower::Links);
    }

    Ref<Node> Inside;
    Ref<Node> Outside;
    std::vector<Ref<IHasTarget>> Peers;
    std::map<std::string, Link> Links;
    std::optional<Vec3> InsideAtAwake;

private:
    // Stays empty until Awake, so a component that never woke differs from one that woke without a
    // target and holds zero. The world position also shows whether references and pose were ready
    // by then.
    void Awake() override { InsideAtAwake = Inside ? Inside->Position() : kZero; }
};

// Puts no separator between the names, so results are clear only while names are single letters.
std::string NamesOf(const NodeWalk& nodes) {
    std::string names;
    for (const Node& node : nodes) names += node.Name();
    return names;
}

/// a(b(c), d)
struct Hierarchy : testing::Test, ProbedScene {
    Node& a = scene.CreateNode("a");
    Node& b = a.CreateChild("b");
    Node& c = b.CreateChild("c");
    Node& d = a.CreateChild("d");
};

TEST_F(Hierarchy, WalksGoInOrderAndLeaveOutInactiveBranchesOnRequest) {
    scene.CreateNode("e");
    b.SetActive(false);
    EXPECT_EQ(NamesOf(scene.Nodes()), "abcde");
    EXPECT_EQ(NamesOf(scene.Nodes(Search::ActiveOnly)), "ade");
    EXPECT_EQ(NamesOf(b.Subtree()), "bc");

    // The tree is now a(d(b(c))), and the next line makes it a(d(b), c). A moved node becomes the
    // last child of its new parent.
    b.SetParent(d);
    c.SetParent(a);
    EXPECT_EQ(NamesOf(a.Children()), "dc");
    EXPECT_EQ(&a.Child(1), &c);
    EXPECT_THROW(a.Child(2), std::out_of_range);
}

TEST_F(Hierarchy, NodesAreFoundByNameOrPath) {
    // A second "b" beside the first. The first has no "x", so the search must go on to the next
    // child of the same name.
    Node& deep = a.CreateChild("b").CreateChild("x");
    EXPECT_EQ(a.Find("b/x"), &deep);
    EXPECT_FALSE(a.Find("c"));
    for (const char* path : {"c", "b/c", "a/b/c", "/a/b/c"}) EXPECT_EQ(scene.Find(path), &c) << path;
    // A leading slash ties the path to a root, and no level may be left out: "/c" fails because c
    // is not a root, "a/c" because b lies between.
    for (const char* path : {"", "/", "/c", "a/c", "bc", "c/"}) EXPECT_FALSE(scene.Find(path)) << path;

    b.SetActive(false);
    EXPECT_FALSE(scene.Find("c"));
    EXPECT_EQ(a.Find("b/c"), &c);
}

TEST_F(Hierarchy, ComponentsAreFoundByTypeInterfaceAndName) {
    Follower& follower = c.AddComponent<Follower>();
    EXPECT_EQ(c.GetComponent("Follower"), &follower);
    EXPECT_EQ(scene.FindComponent<IHasTarget>(), &follower);
    EXPECT_THROW(c.GetComponent<Probe>()->SetEnabled(true), NullReferenceError);

    b.SetActive(false);
    EXPECT_FALSE(a.FindComponent<Follower>());
    EXPECT_EQ(a.FindComponents<Follower>(Search::IncludeInactive).size(), 1u);
}

TEST_F(Hierarchy, ACycleOrAParentThatIsGoneIsRefusedAndChangesNothing) {
    EXPECT_THROW(a.SetParent(a), std::invalid_argument);
    EXPECT_THROW(a.SetParent(c), std::invalid_argument);
    EXPECT_THROW(a.SetParent(scene.CreateBlueprint("Stored")), std::invalid_argument);
    const Ref<Node> gone = scene.CreateNode("Gone");
    gone->DestroyImmediate();
    // A dead reference must not pass for nullptr, which would make c a root.
    EXPECT_THROW(c.SetParent(gone), NullReferenceError);
    EXPECT_THROW(scene.Instantiate(b, {.Parent = gone}), NullReferenceError);
    EXPECT_EQ(NamesOf(scene.Nodes()), "abcd");
}

TEST_F(Hierarchy, AHandleKnowsThatItsObjectIsGoneAndKeepsItsIdentity) {
    const Ref<Node> node = c;
    const Ref<Object> same = node;
    const Ref<IHasTarget> component = c.AddComponent<Follower>();
    const std::unordered_set<Ref<Object>> table{same};

    b.Destroy();
    // Destroy waits for the end of the frame and takes c along with b, so the handle holds until
    // Step.
    EXPECT_TRUE(node);
    scene.Step();
    EXPECT_FALSE(node);
    EXPECT_FALSE(component);
    EXPECT_THROW(node->Name(), NullReferenceError);
    // Hash and equality must not depend on the living object, or the set would lose its entry. A
    // new node must not match it even if it gets the same memory.
    EXPECT_TRUE(table.contains(node));
    EXPECT_FALSE(table.contains(scene.CreateNode("PerhapsAtTheSameAddress")));
}

TEST_F(Hierarchy, LayersAreNamedAndStayInRange) {
    const Testing::LogCapture log;
    a.SetLayer(scene.DefineLayer("Hands"));
    // An unknown name gives an index that SetLayer refuses with one logged failure, and the layer
    // stays "Hands".
    a.SetLayer(scene.LayerIndex("Unknown"));
    EXPECT_EQ(scene.LayerName(a.Layer()), "Hands");
    EXPECT_EQ(scene.DefineLayer("Hands"), 1);
    EXPECT_EQ(log.Failures().size(), 1u);
}

// Each operation here meets the full depth of the chain, where one nested call per level could
// exhaust the stack.
TEST_F(Hierarchy, AChainOfTenThousandIsReadSearchedCopiedAndDestroyed) {
    Node* tip = &d;
    for (int i = 0; i < 10'000; ++i) tip = &tip->CreateChild("link", kUp);
    tip->SetName("tip");
    AddProbe(*tip);
    EXPECT_EQ(tip->Position().y, 10'000);
    a.SetLocalPosition(kUp);
    // One write at the top must reach the tip's world position, even though it was read before.
    // Whole numbers of this size are exact in a float, so plain equality holds.
    EXPECT_EQ(tip->Position().y, 10'001);
    EXPECT_EQ(scene.Find("link/tip"), tip);
    EXPECT_THROW(d.SetParent(tip), std::invalid_argument);
    EXPECT_TRUE(scene.Instantiate(a).FindComponent<Probe>());

    a.SetActive(false);
    a.DestroyImmediate();
    // The copy's probe also woke, but its Report is not carried over, so just the original's calls
    // appear.
    EXPECT_EQ(TakeCalls(), "Awake OnEnable OnDisable OnDestroy");
}

TEST_F(Hierarchy, ABlueprintNeitherRunsNorIsFound) {
    AddProbe(scene.CreateBlueprint("Stored").CreateChild("Part"));
    scene.Step();
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_FALSE(scene.Find("Part"));
    EXPECT_FALSE(scene.FindComponent<Probe>(Search::IncludeInactive));
}

TEST_F(Hierarchy, ACopyPointsIntoItselfAndWakesInPlace) {
    Node& blueprint = scene.CreateBlueprint("Stored");
    Node& part = blueprint.CreateChild("Part", kForward);
    part.SetActive(false);
    auto& source = blueprint.AddComponent<Follower>();
    source.Inside = part;
    source.Outside = d;
    source.Peers = {part.AddComponent<Follower>()};
    source.Links["first"] = {part};

    a.SetLocalPosition({5, 5, 5});
    // The pose is the world's: the part lies one unit ahead of (0, 1, 0), and a turn by 90 degrees
    // makes ahead x, so Awake must see (1, 1, 0). Taken as local to the parent at (5, 5, 5), it
    // would give (6, 6, 5). References, parent and pose must therefore all be set before Awake.
    Node& copy = scene.Instantiate(blueprint, {.Parent = a, .WorldPose = Pose{kUp, AngleAxis(90, kUp)}});
    const Follower& follower = *copy.GetComponent<Follower>();
    const Ref<Node> copiedPart = a.Find("Stored/Part");
    EXPECT_EQ(follower.Inside, copiedPart);
    EXPECT_EQ(follower.Outside, &d);
    EXPECT_EQ(follower.Peers.at(0), copiedPart->GetComponent<Follower>());
    EXPECT_EQ(follower.Links.at("first").End, copiedPart);
    EXPECT_TRUE(Testing::Near(follower.InsideAtAwake.value(), {1, 1, 0}));
    // The copied part is inactive like its source, so its own component has not woken.
    EXPECT_FALSE(copiedPart->GetComponent<Follower>()->InsideAtAwake);
    EXPECT_EQ(source.Inside, &part);
}

TEST_F(Hierarchy, ACopyMayGoInsideItsSourceAndAFailedOneLeavesNothing) {
    // The copy of b lands inside the branch being copied, and must not be copied again itself:
    // b(c) becomes b(c(b(c))).
    scene.Instantiate(b, {.Parent = c});
    EXPECT_THROW(scene.Instantiate(a, {.Configure = [](Node&) { throw std::runtime_error("No"); }}),
                 std::runtime_error);
    EXPECT_EQ(NamesOf(scene.Nodes()), "abcbcd");
}

}  // namespace
}  // namespace Kivra::Engine
