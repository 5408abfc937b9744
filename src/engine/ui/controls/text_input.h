#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/canvas_text.h"

namespace Kivra::Engine {

/// One line of text to edit. The first press begins an edit with the whole text selected, so that typing replaces it;
/// another places the caret. Enter, or a press anywhere else, ends the edit. Escape abandons it and brings the earlier
/// text back, and so does hiding or locking the input.
class TextInput final : public Control, public IKeyHandler {
public:
    /// Typing stops here.
    static constexpr std::size_t kMaxBytes = 1024;

    static void Describe(Members& members);

    const std::string& Text() const { return _text; }
    /// Raises nothing.
    void SetText(std::string text);

    bool IsEditing() const { return _isEditing && IsInteractable; }

    /// Shows the text, from the left. It fills a parent that clips it, and slides there to keep the caret in view.
    Ref<CanvasText> Display;
    /// Drawn behind the display, as its sibling; it widens to mark the selected text.
    Ref<Graphic> Caret;
    /// With the text, changed or not.
    Event<const std::string&> EditEnded;

private:
    void OnDisable() override { Abandon(); }
    void Fit(Element& element) override;
    void OnPress(const Pointer& pointer) override;
    bool WantsKeys() const override { return _isEditing; }
    void OnKeys(const Input& input) override;
    void OnFocusLost() override;

    void Abandon();
    void MoveCaret(std::size_t offset);
    void Type(std::string_view typed);
    /// Replaces the selection if there is one, else the bytes between the caret and `other`.
    void Replace(std::size_t other, std::string_view insertion);
    void PlaceCaret(UiRect& displayFrame, UiRect& caretFrame);

    std::string _text;
    std::string _textBeforeEdit;
    /// In bytes.
    std::size_t _caret = 0;
    /// The scene's time when the caret last moved; it blinks from then.
    double _caretTime = 0;
    bool _isAllSelected = false;
    bool _isEditing = false;
};

}  // namespace Kivra::Engine
