/*
 * Builds an editor row for a value by copying the template that fits the type the value holds.
 * AddRow has MakeRow choose the template, make the copy and attach the change handler; then it
 * fills the row in through IValueField, and last makes it active.
 */
#include "demo/fields/field_templates.h"

#include "demo/common/core/component_logging.h"
#include "demo/common/extensions/node_extensions.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"
#include "engine/ui/theme.h"

namespace Kivra::Tavro::UI {
namespace {

using namespace Engine;
using ChangeHandler = FieldTemplates::ChangeHandler;

template <class Row>
Row& CopyOf(const Ref<Row>& original, const Ref<Node>& parent) {
    return *original->GetScene().Instantiate(original->GetNode(), {.Parent = parent}).template GetComponent<Row>();
}

// The handler hears only text that parses as a T. Other text turns the input red-flagged with the
// theme's error colour until a later edit gives a number.
template <class T>
Component& ListenForNumbers(NumberField<T>& row, ChangeHandler onChange) {
    // Taken before any edit, so that it is the normal colour and not the error colour that gets
    // restored.
    const Color usual = row.Input->Display->Tint;
    return row.AddOnValueEditEndListener([&row, usual, onChange = std::move(onChange)](const std::string& text) {
        const std::optional<Value> number = ParseValue(T{}, text);
        row.Input->Display->Tint = number ? usual : Theme::kErrorText;
        if (number) {
            onChange(*number);
        } else {
            Common::LogError(row, "'{0}' is not a {1}", text, std::is_integral_v<T> ? "whole number" : "number");
        }
    });
}

// A vector row gets no handler, so its three inputs are closed to typing.
Component& Lock(Vector3Field& row) {
    for (const Ref<TextInput>& input : {row.InputX, row.InputY, row.InputZ}) input->IsInteractable = false;
    return row;
}

Component& MakeRow(const FieldTemplates& from, const Value& value, ChangeHandler onChange) {
    // All copies go under the parent of the boolean template, whichever template they come from.
    const Ref<Node> parent = from.BooleanFieldTemplate->GetNode().Parent();
    if (std::holds_alternative<bool>(value)) {
        return CopyOf(from.BooleanFieldTemplate, parent).AddValueChangedListener(std::move(onChange));
    }
    if (std::holds_alternative<float>(value)) {
        return ListenForNumbers(CopyOf(from.FloatFieldTemplate, parent), std::move(onChange));
    }
    if (std::holds_alternative<std::int32_t>(value)) {
        return ListenForNumbers(CopyOf(from.IntegerFieldTemplate, parent), std::move(onChange));
    }
    if (std::holds_alternative<EnumValue>(value)) {
        return CopyOf(from.EnumFieldTemplate, parent).AddOnValueChangedListener(std::move(onChange));
    }
    // Whatever is left is taken for a vector. If it is not one, Initialize in AddRow throws
    // std::bad_variant_access.
    return Lock(CopyOf(from.Vector3FieldTemplate, parent));
}

}  // namespace

void FieldTemplates::DescribeTemplates(Members& members) {
    members.Field("BooleanFieldTemplate", &FieldTemplates::BooleanFieldTemplate);
    members.Field("FloatFieldTemplate", &FieldTemplates::FloatFieldTemplate);
    members.Field("IntegerFieldTemplate", &FieldTemplates::IntegerFieldTemplate);
    members.Field("Vector3FieldTemplate", &FieldTemplates::Vector3FieldTemplate);
    members.Field("EnumFieldTemplate", &FieldTemplates::EnumFieldTemplate);
}

Node& FieldTemplates::AddRow(const std::string& fieldName, const Value& value, ChangeHandler onChange) const {
    Component& row = MakeRow(*this, value, std::move(onChange));
    // Component and IValueField are unrelated types, so this is a cast across the row's class and
    // needs dynamic_cast. The handler is already attached here, but toggle and enum rows raise no
    // change while they are initialised.
    dynamic_cast<IValueField&>(row).Initialize(fieldName, value);
    // Activated last, so that the row does not appear before it has its name and value.
    return Common::SetActiveState(Common::ResetLocal(row.GetNode()), true);
}

}  // namespace Kivra::Tavro::UI
