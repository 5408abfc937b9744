/*
 * Builds controls with the Ui functions, works them through a simulated desk of mouse, keyboard
 * and wheel, and checks what they report and where they end up. The fixture puts a column of rows
 * on a screen canvas and collects results in two shared places, a click counter and a list of
 * finished edits. Pixel positions have y pointing up. Expected numbers follow from the column's
 * place: it starts 20 pixels from the left and top edges and is 300 wide, so it spans x from 20 to
 * 320 and hangs down from y = 700.
 */
#include <gmock/gmock.h>

#include "engine/ui/builders.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/pointer/canvas_raycaster.h"
#include "engine/ui/pointer/ray_input_module.h"
#include "support/engine/log_capture.h"
#include "support/engine/near.h"
#include "support/ui/desk.h"

namespace Kivra::Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes down each pointer event as a word with a trailing blank, so one string comparison checks
// both which events came and in what order. Presses also keep the pointer's id, to tell two
// pointers apart.
class Witness final : public Component, public IPressHandler, public IHoverHandler {
public:
    std::string Heard;
    std::vector<PointerId> Pressers;

private:
    void OnPointerDown(const Pointer& pointer) override {
        Heard += "down ";
        Pressers.push_back(pointer.Id);
    }
    void OnPointerUp(const Pointer&) override { Heard += "up "; }
    void OnPointerCancel(const Pointer&) override { Heard += "cancel "; }
    void OnPointerEnter(const Pointer&) override { Heard += "enter "; }
    void OnPointerExit(const Pointer&) override { Heard += "exit "; }
};

class Controls : public testing::Test {
protected:
    // Makes a logged failure fail whichever test caused it. This body runs before the members are
    // destroyed, so the scene is still whole here.
    ~Controls() override { EXPECT_THAT(log.Failures(), IsEmpty()); }

    // All buttons made here share one counter, so a test with several of them sees only the total.
    Button& AddCounted(Node& parent, const UiPlace& place = Ui::kRow) {
        Button& button = Ui::AddButton(parent, "Button", "Go", place);
        button.Clicked.Add([this] { ++clicks; });
        return button;
    }

    TextInput& AddWatchedInput(std::string text) {
        TextInput& input = Ui::AddTextInput(rows, "Input", std::move(text));
        input.EditEnded.Add([this](const std::string& edited) { edits.push_back(edited); });
        return input;
    }

    // Declared first, so that it already listens while the members below are built. The order of
    // the others matters too: the desk and the nodes are made from the scene.
    Testing::LogCapture log;
    Scene scene;
    Testing::Desk desk{scene};
    Node& root = scene.CreateNode("Root");
    Node& screen = Ui::AddScreenCanvas(root, "Screen").GetNode();
    Node& rows = Ui::AddRows(screen, "Rows", UiPlace::At({0, 1}, {20, -20}, {300, 0})).GetNode();
    int clicks = 0;
    std::vector<std::string> edits;
};

TEST_F(Controls, RectanglesFollowTheirAnchorsAndRowsStackWithoutTheHiddenOnes) {
    Node& inset = Ui::AddRect(screen, "Inset", UiPlace::Inset(10, 20, 30, 40));
    Node& first = Ui::AddRect(rows, "First", UiPlace::Row(30));
    Ui::AddRect(rows, "Hidden", UiPlace::Row(100)).SetActive(false);
    Node& group = Ui::AddRows(rows, "Group", UiPlace::Row(0)).GetNode();
    Ui::AddRect(group, "Inner", UiPlace::Row(10));
    Ui::AddRect(group, "Inner", UiPlace::Row(10));
    Node& last = Ui::AddRect(rows, "Last", UiPlace::Row(50));

    // Down from the top at 700: the first row of 30, a gap of 6, the group of 10 + 6 + 10 = 26,
    // another gap, then 50. The hidden row takes neither height nor gap.
    EXPECT_EQ(desk.PixelOf(last, {1, 0}), Vec2(320, 700 - 30 - 6 - 26 - 6 - 50));
    EXPECT_EQ(desk.PixelOf(rows, {1, 0}), desk.PixelOf(last, {1, 0}));
    EXPECT_EQ(desk.PixelOf(first, {0, 1}), Vec2(20, 700));
    desk.Devices().SetWindowSize({800, 600});
    // Inset takes left, top, right and bottom. In a window of 800 by 600 that leaves the corners
    // (10, 40) and (800 - 30, 600 - 20).
    EXPECT_EQ(desk.PixelOf(inset, {0, 0}), Vec2(10, 40));
    EXPECT_EQ(desk.PixelOf(inset, {1, 1}), Vec2(770, 580));
}

