#pragma once

#include <string>

#include "demo/fields/value_fields.h"

// Each works on the first text, or the first input, at or below a node, and does nothing when there is none.
namespace Kivra::Tavro::Extensions {

inline Engine::Button& SetButtonLabel(Engine::Button& button, std::string label) {
    if (const auto text = button.GetNode().FindComponent<Engine::RichText>()) text->Text = std::move(label);
    return button;
}

/// Unlocks the input, or locks it.
inline Engine::Node& ToggleInputField(Engine::Node& entity, bool value) {
    if (const auto input = entity.FindComponent<Engine::TextInput>()) input->IsInteractable = value;
    return entity;
}

inline Engine::Node& AddListenerToInputEnd(Engine::Node& entity, UI::EditListener action) {
    if (const auto input = entity.FindComponent<Engine::TextInput>()) input->EditEnded.Add(std::move(action));
    return entity;
}

/// No listener hears of it.
inline Engine::Node& SetInputFieldText(Engine::Node& entity, std::string value) {
    if (const auto input = entity.FindComponent<Engine::TextInput>()) input->SetText(std::move(value));
    return entity;
}

}  // namespace Kivra::Tavro::Extensions
