/*
 * Builds the rows that edit the skeleton consumer on the headset and carries their edits back. On
 * waking, the handles are bound, the templates are hidden, and the consumer's fields are walked to
 * make rows. TypeNameOf serves twice: an empty name keeps a field out of the editor, and a filled
 * one labels it in the logged summary. A row's callback ends in SetSkeletonConsumerField, which
 * picks the network or the local consumer at the moment of the edit.
 */
#include "demo/panels/demo_debug_manager.h"

#include "characters/consumer/skeleton_consumer.h"
#include "demo/common/core/lookups.h"
#include "demo/common/extensions/node_extensions.h"
#include "demo/room/networking/demo_client_manager.h"
#include "demo/room/networking/demo_player.h"
#include "engine/reflection/members.h"

namespace Kivra::Tavro::Managers {
namespace {

using namespace Common;
using namespace Engine;
using Stage::SDK::SkeletonConsumer;

/// Empty for a type that the editor does not offer.
std::string_view TypeNameOf(const Value& value) {
    // An enumeration reports the name of its own type, so one whose type had an empty name would
    // count as unsupported.
    if (const auto* choice = std::get_if<EnumValue>(&value)) return choice->Type->Name;
    if (std::holds_alternative<bool>(value)) return "Boolean";
    if (std::holds_alternative<float>(value)) return "Single";
    return std::holds_alternative<std::int32_t>(value) ? "Int32" : "";
}

}  // namespace

void DemoDebugManager::Describe(Members& members) {
    members.Field("DebugCanvas", &DemoDebugManager::DebugCanvas);
    members.Field("MainPanel", &DemoDebugManager::MainPanel);
    members.Field("DataPanel", &DemoDebugManager::DataPanel);
    members.Field("FloatSliderFieldTemplate", &DemoDebugManager::FloatSliderFieldTemplate);
    DescribeTemplates(members);
}

bool DemoDebugManager::SupportedType(const Value& zero) { return !TypeNameOf(zero).empty(); }

void DemoDebugManager::SetSkeletonConsumerField(const Member& field, const Value& value) {
    // Looked up on each edit rather than kept, so rows built before a room was joined still send
    // their changes through it.
    const auto client = DemoClientManager::InstanceIn(GetScene());
    if (client && client->LocalUser()) {
        client->LocalUser()->SendSkeletonFieldChange(field, value);
    } else {
        field.Set(*GetScene().FindComponent<SkeletonConsumer>(Search::IncludeInactive), value);
    }
}

void DemoDebugManager::OnAwake() {
    // Has to come first, since the lines below use the panel and template handles that it binds.
    LocateFieldObjects::LocateFields(*this);
    MainPanel->SetActive(true);
    HideTemplates();
    // The rows are laid out in the panel's own space, so however it is turned makes no difference to them.
    GenerateSkeletonConsumerEditor();
}

void DemoDebugManager::HideTemplates() {
    const Ref<Component> templates[] = {BooleanFieldTemplate, FloatSliderFieldTemplate, FloatFieldTemplate,
                                        IntegerFieldTemplate, Vector3FieldTemplate,     EnumFieldTemplate};
    for (const Ref<Component>& each : templates) SetActiveNullable(each, false);
}

void DemoDebugManager::GenerateSkeletonConsumerEditor() {
    const Ref<SkeletonConsumer> consumer = GetSceneComponent<SkeletonConsumer>(*this);
    std::string summary = "SkeletonConsumer";
    for (const Member* field : consumer->Class().Fields()) {
        // The field's zero value stands for its type, so the choice does not depend on what the
        // consumer holds now. A Vec3 field, for example, gets an empty type name and is skipped.
        if (!SupportedType(field->Zero())) continue;
        const Value value = field->Get(*consumer);
        summary += Compose("\n{0}={1} [{2}]", field->Name(), ValueToText(value), TypeNameOf(value));
        // The callback keeps the pointer to the member, so the class's field table has to outlive
        // the row.
        _rows[field->Name()] =
            AddRow(field->Name(), value, [self = Ref<DemoDebugManager>(this), field](const Value& changed) {
                self->SetSkeletonConsumerField(*field, changed);
            });
    }
    Log::Info(summary);
}

}  // namespace Kivra::Tavro::Managers