TEST_F(Controls, AButtonClicksOnlyWhenReachedPressedAndReleasedOnItself) {
    Button& button = AddCounted(rows);
    Node& node = button.GetNode();
    desk.Click(node);
    // Pressed on the devices without a step in between, so the press and the release reach the
    // button in the same frame.
    desk.Devices().Press(Key::MouseLeft);
    desk.Release();
    EXPECT_EQ(clicks, 2) << "the second click was within one frame";

    // Four ways to miss: released elsewhere, pressed elsewhere, locked, and covered by a panel
    // that was added after the rows and so lies over them.
    desk.Drag(desk.PixelOf(node), {600, 100});
    desk.Drag({600, 100}, desk.PixelOf(node));
    button.IsInteractable = false;
    desk.Click(node);
    button.IsInteractable = true;
    Node& cover = Ui::AddPanel(screen, "Cover").GetNode();
    desk.Click(node);
    EXPECT_EQ(clicks, 2);

    // A fully faded group lets the pointer through, so the button beneath is reached again.
    cover.AddComponent<CanvasGroup>().Alpha = 0;
    desk.Click(node);
    EXPECT_EQ(clicks, 3);
}

TEST_F(Controls, TogglesFlipAndSlidersFollowTheMouseWithinTheirBounds) {
    Toggle& toggle = Ui::AddToggle(rows, "Toggle", "Hands");
    std::vector<bool> flips;
    toggle.ValueChanged.Add([&](bool isOn) { flips.push_back(isOn); });
    desk.Click(toggle.GetNode());
    // The box is a child of the toggle, so a press on it has to find its way up to the parent.
    desk.Click(*toggle.GetNode().Find("Box"));
    EXPECT_THAT(flips, ElementsAre(true, false));

    Slider& slider = Ui::AddSlider(rows, "Slider");
    slider.MinValue = 10;
    slider.MaxValue = 20;
    Node& track = slider.Track->GetNode();
    desk.Click(track, {0.25f, 0.5f});
    EXPECT_NEAR(slider.Value(), 12.5f, 1e-3f);
    // The target is far to the right of the track and below it. The value stops at exactly 20, and
    // the handle stays on the track's end.
    desk.Drag(desk.PixelOf(slider.Handle->GetNode()), {1200, 50});
    EXPECT_EQ(slider.Value(), 20);
    EXPECT_EQ(desk.PixelOf(slider.Handle->GetNode()), desk.PixelOf(track, {1, 0.5f}));
}

TEST_F(Controls, AnInputEditsByCharactersAndKeepsItsCaretInView) {
    TextInput& input = AddWatchedInput("old");
    desk.Click(input.GetNode());
    EXPECT_TRUE(desk.Devices().IsKeyboardTaken());
    // The first typed character replaces "old", and the line break is dropped, which leaves four
    // characters of one, two, three and one bytes. Two steps left put the caret before the euro
    // sign; Backspace then removes the two-byte letter and Delete the euro sign, so "ab" remains.
    desk.Type("a\xC3\xA9\xE2\x82\xAC\nb");
    for (const Key key : {Key::Left, Key::Left, Key::Backspace, Key::Delete, Key::Home}) desk.Tap(key);
    desk.Type("1");
    EXPECT_EQ(input.Text(), "1ab");

    // A digit is about 9.5 units wide.
    desk.MoveTo(desk.PixelOf(input.Display->GetNode(), {0, 0.5f}) + Vec2(10, 0));
    // Ten units in is closest to the boundary after the "1". A click during an edit moves the
    // caret there and does not select the text again.
    desk.Tap(Key::MouseLeft);
    desk.Type("2");
    EXPECT_EQ(input.Text(), "12ab");

    desk.Type(std::string(5000, 'x'));
    EXPECT_EQ(input.Text().size(), TextInput::kMaxBytes);
    // The text is now far wider than the field, so it must have scrolled for the caret to stand at
    // its right end, 10 short of the row's edge at 320.
    EXPECT_NEAR(desk.PixelOf(input.Caret->GetNode(), {1, 0}).x, 310, 0.1f);
}

TEST_F(Controls, AnEditEndsOnceByEnterOrAnotherPressAndIsAbandonedOtherwise) {
    TextInput& input = AddWatchedInput("0");
    Button& button = Ui::AddButton(rows, "Button", "Go");
    button.Clicked.Add([&] { edits.push_back("clicked"); });
    const auto type = [&](std::string_view text) {
        desk.Click(input.GetNode());
        desk.Type(text);
    };

    desk.Edit(input.GetNode(), "1");
    EXPECT_FALSE(desk.Devices().IsKeyboardTaken());
    desk.Type("ignored");
    type("2");
    // The press outside ends the edit before the button reports its click, hence "2" before
    // "clicked".
    desk.Click(button.GetNode());

    type("escaped");
    desk.Tap(Key::Escape);
    type("hidden");
    // Hiding the field, like Escape before and locking it afterwards, drops the typed text without
    // an event and brings back "2".
    rows.SetActive(false);
    rows.SetActive(true);
    type("locked");
    input.IsInteractable = false;
    desk.Edit(input.GetNode(), "still locked");
    EXPECT_THAT(edits, ElementsAre("1", "2", "clicked"));
    EXPECT_EQ(input.Text(), "2");
}

