/*
 * Renders small scenes and checks the resulting pixels: text, images, clipping, fading,
 * backgrounds and a panel with the controls. Each test sets up nodes, calls Screen to step the
 * scene and read the frame back, then looks for areas of a colour. The picture's rows count from
 * the top while the desk's pixels count from the bottom, so positions from the desk have to be
 * flipped. Colours are compared with a tolerance, and the fixture also fails a test whose drawing
 * logged a failure.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include "engine/image/codec.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/world_text.h"
#include "support/engine/log_capture.h"
#include "support/graphics/graphics.h"
#include "support/ui/desk.h"

namespace Kivra::Engine {
namespace {

using Testing::AreaOf;
using Testing::Covers;
using Testing::IsAlike;

/// The capital H of the regular font, in ems: its height, and the width of its ink.
constexpr float kCapHeight = 0.729f;
constexpr float kWidthOfH = 0.556f;
/// The colour tolerance at which the edge of a glyph is where its outline is.
constexpr float kHalfInked = 0.45f;

Rect Around(const Vec2& middle, const Vec2& size) { return {middle - size / 2.0f, middle + size / 2.0f}; }

class Drawing : public testing::Test {
protected:
    Drawing() {
        desk.Devices().SetWindowSize({400, 200});
        camera.ShowsSky = false;
        // One metre at a distance of one is 100 pixels.
        camera.FieldOfView = 90;
    }
    ~Drawing() override { EXPECT_THAT(log.Failures(), testing::IsEmpty()); }

    // The result is the shared member, overwritten by the next call. That is why tests call this
    // once per frame and read further pixels from `picture`, which costs no new step.
    const Image& Screen() {
        desk.Step();
        scene.Use<RenderSystem>().ReadScreen(picture);
        return picture;
    }

    Testing::LogCapture log;
    Testing::Graphics graphics;
    Scene scene;
    Testing::Desk desk{scene};
    Camera& camera = CreateMainCamera(scene);
    Node& root = scene.CreateNode("Root");
    Node& screen = Ui::AddScreenCanvas(root, "Screen").GetNode();
    Image picture;
};

TEST_F(Drawing, TextLeavesInkWhereItIsAlignedInTheColoursOfItsTags) {
    RichText& text = Ui::AddLabel(screen, "Text", "<color=red>H</color>", {});
    text.Style = {.FontSize = 40, .Horizontal = HorizontalAlignment::Center};
    const Vec2 size = Vec2(kWidthOfH, kCapHeight) * 40.0f;
    EXPECT_TRUE(Covers(Screen(), kRed, Around({200, 100}, size), kHalfInked));
    // Above the crossbar the letter is open. A filled block of the right size would pass the check
    // before, but not this one.
    EXPECT_TRUE(IsAlike(picture.Pixel(200, 90), kBlack)) << "between the stems";

    // The last tag is left open and holds to the end of the text. From the expected places, a
    // letter advances 30 pixels, and a line is 50 high, 1.25 times the font size.
    text.Text = "<color=red>H</color><color=green>H</color>\n<color=blue>H";
    text.Style.Horizontal = HorizontalAlignment::Left;
    text.Style.Vertical = VerticalAlignment::Top;
    EXPECT_TRUE(Covers(Screen(), kRed, Around({15, 24.6f}, size), kHalfInked));
    EXPECT_TRUE(Covers(picture, kGreen, Around({45, 24.6f}, size), kHalfInked));
    EXPECT_TRUE(Covers(picture, kBlue, Around({15, 74.6f}, size), kHalfInked));

    text.Text = "H";
    Screen();
    // Asks for the canvas's full width of 400, the one the drawing used, so that the question
    // itself does not cause a new layout.
    const auto revision = text.Layout(400).Revision();
    text.Text = "H";
    text.Tint = kYellow;
    text.Style.Horizontal = HorizontalAlignment::Right;
    text.Style.Vertical = VerticalAlignment::Bottom;
    // These mirror the places above: 400 - 15 = 385 across, and one line of 50 at the bottom of
    // 200 gives 150 + 24.6 down.
    EXPECT_TRUE(Covers(Screen(), kYellow, Around({385, 174.6f}, size), kHalfInked));
    // The same text, another tint and another alignment must reuse the finished layout.
    EXPECT_EQ(text.Layout(400).Revision(), revision);
}

TEST_F(Drawing, WorldTextIsUprightSharpFromCloseByAndHiddenByWhatIsInFront) {
    WorldText& text = root.CreateChild("Text", {0, 0, 1}).AddComponent<WorldText>();
    text.Text = "L";
    text.Tint = kRed;
    text.CharacterSize = 0.25f;  // An em of 2 m, or 200 pixels.
    const Rect ink = AreaOf(Screen(), kRed).value();
    EXPECT_NEAR(ink.Height(), kCapHeight * 200, 2);
    // An L has ink in its upper left and lower right corners but none in the upper right, so three
    // pixels tell whether it is turned or mirrored. Five pixels inwards keeps clear of the soft
    // edges.
    const glm::ivec2 first = ink.Min + 5.0f;
    const glm::ivec2 last = ink.Max - 5.0f;
    EXPECT_TRUE(IsAlike(picture.Pixel(first.x, first.y), kRed));
    EXPECT_TRUE(IsAlike(picture.Pixel(last.x, last.y), kRed));
    EXPECT_TRUE(IsAlike(picture.Pixel(last.x, first.y), kBlack));
    EXPECT_TRUE(IsAlike(picture.Pixel(static_cast<int>(ink.Min.x) - 2, 100), kBlack, 0.02f)) << "a blurred edge";

    Node& cover = CreatePrimitive(root, Primitive::Quad, Material::Unlit(kBlue));
    // Between the camera and the text, which is at a distance of 1.
    cover.SetPosition({0, 0, 0.2f});
    EXPECT_FALSE(AreaOf(Screen(), kRed));
}

TEST_F(Drawing, ATurnedAndScaledTextOverflowsItsWorldCanvasAboutTheMiddle) {
    Canvas& canvas = Ui::AddWorldCanvas(root, "Sign", {2.5f, 0.35f}, 1);
    // The canvas faces away and the text is turned back by the same half turn, so the letter reads
    // normally. Half a metre up is 50 pixels above the middle, at y = 50.
    canvas.GetNode().SetPose({{0, 0.5f, 1}, FromEuler({0, 180, 0})});
    PlainText& text = Ui::AddPlainLabel(canvas.GetNode(), "Text", "H", {});
    // One canvas unit is a metre here, so this makes a font size of 32 into 0.32 m, or 32 pixels.
    // It also shrinks the label's box to 0.025 by 0.0035 m, far less than the letter needs.
    text.GetNode().SetLocalScale({0.01f, 0.01f, 1});
    text.GetNode().SetLocalRotation(FromEuler({0, 180, 0}));
    text.Style = {.FontSize = 32, .Horizontal = HorizontalAlignment::Center};
    text.Tint = kGreen;
    EXPECT_TRUE(Covers(Screen(), kGreen, Around({200, 50}, Vec2(kWidthOfH, kCapHeight) * 32.0f), kHalfInked));
}

TEST_F(Drawing, ImagesAreRoundedClippedAndFaded) {
    UiImage& rounded = Ui::AddImage(screen, "Rounded", UiPlace::At({0, 1}, {10, -20}, {100, 60}), kRed, 20);
    Node& window = Ui::AddRect(screen, "Window", UiPlace::At({1, 0}, {-10, 10}, {50, 40}));
    window.GetComponent<UiRect>()->ClipsChildren = true;
    // The image is 250 by 240 before scaling and 125 by 480 after, larger than its window both
    // ways, so what shows is set by the clipping alone.
    Ui::AddImage(window, "Large", UiPlace::Inset(-100), kGreen).GetNode().SetLocalScale({0.5f, 2, 1});
    Ui::AddImage(screen, "Broken", UiPlace::Inset(std::nanf("")), kBlue);

    EXPECT_TRUE(Covers(Screen(), kRed, {{10, 20}, {110, 80}}, 0.1f, 0));
    // The corner's circle has its centre at (30, 40) and a radius of 20. This pixel is about 22
    // away from it and stays empty; the next one is about 18 away and is filled.
    EXPECT_TRUE(IsAlike(picture.Pixel(14, 24), kBlack));
    EXPECT_TRUE(IsAlike(picture.Pixel(17, 27), kRed));
    EXPECT_TRUE(Covers(picture, kGreen, {{340, 150}, {390, 190}}, 0.1f, 0));
    EXPECT_FALSE(AreaOf(picture, kBlue));

    screen.AddComponent<CanvasGroup>().Alpha = 0.5f;
    rounded.GetNode().AddComponent<CanvasGroup>().Alpha = 0.5f;
    // Nested groups multiply: 0.5 * 0.5 leaves a quarter of the red over black.
    EXPECT_TRUE(IsAlike(Screen().Pixel(60, 50), {0.25f, 0, 0}, 0.02f));
}

TEST_F(Drawing, ABackgroundFillsItsOwnCamerasPictureBehindTheSceneAndAnOverlayOnlyTheScreen) {
    Image photo(8, 8, kRed);
    // One row in another colour shows whether the picture is drawn upside down.
    for (int x = 0; x < 8; ++x) photo.SetPixel(x, 7, kGreen);
    Camera& other = root.CreateChild("Other camera").AddComponent<Camera>();
    Canvas& background = other.GetNode().CreateChild("Background").AddComponent<Canvas>();
    background.Space = CanvasSpace::Background;
    background.WorldCamera = other;
    Ui::AddRect(background.GetNode(), "Photo").AddComponent<RawImage>().Picture = std::make_shared<Texture>(photo);
    CreatePrimitive(root, Primitive::Cube, Material::Unlit(kBlue)).SetPosition({0, 0, 5});
    Ui::AddImage(screen, "Overlay", UiPlace::Inset(50), kYellow);

    RenderTarget target(64, 64);
    other.Render(target);
    EXPECT_TRUE(IsAlike(target.Pixels().Pixel(0, 0), kRed));
    EXPECT_TRUE(IsAlike(target.Pixels().Pixel(63, 63), kGreen));
    // Blue at the centre proves two things: the cube is in front of the background, and the
    // screen's yellow overlay is not drawn into another camera's target.
    EXPECT_TRUE(IsAlike(target.Pixels().Pixel(32, 32), kBlue));
    EXPECT_FALSE(AreaOf(Screen(), kRed));
    EXPECT_TRUE(IsAlike(picture.Pixel(200, 100), kYellow));
}

/// Set KIVRA_UI_SAMPLE to the path of a PNG file to look at the theme.
TEST_F(Drawing, APanelOfEveryControlShowsTheirStates) {
    desk.Devices().SetWindowSize({1280, 720});
    camera.ShowsSky = true;
    Node& panel = Ui::AddPanel(screen, "Panel", UiPlace::At({0, 1}, {24, -24}, {440, 560})).GetNode();
    Node& rows = Ui::AddRows(panel, "Rows", UiPlace::Inset(16)).GetNode();
    Ui::AddHeading(rows, "Heading", "Every control");
    // Mixes several scripts with a byte that is not valid UTF-8; none of it may log a failure.
    Ui::AddLabel(rows, "Label", "Größe, скорость, <color=orange>0.25</color>, \xFF and 漢");
    Ui::AddButton(rows, "Button", "Start");
    Ui::AddButton(rows, "Locked", "Locked").IsInteractable = false;
    Toggle& toggle = Ui::AddToggle(rows, "Toggle", "Show hands");
    Ui::AddSlider(rows, "Slider").SetValue(0.4f);
    TextInput& input = Ui::AddTextInput(rows, "Input", "127.0.0.1");
    ScrollView& view = Ui::AddScrollView(rows, "View", UiPlace::Row(260));
    Ui::AddParagraph(view.Content->GetNode(), "Paragraph",
                     "A paragraph is as tall as its lines, <color=red>which break between words</color> and keep "
                     "their colours.\n90fps\t[11.1ms]");
    for (int i = 0; i < 12; ++i) Ui::AddToggle(view.Content->GetNode(), "Row", "Setting " + std::to_string(i));

    Node& sheet = Ui::AddWorldCanvas(root, "Sheet", {440, 560}, 0.002f).GetNode();
    sheet.SetPose({{0.55f, 0, 1}, FromEuler({0, 25, 0})});
    // An empty place makes the copied panel fill the sheet instead of keeping its offset from the
    // corner of the screen.
    scene.Instantiate(panel, {.Parent = sheet}).GetComponent<UiRect>()->Place = {};

    // Reads the latest picture, so Screen has to run after each change. The row is flipped for a
    // window 720 high: 0 becomes 719.
    const auto colorAt = [&](Node& node) {
        const glm::ivec2 pixel = desk.PixelOf(node);
        return picture.Pixel(pixel.x, 719 - pixel.y);
    };
    Screen();
    EXPECT_FALSE(IsAlike(colorAt(toggle.Mark->GetNode()), Theme::kAccent));
    EXPECT_GT(colorAt(*view.GetNode().Find("Scrollbar/Thumb")).b, 0.4f);
    desk.Click(toggle.GetNode());
    desk.Click(input.GetNode());
    desk.Type("10.0.0.7");
    Screen();
    EXPECT_TRUE(IsAlike(colorAt(toggle.Mark->GetNode()), Theme::kAccent));
    EXPECT_TRUE(IsAlike(colorAt(input.Caret->GetNode()), Theme::kAccent));

    if (const char* path = std::getenv("KIVRA_UI_SAMPLE")) {
        // Binary mode, since text mode may alter line-end bytes and spoil the image on some
        // platforms.
        std::ofstream file(path, std::ios::binary);
        std::ranges::copy(EncodePng(picture), std::ostreambuf_iterator<char>(file));
    }
}

}  // namespace
}  // namespace Kivra::Engine
