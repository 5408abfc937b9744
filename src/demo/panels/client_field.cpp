/*
 * Shows the id of one client and reports it when the row is pressed. SetId has to be called first,
 * since it is what connects the touch area to Select, which passes the id to the selection
 * listeners.
 */
#include "demo/panels/client_field.h"

#include "demo/common/core/component_logging.h"
#include "engine/reflection/members.h"

namespace Kivra::Tavro::Networking {

void ClientField::Describe(Engine::Members& members) {
    members.Field("IdText", &ClientField::IdText);
    members.Field("TouchArea", &ClientField::TouchArea);
    members.Field("Id", &ClientField::Id);
}

ClientField& ClientField::SetId(std::uint64_t id) {
    Common::LogMessage(*this, "SettingClientPanelId: Id={0}", id);
    Id = id;
    IdText->Text = std::to_string(id);
    // Removed before it is added, so that a second SetId does not make one press select twice.
    TouchArea->Pressed.RemoveListener(this, &ClientField::Select).AddListener(this, &ClientField::Select);
    return *this;
}

void ClientField::Select() {
    Common::LogMessage(*this, "ClientPanelSelected: Id={0}", Id);
    // Id is read at the press, so listeners get the latest one set.
    OnSelected.Invoke(Id);
}

ClientField& ClientField::AddSelectionListener(std::function<void(std::uint64_t)> callback) {
    OnSelected.AddListener(std::move(callback));
    return *this;
}

}  // namespace Kivra::Tavro::Networking