TEST_F(Controls, AScrollViewReachesEveryRowAndOnlyThoseInSight) {
    ScrollView& view = Ui::AddScrollView(rows, "View", UiPlace::Row(200));
    Node& content = view.Content->GetNode();
    for (int i = 0; i < 50; ++i) AddCounted(content);
    desk.Click(content.Child(8));
    EXPECT_EQ(clicks, 0) << "that row is clipped away";

    desk.MoveTo(desk.PixelOf(content.Child(1)));
    // The view is already at its top, so turning the wheel up must not push the offset below zero.
    desk.TurnWheel(3);
    EXPECT_EQ(view.Offset, 0);
    desk.TurnWheel(-100);
    EXPECT_EQ(desk.PixelOf(content.Child(49), {0, 0}), desk.PixelOf(view.GetNode(), {0, 0}));
    desk.Click(content.Child(49));
    EXPECT_EQ(clicks, 1);

    const Vec2 onRow = desk.PixelOf(content.Child(46));
    // Moving the mouse down by 50 pulls the content down with it, which takes 50 off the offset.
    desk.Drag(onRow, onRow - Vec2(0, 50));
    EXPECT_NEAR(view.Offset, view.Range() - 50, 0.01f);
    EXPECT_EQ(clicks, 1) << "the row stayed under the mouse, but a drag is no click";

    desk.Drag(desk.PixelOf(*view.GetNode().Find("Scrollbar/Thumb")), {310, 715});
    EXPECT_EQ(view.Offset, 0);
    // Scrolled to the end, the view loses all rows but one. Its offset has to come back into the
    // shrunken range, or the last row would lie out of sight.
    view.Offset = view.Range();
    while (content.ChildCount() > 1) content.Child(0).DestroyImmediate();
    EXPECT_EQ(desk.PixelOf(content.Child(0), {0, 1}), desk.PixelOf(view.GetNode(), {0, 1}));
}

TEST_F(Controls, CopiesOfATemplateWorkOnTheirOwnParts) {
    ScrollView& original = Ui::AddScrollView(rows, "Template", UiPlace::Row(160));
    Node& content = original.Content->GetNode();
    AddCounted(content);
    Ui::AddToggle(content, "Toggle", "Hands").SetOn(true);
    Ui::AddSlider(content, "Slider").MaxValue = 8;
    Ui::AddTextInput(content, "Input", "5");
    // Makes the content taller than the view of 160, so that the copy has something to scroll. It
    // comes last to leave the controls in sight.
    Ui::AddRect(content, "Filler", UiPlace::Row(400));
    original.GetNode().SetActive(false);

    Node& copy = scene.Instantiate(original.GetNode());
    copy.SetParent(rows);
    copy.SetActive(true);
    const auto input = copy.FindComponent<TextInput>();
    EXPECT_EQ(input->Text(), "5");
    desk.Edit(input->GetNode(), "6");
    desk.Click(copy.FindComponent<Button>()->GetNode());
    desk.Click(copy.FindComponent<Toggle>()->GetNode());
    desk.Click(copy.FindComponent<Slider>()->GetNode());
    desk.Click(*copy.Find("Scrollbar"), {0.5f, 0.01f});

    // The listener was added to the template's button in code, and a copy does not take it along.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(input->GetNode().FindComponent<PlainText>()->Text, "6");
    EXPECT_FALSE(copy.Find("Viewport/Content/Toggle/Box/Mark")->GetComponent<UiImage>()->IsEnabled());
    // The click in the middle gives half of the copied maximum of 8.
    EXPECT_NEAR(copy.FindComponent<Slider>()->Value(), 4, 1e-3f);
    EXPECT_GT(copy.GetComponent<ScrollView>()->Offset, 300);
    EXPECT_EQ(original.Offset, 0);
    EXPECT_EQ(content.FindComponent<TextInput>()->Text(), "5");
}

