#pragma once

#include <map>
#include <string>

#include "demo/common/core/singleton_component.h"
#include "demo/fields/field_templates.h"
#include "engine/reflection/class_info.h"

namespace Kivra::Tavro::Managers {

/// The headset's live editor of the skeleton consumer: one row for each field of its table that is a bool, a number or
/// an enumeration. The rows are built when it wakes, and do not follow changes that are made elsewhere.
class DemoDebugManager final : public Common::SingletonComponent<DemoDebugManager>, public UI::FieldTemplates {
public:
    static void Describe(Engine::Members& members);

    /// Of the type that `zero` has.
    static bool SupportedType(const Engine::Value& zero);

    /// While this headset is in a room, the change goes to the server, and takes effect when that has passed it on to
    /// everybody. Otherwise it is made at once.
    void SetSkeletonConsumerField(const Engine::Member& field, const Engine::Value& value);

    /// None when that setting has no row, or one of another class.
    template <class T>
    Engine::Ref<T> GetField(const std::string& fieldName) const {
        const auto row = _rows.find(fieldName);
        return row != _rows.end() && row->second ? row->second->GetComponent<T>() : nullptr;
    }

    UI::Part<Engine::Node> DebugCanvas;
    /// Active while the scene loads, so that what is on it wakes, and hidden from the first frame on.
    UI::Part<Engine::Node> MainPanel;
    /// Holds the rows.
    UI::Part<Engine::Node> DataPanel;
    UI::Part<UI::FloatSliderField> FloatSliderFieldTemplate;

private:
    void OnAwake() override;
    void Start() override { MainPanel->SetActive(false); }

    void HideTemplates();
    void GenerateSkeletonConsumerEditor();

    std::map<std::string, Engine::Ref<Engine::Node>> _rows;
};

}  // namespace Kivra::Tavro::Managers
