// A remote caller may write any member of any component, and move, re-parent, hide or destroy any node. Here all of
// that is done at random to one of everything, while it is simulated, pointed at and drawn.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "engine/device/devices.h"
#include "engine/device/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflection/class_info.h"
#include "engine/render/line_renderer.h"
#include "engine/render/planar_mirror.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/builders.h"
#include "engine/ui/graphics/world_text.h"
#include "engine/ui/pointer/laser_pointer.h"
#include "engine/ui/pointer/ray_input_module.h"
#include "support/engine/log_capture.h"
#include "support/graphics/graphics.h"

namespace Kivra::Engine {
namespace {

// Side of the square window in pixels. Pointer positions are drawn from 0 to 95, so they stay
// inside it.
constexpr int kSide = 96;

// Fills a screen canvas and a world canvas alike, so the same controls are met both by the mouse
// and by the hand's ray.
void AddControls(Node& canvas) {
    Node& rows = Ui::AddScrollView(canvas, "Scroll").Content->GetNode();
    Ui::AddTextInput(rows, "Input", "12.5");
    Ui::AddSlider(rows, "Slider");
    Ui::AddToggle(rows, "Toggle", "On");
    Ui::AddParagraph(rows, "Words", "<color=red>Some</color> words to wrap");
}

void AddBodies(Node& root) {
    // The top of the floor is at -0.5, where the lower cube's underside is. The upper cube begins
    // at 0.4 and so overlaps the lower one by 0.1, which gives the physics contacts to solve from
    // the start.
    root.CreateChild("Floor", {0, -1, 3}).AddComponent<BoxCollider>().Size = {5, 1, 5};
    root.CreateChild("Trigger", {0, 0, 3}).AddComponent<SphereCollider>().IsTrigger = true;
    for (const float height : {0.0f, 0.9f}) {
        Node& body = CreatePrimitive(root, Primitive::Cube, Material::Lit(kGreen));
        body.SetLocalPosition({0, height, 3});
        body.AddComponent<BoxCollider>();
        // A collider on a child node, so that moving or destroying the limb changes the shape of a
        // body that lives on.
        body.CreateChild("Limb", {0.5f, 0, 0}).AddComponent<CapsuleCollider>();
        body.AddComponent<RigidBody>();
    }
}

// Everything hangs under one root. The camera looks along z from the origin, and the other things
// lie between 0.5 and 5 units ahead of it, so that they can come into the picture.
Node& BuildEverything(Scene& scene) {
    Node& root = scene.CreateNode("Everything");
    CreateMainCamera(scene, kZero).GetNode().SetParent(root);
    AddBodies(root);
    root.CreateChild("Mirror", {0, 0, 5}).AddComponent<PlanarMirror>();
    root.CreateChild("Label", {0, 0, 1}).AddComponent<WorldText>().Text = "Label";
    root.CreateChild("Line").AddComponent<LineRenderer>().Points = {{-1, 0, 2}, {0, 1, 2}, {1, 0, 2}};
    AddControls(Ui::AddScreenCanvas(root, "Screen").GetNode());
    Node& panel = Ui::AddWorldCanvas(root, "Panel", {200, 120}).GetNode();
    panel.SetLocalPosition({0, 0, 0.5f});
    AddControls(panel);
    Node& hand = root.CreateChild("Hand");
    auto& module = hand.AddComponent<RayInputModule>();
    module.RayNode = hand;
    module.Cursor = AddLaserPointer(hand);
    return root;
}

// Keeps nothing but its random numbers between strikes, since any node it remembered could be gone
// by the next one.
class Vandal {
public:
    void Strike(Scene& scene) {
        // Asked for anew each time, because earlier strikes destroy and hide nodes. The list may
        // be empty, and Pick would then divide by zero.
        const auto components = scene.FindComponents<Component>(Search::IncludeInactive);
        if (components.empty()) return;
        Component& component = *Pick(components);
        Node& node = component.GetNode();
        Node& other = Pick(components)->GetNode();
        // Six of the sixteen outcomes change the node, and the other ten write a member.
        switch (_random() % 16) {
            case 0:
                return node.SetLocalPosition(Wild<Vec3>());
            case 1:
                return node.SetLocalScale(Wild<Vec3>());
            case 2:
                return node.SetLocalRotation(Wild<Quat>());
            case 3:
                // Moving a node into itself or its own branch is refused with an exception, which
                // would end the test here, so such a pair is passed over.
                return other.IsInside(node) ? void() : node.SetParent(other);
            case 4:
                return node.SetActive(!node.IsActive());
            case 5:
                // The references to the component and the node are dead after this, and with them
                // possibly the other node, so nothing may follow.
                return node.DestroyImmediate();
            default:
                return WriteMember(component);
        }
    }

    // Starts a new input frame before adding events, so that they belong to the frame which is
    // simulated next.
    void Fiddle(Input& input) {
        input.NextFrame();
        input.MoveMouse(Vec2(_random() % kSide, _random() % kSide));
        _random() % 2 ? input.Press(Key::MouseLeft) : input.Release(Key::MouseLeft);
        input.Type("7");
    }

private:
    // The range must not be empty. The result is a copy, so it may be picked from a temporary
    // array.
    template <class Range>
    std::ranges::range_value_t<Range> Pick(const Range& choices) {
        return choices[_random() % std::size(choices)];
    }