TEST_F(Controls, EachMayDestroyItsWholeCanvasFromItsOwnEvent) {
    using Add = std::function<Component&(Node&, std::function<void()>)>;
    // The events pass different arguments, none for a click and a string for an edit, so the
    // listener accepts and ignores whatever comes.
    const auto wire = [](auto& control, auto& event, std::function<void()> action) -> Component& {
        event.Add([action = std::move(action)](auto&&...) { action(); });
        return control;
    };
    const Add kinds[] = {
        [&](Node& parent, auto action) -> Component& {
            auto& button = Ui::AddButton(parent, "Button", "");
            return wire(button, button.Clicked, action);
        },
        [&](Node& parent, auto action) -> Component& {
            auto& slider = Ui::AddSlider(parent, "Slider");
            return wire(slider, slider.ValueChanged, action);
        },
        [&](Node& parent, auto action) -> Component& {
            auto& input = Ui::AddTextInput(parent, "Input", "");
            return wire(input, input.EditEnded, action);
        },
    };
    for (const Add& add : kinds) {
        const Ref<Node> canvas = Ui::AddScreenCanvas(root, "Doomed").GetNode();
        // Edit clicks the control, types and confirms, which is enough to set off each of the
        // three events. The listener destroys the canvas while the control's own event is still
        // being raised.
        desk.Edit(add(*canvas, [canvas] { canvas->DestroyImmediate(); }).GetNode(), "x");
        // Further mouse input after the canvas is gone shows that no pointer still holds on to its
        // nodes.
        desk.Drag({600, 700}, {700, 700});
        EXPECT_FALSE(canvas);
        EXPECT_FALSE(desk.Devices().IsKeyboardTaken());
    }
}

TEST_F(Controls, TheMouseAndARayAreTwoPointersOnTheNearestWorldCanvas) {
    CreateMainCamera(scene);
    Node& near = Ui::AddWorldCanvas(root, "Near", {400, 300}).GetNode();
    near.SetPose({{0.1f, 0, 1}, FromEuler({10, 30, 0})});
    Node& far = Ui::AddWorldCanvas(root, "Far", {4000, 3000}).GetNode();
    far.SetPosition({0, 0, 2});
    // The empty place lets the button fill the far canvas, so anything that got past the near one
    // would be counted as a click.
    AddCounted(far, {});
    Node& target = Ui::AddPanel(near, "Target", UiPlace::At({1, 1}, {0, 0}, {40, 40})).GetNode();
    // Sits on the canvas and not on the panel, so it hears events that travel up from the target.
    Witness& witness = near.AddComponent<Witness>();

    desk.Click(target);
    desk.MoveTo({5, 5});
    EXPECT_EQ(std::exchange(witness.Heard, ""), "enter down up exit ");

    Node& hand = root.CreateChild("Hand", {-0.3f, -0.2f, 0.2f});
    // The target hangs by its upper right corner and is 40 by 40, so its middle is at (-20, -20)
    // in its own space.
    const Vec3 middle = target.TransformPoint({-20, -20, 0});
    hand.LookAt(middle);
    RayInputModule& module = root.AddComponent<RayInputModule>();
    module.RayNode = hand;
    module.Cursor = AddLaserPointer(root.CreateChild("Laser"));
    module.IsPressed = true;
    desk.Step();
    EXPECT_TRUE(Testing::Near(module.Cursor->Dot->Position(), middle));
    EXPECT_NE(witness.Pressers.at(0), witness.Pressers.at(1));

    // The hand is lost while it pinches, and comes back still pinching.
    hand.SetActive(false);
    desk.Step();
    EXPECT_FALSE(module.Cursor->Beam->IsEnabled());
    hand.SetActive(true);
    desk.Step();
    module.IsPressed = false;
    desk.Step();
    // Losing the hand cancels the press. When it returns still pinching it only enters: without a
    // new press there is no "down", and letting go gives no "up".
    EXPECT_EQ(witness.Heard, "enter down cancel exit enter ");
    EXPECT_EQ(clicks, 0);

    // Naming a laser keeps the near canvas for that one. The module's own laser now goes through
    // it, and press and release land on the button behind.
    near.GetComponent<CanvasRaycaster>()->Laser = root.CreateChild("Another laser");
    for (const bool isPressed : {true, false}) {
        module.IsPressed = isPressed;
        desk.Step();
    }
    EXPECT_EQ(clicks, 1) << "the ray passes a canvas that is kept for another";
}

TEST_F(Controls, NoFontIsLoadedWhileNothingIsDrawn) {
    // The count is shared by the whole process, and other tests may have loaded fonts already, so
    // only the difference matters.
    const int loaded = Font::LoadedCount();
    Node& content = Ui::AddScrollView(rows, "View", UiPlace::Row(200)).Content->GetNode();
    Ui::AddParagraph(content, "Log", "Many words");
    Ui::AddTextInput(content, "Input", "5");
    desk.Click(AddCounted(content).GetNode());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Font::LoadedCount(), loaded);
}

}  // namespace
}  // namespace Kivra::Engine
