#pragma once

#include <functional>

#include "demo/fields/value_fields.h"

namespace Kivra::Tavro::UI {

/// The hidden rows that an editor copies, one for each type of setting. An editor inherits them as its own settings.
struct FieldTemplates {
    using ChangeHandler = std::function<void(const Engine::Value&)>;

    static void DescribeTemplates(Engine::Members& members);

    /// Adds a row that shows `value`, as the last sibling of BooleanFieldTemplate. Each change made in it goes to
    /// `onChange`, as a value of the same type. Text that is no such number is marked in the row and reported with an
    /// error line instead. A vector is only shown. Throws for a type without a template.
    Engine::Node& AddRow(const std::string& fieldName, const Engine::Value& value, ChangeHandler onChange) const;

    Part<ToggleField> BooleanFieldTemplate;
    Part<FloatField> FloatFieldTemplate;
    Part<IntegerField> IntegerFieldTemplate;
    Part<Vector3Field> Vector3FieldTemplate;
    Part<EnumField> EnumFieldTemplate;
};

}  // namespace Kivra::Tavro::UI
