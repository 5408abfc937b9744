/*
 * Fills in the rows of the editors and passes on what the user does in them. Initialize puts a
 * value into a row's controls; later a click or a finished edit reaches the listeners that were
 * added to the row. Toggle and enum rows keep the current value themselves and raise their own
 * event after a change, while number and vector rows leave the text to their inputs and hand it to
 * listeners unparsed.
 */
#include "demo/fields/value_fields.h"

#include <algorithm>
#include <stdexcept>

#include "demo/common/core/component_logging.h"
#include "engine/reflection/members.h"

namespace Kivra::Tavro::UI {

using Engine::Members;

template <class T>
void ValueField<T>::Describe(Members& members) {
    members.Field("Label", &ValueField::Label);
}

template <class T>
void NumberField<T>::Describe(Members& members) {
    members.Field("Input", &NumberField::Input);
    ValueField<T>::Describe(members);
}

// The template members are defined in this source file, so each type that a row uses must be
// instantiated here or other files will not link. These lines must stay below the definitions,
// since a member defined later would be left out.
template class ValueField<bool>;
template class ValueField<std::int32_t>;
template class ValueField<float>;
template class ValueField<Engine::Vec3>;
template class NumberField<std::int32_t>;
template class NumberField<float>;

void ToggleField::Describe(Members& members) {
    members.Field("OnColor", &ToggleField::OnColor);
    members.Field("OffColor", &ToggleField::OffColor);
    members.Field("TickBox", &ToggleField::TickBox);
    members.Field("Clicker", &ToggleField::Clicker);
    members.Field("IsOn", &ToggleField::IsOn);
    ValueField::Describe(members);
}

// Sets the state directly and not through SetValue, so filling in a row does not raise
// ValueChanged.
void ToggleField::Initialize(const bool& value) {
    IsOn = value;
    TickBox->Tint = GetColor(value);
    // Listening twice would flip it twice.
    Clicker->Clicked.RemoveListener(this, &ToggleField::ToggleValue).AddListener(this, &ToggleField::ToggleValue);
}

void ToggleField::SetValue(bool isOn) {
    // The state and the colour are already new when the listeners run. Setting the value it
    // already has raises nothing, so a listener that sets it again causes no endless loop.
    if (SetValueDirect(isOn) == OperationResult::Changed) ValueChanged.Invoke(isOn);
}

ToggleField::OperationResult ToggleField::SetValueDirect(bool isOn) {
    if (isOn == IsOn) return OperationResult::Unchanged;
    IsOn = isOn;
    TickBox->Tint = GetColor(isOn);
    return OperationResult::Changed;
}

ToggleField& ToggleField::AddValueChangedListener(std::function<void(bool)> callback) {
    ValueChanged.AddListener(std::move(callback));
    return *this;
}

void BooleanField::Describe(Members& members) {
    members.Field("Toggle", &BooleanField::Toggle);
    ValueField::Describe(members);
}

void FloatSliderField::Describe(Members& members) {
    members.Field("Slider", &FloatSliderField::Slider);
    ValueField::Describe(members);
}

void Vector3Field::Describe(Members& members) {
    members.Field("InputX", &Vector3Field::InputX);
    members.Field("InputY", &Vector3Field::InputY);
    members.Field("InputZ", &Vector3Field::InputZ);
    ValueField::Describe(members);
}

void Vector3Field::Initialize(const Engine::Vec3& value) {
    InputX->SetText(Engine::ToText(value.x));
    InputY->SetText(Engine::ToText(value.y));
    InputZ->SetText(Engine::ToText(value.z));
}

// The row is passed as the owner of the listener, and returned so that calls for the three axes
// can be chained.
Vector3Field& Vector3Field::Listen(Engine::TextInput& input, EditListener callback) {
    input.EditEnded.Add(this, std::move(callback));
    return *this;
}

void EnumField::Describe(Members& members) {
    // This row is no ValueField, so it has to register its own label.
    members.Field("Label", &EnumField::Label);
    members.Field("Button", &EnumField::Button);
}

void EnumField::Initialize(const std::string& fieldName, const Engine::Value& value) {
    // Comes first because std::get throws for a value of another type, and then neither the name
    // nor the label has changed.
    Show(std::get<Engine::EnumValue>(value));
    GetNode().SetName(ClassName() + "_" + fieldName);
    Label->Text = fieldName;
    _clicks = Button->Clicked.Subscribe([this] { HandleButtonClicked(); });
}

void EnumField::HandleButtonClicked() {
    // The type is null until Initialize has run, and the next line reads through it.
    if (!Value.Type) Engine::ThrowNullReference(false);
    const auto& values = Value.Type->Entries;
    const int index = GetEnumValueIndex(values, Value.Number);
    // Looks up the position because the numbers of an enum need not be consecutive: with 1, 5 and
    // 9, a 5 is at index 1 and the next value is 9. An empty list gives -1 and throws below, so
    // the remainder is never taken by 0.
    if (index < 0) {
        throw Common::Exception<std::out_of_range>(*this, "enumfield value is missing from enum array: {0}",
                                                   Value.Number);
    }
    // The remainder wraps the last entry round to the first: of three entries, index 2 gives 3 % 3
    // = 0.
    Show({Value.Type, values[static_cast<std::size_t>(index + 1) % values.size()].Value});
    // Raised after Show, so listeners find Value and the button's text up to date.
    _changed.Raise(Value);
}

EnumField& EnumField::AddOnValueChangedListener(std::function<void(Engine::EnumValue)> callback) {
    _changed.Add(std::move(callback));
    return *this;
}

// Keeps the value and its text together and raises no event, which lets Initialize use it too.
void EnumField::Show(Engine::EnumValue value) {
    Value = value;
    Button->GetNode().FindComponent<Engine::CanvasText>()->Text = Engine::ValueToText(value);
}

int GetEnumValueIndex(std::span<const Engine::EnumInfo::Entry> values, std::int32_t value) {
    const auto found =
        std::find_if(values.begin(), values.end(), [&](const auto& each) { return each.Value == value; });
    return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

}  // namespace Kivra::Tavro::UI
