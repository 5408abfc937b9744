/*
 * Edits one line of UTF-8 text through a caret kept as a byte offset. A press begins the edit, and
 * OnKeys then applies each frame's keys, with changes going through Replace and caret moves
 * through MoveCaret. The edit ends in OnFocusLost, which reports the text, or in Abandon, which
 * restores it. Fit shows the result by placing the display and the caret.
 */
#include "engine/ui/controls/text_input.h"

#include <algorithm>
#include <cmath>

#include "engine/device/input.h"
#include "engine/reflection/members.h"
#include "engine/ui/canvas/ui_rect.h"
#include "engine/ui/text/utf8.h"

namespace Kivra::Engine {
namespace {

constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1;

}  // namespace

void TextInput::Describe(Members& members) {
    members.Field("Display", &TextInput::Display);
    members.Field("Caret", &TextInput::Caret);
    members.Property("Text", &TextInput::Text, &TextInput::SetText);
    Control::Describe(members);
}

void TextInput::SetText(std::string text) {
    _text = std::move(text);
    // Text set during an edit also becomes what Escape brings back.
    _textBeforeEdit = _text;
    MoveCaret(_text.size());
}

void TextInput::OnPress(const Pointer& pointer) {
    if (!std::exchange(_isEditing, true)) {
        _textBeforeEdit = _text;
        MoveCaret(_text.size());
        // Must follow MoveCaret, which clears the selection. The caret is thus at the end whenever
        // all is selected.
        _isAllSelected = !_text.empty();
        return;
    }
    const auto frame = Display ? Display->GetNode().GetComponent<UiRect>() : nullptr;
    if (const auto point = frame ? pointer.PointOn(frame->GetNode()) : std::nullopt) {
        // The layout measures in ems, so the distance from the frame's left edge is divided by the
        // font size.
        const float x = (point->x - frame->Area().Min.x) / Display->Style.FontSize;
        MoveCaret(Display->Layout(frame->Area().Width()).OffsetAt(x));
    }
}

void TextInput::OnKeys(const Input& input) {
    if (!IsInteractable || input.WasPressed(Key::Escape)) return Abandon();

    if (input.WasStruck(Key::Home)) MoveCaret(0);
    if (input.WasStruck(Key::End)) MoveCaret(_text.size());
    if (input.WasStruck(Key::Left)) MoveCaret(_isAllSelected ? 0 : PreviousCharacter(_text, _caret));
    if (input.WasStruck(Key::Right)) MoveCaret(NextCharacter(_text, _caret));
    if (input.WasStruck(Key::Backspace)) Replace(PreviousCharacter(_text, _caret), {});
    if (input.WasStruck(Key::Delete)) Replace(NextCharacter(_text, _caret), {});
    Type(input.TypedText());
    // Last, so that text typed in the same frame as Enter is part of what listeners hear.
    if (input.WasPressed(Key::Enter)) OnFocusLost();
}

void TextInput::OnFocusLost() {
    if (!IsEditing()) return Abandon();
    _isEditing = false;
    // A copy, because a listener may set the text while later ones have yet to hear it.
    EditEnded.Raise(std::string(_text));
}

void TextInput::Abandon() {
    // The flag makes this harmless when no edit is under way: the text stays as it is.
    if (std::exchange(_isEditing, false)) SetText(_textBeforeEdit);
}

void TextInput::MoveCaret(std::size_t offset) {
    _caret = std::min(offset, _text.size());
    // Restarts the blink, so the caret is visible right after it moves.
    _caretTime = Time().Now;
    _isAllSelected = false;
}

void TextInput::Type(std::string_view typed) {
    while (!typed.empty()) {
        const DecodedCharacter character = DecodeUtf8(typed);
        // A selection is about to be replaced, so it makes room. At 1023 bytes a two-byte
        // character is skipped, yet a one-byte one after it still fits.
        const bool hasRoom = _isAllSelected || _text.size() + character.Length <= kMaxBytes;
        if (character.Code >= ' ' && hasRoom) Replace(_caret, typed.substr(0, character.Length));
        typed.remove_prefix(character.Length);
    }
}

void TextInput::Replace(std::size_t other, std::string_view insertion) {
    // `other` may lie on either side: before the caret for Backspace, after it for Delete, and at
    // it for plain typing, which removes nothing.
    const std::size_t start = _isAllSelected ? 0 : std::min(_caret, other);
    const std::size_t end = _isAllSelected ? _text.size() : std::max(_caret, other);
    _text.replace(start, end - start, insertion);
    MoveCaret(start + insertion.size());
}

void TextInput::Fit(Element&) {
    if (!Display || !Caret) return;
    Display->Text = _text;
    // Shown for the first half second and hidden for the next; a selection does not blink.
    const bool isBlinkedOff = !_isAllSelected && std::fmod(Time().Now - _caretTime, kBlinkSeconds) > kBlinkSeconds / 2;
    Caret->SetEnabled(IsEditing() && !isBlinkedOff);

    UiRect& displayFrame = *Display->GetNode().GetComponent<UiRect>();
    if (IsEditing()) {
        PlaceCaret(displayFrame, *Caret->GetNode().GetComponent<UiRect>());
    } else {
        displayFrame.Place.Position.x = 0;
    }
}

void TextInput::PlaceCaret(UiRect& displayFrame, UiRect& caretFrame) {
    const float em = Display->Style.FontSize;
    const float room = displayFrame.Area().Width() - kCaretWidth;
    const TextLayout& layout = Display->Layout(displayFrame.Area().Width());
    const float caretX = layout.CaretX(_caret) * em;

    // The text slides no further than it must to keep the caret in view, and leaves no gap after its end.
    float& slide = displayFrame.Place.Position.x;
    // With room 100 and text 150 wide, a caret at the end slides it to -50; moving the caret to 20
    // then brings it to -20. Text 60 wide would give 40 here, which the 0 below holds at the left
    // edge.
    slide = std::max(slide, room - layout.CaretX(_text.size()) * em);
    slide = std::min({std::max(slide, -caretX), room - caretX, 0.0f});

    const float left = _isAllSelected ? 0 : caretX;
    caretFrame.Place = UiPlace::At({0, 0.5f}, {slide + left, 0}, {caretX - left + kCaretWidth, Font::kLineHeight * em});
}

}  // namespace Kivra::Engine