    /// A number, or a value that is made of floats.
    template <class T>
    T Wild() {
        using Limits = std::numeric_limits<float>;
        // Extremes that are finite can still fail in a calculation: 1e-30 squared is zero in a
        // float, and the sum of four squares of 1e19 is past the largest one. Each component is
        // picked separately, so finite and other numbers mix in one vector.
        constexpr float kFloats[] = {
            0, 1, -1, 0.5f, 2, 1e-30f, 9e4f, -9e4f, 1e19f, Limits::max(), Limits::infinity(), Limits::quiet_NaN()};
        // NOLINTNEXTLINE(bugprone-sizeof-expression): a float is made of one float, not a pointer's size.
        std::array<float, sizeof(T) / sizeof(float)> floats;
        for (float& value : floats) value = Pick(kFloats);
        return std::bit_cast<T>(floats);
    }

    // The argument gives the type to produce, and the value for types without a wild one, whose
    // members are thus reset. Enums come before the general branch, as their numbers are picked
    // from a list. A plain int takes the bits of a float, so that 1.0 becomes 1065353216.
    template <class T>
    Value WildLike(const T& zero) {
        if constexpr (std::is_same_v<T, bool>) {
            return _random() % 2 == 0;
        } else if constexpr (std::is_same_v<T, EnumValue>) {
            return EnumValue{zero.Type, Pick(std::array{-1, 0, 1, 2, 3, std::numeric_limits<int>::max()})};
        } else if constexpr (std::is_same_v<T, std::string>) {
            // The middle one has a UTF-8 sequence of four bytes that is cut off after two, a
            // closing tag without an opening one and a tag that does not end. The last is one long
            // word without a place to wrap.
            return Pick(std::array<std::string, 3>{"", "\xF0\x9F</color>\t\n<color=", std::string(2000, 'W')});
        } else if constexpr (std::is_same_v<T, std::vector<Vec3>>) {
            return T{Wild<Vec3>(), Wild<Vec3>(), Wild<Vec3>()};
        } else if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0) {
            return Wild<T>();
        } else {
            return zero;
        }
    }

    void WriteMember(Component& component) {
        if (component.Class().Fields().empty()) return;
        const Member& member = *Pick(component.Class().Fields());
        if (member.Holds<OpaqueValue>()) return;
        // Visiting the zero value finds the type that the member holds, so the new value has the
        // same type and differs only in content.
        member.Set(component, std::visit([this](const auto& zero) { return WildLike(zero); }, member.Zero()));
    }

    // The flag is zero unless it is set, so a plain run starts from 1 and repeats itself. Another
    // value for it gives another run.
    std::mt19937 _random{static_cast<unsigned>(1 + GTEST_FLAG_GET(random_seed))};
};

TEST(Tampering, BreaksNothingThatOutlastsTheNodes) {
    // Declared before the scene and so destroyed after it, which lets the render system release
    // its resources while graphics still exist.
    const Testing::Graphics graphics;
    const Testing::LogCapture log;
    const auto input = std::make_shared<Input>();
    const Subscription installed = InstallDevice<Input>(input);
    input->SetWindowSize({kSide, kSide});
    Scene scene;
    auto& renderer = scene.Use<RenderSystem>();
    Image picture;

    // Takes the first root anew each time, because destroying it changes the list being read. Two
    // frames then run without any nodes before resources are counted.
    const auto clearUp = [&] {
        while (scene.Roots().begin() != scene.Roots().end()) (*scene.Roots().begin()).DestroyImmediate();
        scene.Step();
        scene.Step();
    };
    // Draws without a step in between, so physics and input have no part in the picture. The
    // resources are counted after the clearing and so are those that outlast the nodes. The bytes
    // are copied because the picture is used again.
    const auto drawAfresh = [&] {
        BuildEverything(scene);
        renderer.ReadScreen(picture);
        clearUp();
        return std::pair(std::vector(picture.Bytes().begin(), picture.Bytes().end()), renderer.GpuResourceCount());
    };
    // This first drawing also brings in what is kept for later use, so the number to compare with
    // already includes it.
    const auto before = drawAfresh();

    Vandal vandal;
    for (int round = 0; round < 40; ++round) {
        BuildEverything(scene);
        for (int frame = 0; frame < 10; ++frame) {
            // Up to 2400 strikes in all. Each frame is simulated and drawn after its six, so
            // damage adds up over ten frames before the scene is built again.
            for (int strike = 0; strike < 6; ++strike) vandal.Strike(scene);
            vandal.Fiddle(*input);
            scene.Step(kFixedStep);
            renderer.ReadScreen(picture);
        }
        clearUp();
    }

    const auto after = drawAfresh();
    EXPECT_TRUE(after.first == before.first) << "A fresh scene looks different.";
    EXPECT_LE(after.second, before.second + 1) << "Only the laser's dot may have come on the graphics device.";
    // Asks for exceptions alone, since refused values such as NaN are logged as failures and are
    // expected here.
    EXPECT_THAT(log.Lines(LogType::Exception), testing::IsEmpty());
}

}  // namespace
}  // namespace Kivra::Engine
