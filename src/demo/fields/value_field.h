#pragma once

#include <cstdint>
#include <string>

#include "demo/common/core/locate_field_objects.h"
#include "engine/reflection/value.h"
#include "engine/ui/graphics/canvas_text.h"

namespace Kivra::Tavro::UI {

/// A row that shows one named value, whatever its type.
class IValueField {
public:
    virtual ~IValueField() = default;

    /// Of the row's node.
    virtual const std::string& name() const = 0;
    /// Calls the node after the row's class and `fieldName`, and shows both the name and the value. Throws
    /// std::bad_variant_access for a value of another type.
    virtual void Initialize(const std::string& fieldName, const Engine::Value& value) = 0;
};

/// The base of the rows for a `T`. A child called "Label" becomes its label; a subclass's parts come from the scene.
template <class T>
class ValueField : public Engine::Component, public IValueField {
public:
    static void Describe(Engine::Members& members);

    const std::string& name() const final { return GetNode().Name(); }
    void Initialize(const std::string& fieldName, const Engine::Value& value) final {
        InitializeField(fieldName, std::get<T>(value));
    }
    void InitializeField(const std::string& fieldName, const T& value) {
        GetNode().SetName(ClassName() + "_" + fieldName);
        Label->Text = fieldName;
        Initialize(value);
    }

    Common::ReadOnlyFieldAttribute<Engine::Ref<Engine::RichText>> Label;

protected:
    virtual void Initialize(const T& /*value*/) {}

private:
    void Awake() final { Common::LocateFieldObjects::LocateFields(*this); }
};

}  // namespace Kivra::Tavro::UI
