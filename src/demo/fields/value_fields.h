#pragma once

#include <functional>
#include <span>
#include <vector>

#include "demo/common/components/pointer_capture.h"
#include "demo/fields/value_field.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_input.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/images.h"

// The rows of the editors. Numbers are shown with a dot, whatever the locale. A listener lasts as long as its row.
namespace Kivra::Tavro::UI {

/// A part of a row, which the scene gives it.
template <class T>
using Part = Common::ReadOnlyFieldAttribute<Engine::Ref<T>>;

/// Hears the text of an input whenever an edit of it ends.
using EditListener = std::function<void(const std::string&)>;

/// A tick box that a click flips.
class ToggleField final : public ValueField<bool> {
public:
    using ValueField<bool>::Initialize;

    enum class OperationResult { Changed, Unchanged };

    static void Describe(Engine::Members& members);

    void ToggleValue() { SetValue(!IsOn); }
    /// Raises ValueChanged when that is a change.
    void SetValue(bool isOn);
    /// Raises nothing.
    OperationResult SetValueDirect(bool isOn);
    Engine::Color GetColor(bool isOn) const { return isOn ? OnColor : OffColor; }
    ToggleField& AddValueChangedListener(std::function<void(bool)> callback);

    Engine::Color OnColor = Engine::kGreen;
    Engine::Color OffColor = Engine::kRed;
    Part<Engine::UiImage> TickBox;
    Part<Touch::CapturePointerClick> Clicker;
    bool IsOn = false;
    Common::EventClassBool ValueChanged;

private:
    void Initialize(const bool& value) override;
};

class BooleanField final : public ValueField<bool> {
public:
    using ValueField<bool>::Initialize;

    static void Describe(Engine::Members& members);

    Part<Engine::Toggle> Toggle;

private:
    void Initialize(const bool& value) override { Toggle->SetOn(value); }
};

/// The base of the rows with one number to type.
template <class T>
class NumberField : public ValueField<T> {
public:
    using ValueField<T>::Initialize;

    static void Describe(Engine::Members& members);

    NumberField& AddOnValueEditEndListener(EditListener callback) {
        Input->EditEnded.Add(this, std::move(callback));
        return *this;
    }

    Part<Engine::TextInput> Input;

private:
    void Initialize(const T& value) override { Input->SetText(Engine::ValueToText(value)); }
};

class FloatField final : public NumberField<float> {};
class IntegerField final : public NumberField<std::int32_t> {};

/// Leaves its slider, bounds and value alike, to whoever uses it.
class FloatSliderField final : public ValueField<float> {
public:
    static void Describe(Engine::Members& members);

    Part<Engine::Slider> Slider;
};

class Vector3Field final : public ValueField<Engine::Vec3> {
public:
    using ValueField<Engine::Vec3>::Initialize;

    static void Describe(Engine::Members& members);

    Vector3Field& AddOnXValueEditEndListener(EditListener callback) { return Listen(*InputX, std::move(callback)); }
    Vector3Field& AddOnYValueEditEndListener(EditListener callback) { return Listen(*InputY, std::move(callback)); }
    Vector3Field& AddOnZValueEditEndListener(EditListener callback) { return Listen(*InputZ, std::move(callback)); }

    Part<Engine::TextInput> InputX;
    Part<Engine::TextInput> InputY;
    Part<Engine::TextInput> InputZ;

private:
    void Initialize(const Engine::Vec3& value) override;
    Vector3Field& Listen(Engine::TextInput& input, EditListener callback);
};

/// A button that names an enumerator, and steps to the next with each click.
class EnumField final : public Engine::Component, public IValueField {
public:
    static void Describe(Engine::Members& members);

    const std::string& name() const override { return GetNode().Name(); }
    void Initialize(const std::string& fieldName, const Engine::Value& value) override;

    /// After the last comes the first. Throws std::out_of_range when Value is none of the declared ones.
    void HandleButtonClicked();
    EnumField& AddOnValueChangedListener(std::function<void(Engine::EnumValue)> callback);

    Part<Engine::RichText> Label;
    Part<Engine::Button> Button;
    /// Of no type until the row is initialised.
    Engine::EnumValue Value{};

private:
    void Awake() override { Common::LocateFieldObjects::LocateFields(*this); }
    void Show(Engine::EnumValue value);

    Engine::Event<Engine::EnumValue> _changed;
    Engine::Subscription _clicks;
};

/// -1 when it is not among them.
int GetEnumValueIndex(std::span<const Engine::EnumInfo::Entry> values, std::int32_t value);

}  // namespace Kivra::Tavro::UI
