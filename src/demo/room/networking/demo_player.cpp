/*
 * Relays what one headset does to the other headsets by way of the server, and applies what comes
 * back. A Send method calls its Broadcast counterpart on the server, which in turn calls a Set
 * method on the clients. DeclareCalls has to list both remote steps. A skeleton field travels as a
 * name with tagged bytes, and ApplyFieldChange tests both on arrival before it touches the
 * consumer. Register and OnDestroy sign the player on and off with the manager that fits the
 * peer's role.
 */
#include "demo/room/networking/demo_player.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

#include "characters/consumer/skeleton_consumer.h"
#include "demo/common/core/component_logging.h"
#include "demo/room/menus/menu_managers.h"
#include "demo/room/networking/demo_client_manager.h"
#include "demo/room/networking/demo_server_manager.h"
#include "demo/room/networking/serialize_binary_data.h"
#include "demo/room/shelf/demo_selection_manager.h"
#include "engine/multiuser/network_transform.h"

namespace Kivra::Tavro::Networking {

using namespace Common;
using namespace Engine;
using namespace Managers;
using namespace Tavro::Utilities::SerializeBinaryData;

namespace {

/// Answers why the change was dropped, if it was.
std::optional<std::string_view> ApplyFieldChange(Reflectable& target, std::string_view name,
                                                 std::span<const std::uint8_t> bytes) {
    const auto fields = target.Class().Fields();
    const auto found = std::ranges::find(fields, name, &Member::Name);
    // The end test has to come first, because the second half dereferences the iterator. A field
    // closed to remote writing gets the same answer as one that does not exist.
    if (found == fields.end() || !(*found)->IsWritableRemotely()) return "no such field";
    const Member& field = **found;
    // Zero() serves as a sample of the field's type. A field whose type has no tag can never match
    // a decoded value, so it is refused here with its own reason.
    if (!TagOf(field.Zero())) return "type not offered";

    std::optional<Decoded> change = ByteArrayToObject(bytes);
    if (!change) return "malformed value";
    // Nothing is converted: an Integer 1 sent to a float field is refused, not stored as 1.0.
    if (change->Type != TagOf(field.Zero())) return "type mismatch";
    // An enumerator arrives as a bare number. It must be paired with the field's own enumeration
    // type before Set, and only if that type defines the number.
    if (const auto* choice = std::get_if<EnumValue>(&field.Zero())) {
        // This get cannot throw: the tags are equal by now, and an Enumeration is decoded as an
        // std::int32_t.
        const std::int32_t number = std::get<std::int32_t>(change->Value);
        if (!choice->Type->IsDefined(number)) return "malformed value";
        change->Value = EnumValue{choice->Type, number};
    }
    field.Set(target, change->Value);
    return std::nullopt;
}

}  // namespace

// The Broadcast calls are declared for the owner and the Set calls for the server, following the
// two directions of the relay.
void DemoPlayer::DeclareCalls(RemoteCalls& calls) {
    calls.Add("BroadcastCharacterChanged", &DemoPlayer::BroadcastCharacterChanged, Caller::Owner);
    calls.Add("SetPersonCharacterModel", &DemoPlayer::SetPersonCharacterModel, Caller::Server);
    calls.Add("BroadcastHandsVisibilityChange", &DemoPlayer::BroadcastHandsVisibilityChange, Caller::Owner);
    calls.Add("SetClientHandsVisibility", &DemoPlayer::SetClientHandsVisibility, Caller::Server);
    calls.Add("BroadcastConsumedHandChange", &DemoPlayer::BroadcastConsumedHandChange, Caller::Owner);
    calls.Add("SetConsumedHandChange", &DemoPlayer::SetConsumedHandChange, Caller::Server);
    calls.Add("BroadcastSkeletonFieldChange", &DemoPlayer::BroadcastSkeletonFieldChange, Caller::Owner);
    calls.Add("SetSkeletonConsumerField", &DemoPlayer::SetSkeletonConsumerField, Caller::Server);
}

// The role may not be known yet when Awake starts this, so it waits frame by frame until the peer
// is a server or a client.
Routine DemoPlayer::Register() {
    LogMessage(*this, "WaitingForInitialization");
    while (!IsServer() && !IsClient()) co_await NextFrame{};
    LogMessage(*this, "Initializing: IsServer={0}, IsLocalPlayer={1}", IsServer(), IsLocalPlayer());
    // The server's role is tested first, so a peer with both roles registers with the server's
    // manager only.
    if (IsServer()) {
        DemoServerManager::Register(*this);
    } else {
        DemoClientManager::RegisterUser(*this);
    }
}

void DemoPlayer::OnDestroy() {
    LogMessage(*this, "DestroyingUser: Id={0}", OwnerId());
    if (IsClient()) DemoClientManager::RemoveUser(*this);
    if (IsServer()) DemoServerManager::Remove(*this);
}

void DemoPlayer::SendCharacterChanged(const std::string& characterId) {
    CallServer(&DemoPlayer::BroadcastCharacterChanged, characterId);
}

void DemoPlayer::SendHandsVisibilityChange(bool visible) {
    CallServer(&DemoPlayer::BroadcastHandsVisibilityChange, visible);
}

void DemoPlayer::SendConsumedHandsChange(bool value) { CallServer(&DemoPlayer::BroadcastConsumedHandChange, value); }

// The bytes are made before CallServer runs, which is why a throw leaves nothing sent.
void DemoPlayer::SendSkeletonFieldChange(const Member& field, const Value& value) {
    CallServer(&DemoPlayer::BroadcastSkeletonFieldChange, field.Name(), ObjectToByteArray(value));
}

void DemoPlayer::BroadcastCharacterChanged(const std::string& characterId) {
    // SetPersonCharacterModel is called on the clients, so the server changes its own character
    // here.
    Tavro::Utilities::ChangeCharacterLocally::Perform(characterId);
    CallClients(&DemoPlayer::SetPersonCharacterModel, characterId);
}

void DemoPlayer::BroadcastHandsVisibilityChange(bool visible) {
    CallClients(&DemoPlayer::SetClientHandsVisibility, visible);
}

void DemoPlayer::BroadcastConsumedHandChange(bool value) { CallClients(&DemoPlayer::SetConsumedHandChange, value); }

// Reached from a headset through SendSkeletonFieldChange, and directly from
// DemoServerManager::ChangeField on the server.
void DemoPlayer::BroadcastSkeletonFieldChange(const std::string& fieldName, const std::vector<std::uint8_t>& value) {
    CallClients(&DemoPlayer::SetSkeletonConsumerField, fieldName, value);
}

void DemoPlayer::SetPersonCharacterModel(const std::string& characterId) {
    Tavro::Utilities::ChangeCharacterLocally::Perform(characterId);
}

void DemoPlayer::SetClientHandsVisibility(bool visible) {
    if (const auto hands = DemoHandsManager::InstanceIn(GetScene())) hands->ToggleHandsVisibilityLocal(visible);
}

void DemoPlayer::SetConsumedHandChange(bool) {}

void DemoPlayer::SetSkeletonConsumerField(const std::string& fieldName, const std::vector<std::uint8_t>& value) {
    // Inactive nodes are searched too, so a consumer that is switched off still takes the change.
    const auto consumer = GetScene().FindComponent<Stage::SDK::SkeletonConsumer>(Search::IncludeInactive);
    if (!consumer) return;
    // An empty answer means that the field was set. A refusal is only logged, and the sender does
    // not hear of it.
    if (const auto reason = ApplyFieldChange(*consumer, fieldName, value)) {
        LogWarning(*this, "dropped the change of field '{0}': {1}", fieldName, *reason);
    }
}

// On a peer that never becomes a client the wait does not end, and the player does not become the
// instance.
Routine LocalPlayer::Initialize() {
    while (!IsClient()) co_await NextFrame{};
    LogMessage(*this, "Initializing: LocalPlayer");
    _instance = this;
}

std::string GetClientIdString(const Ref<DemoPlayer>& player) { return player ? std::to_string(player->OwnerId()) : ""; }

void EnableNetworkTransforms(const Scene& scene) {
    for (const auto& transform : scene.FindComponents<NetworkTransform>(Search::IncludeInactive)) {
        transform->SetEnabled(true);
    }
}

}  // namespace Kivra::Tavro::Networking
