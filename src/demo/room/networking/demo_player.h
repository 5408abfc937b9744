#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/multiuser/network_component.h"
#include "engine/reflection/class_info.h"
#include "engine/scene/scene.h"

namespace Kivra::Tavro::Networking {

/// One headset of the room, as every peer has it. It signs on with the server's or the client's manager for as long as
/// it exists, and carries what that headset has to say to all.
class DemoPlayer final : public Engine::NetworkComponent {
public:
    // For the local player. The server relays each to every headset, this one included.
    void SendCharacterChanged(const std::string& characterId);
    void SendHandsVisibilityChange(bool visible);
    /// Has no effect where it arrives.
    void SendConsumedHandsChange(bool value);
    /// For a field of SkeletonConsumer. Throws std::invalid_argument, having sent nothing, for a value that cannot
    /// travel.
    void SendSkeletonFieldChange(const Engine::Member& field, const Engine::Value& value);

    /// The relay itself, on the server, whose own consumer stays as it is. The headsets judge the bytes.
    void BroadcastSkeletonFieldChange(const std::string& fieldName, const std::vector<std::uint8_t>& value);

private:
    void DeclareCalls(Engine::RemoteCalls& calls) override;
    void Awake() override { StartRoutine(Register()); }
    void OnDestroy() override;

    Engine::Routine Register();

    // On the server.
    void BroadcastCharacterChanged(const std::string& characterId);
    void BroadcastHandsVisibilityChange(bool visible);
    void BroadcastConsumedHandChange(bool value);

    // On every headset.
    void SetPersonCharacterModel(const std::string& characterId);
    void SetClientHandsVisibility(bool visible);
    void SetConsumedHandChange(bool value);
    void SetSkeletonConsumerField(const std::string& fieldName, const std::vector<std::uint8_t>& value);
};

/// Marks a player that exists on a headset, whichever headset it stands for.
class LocalPlayer final : public Engine::NetworkComponent {
public:
    /// The last that found itself on a client.
    static Engine::Ref<LocalPlayer> Instance() { return _instance; }
    static bool Exists() { return static_cast<bool>(_instance); }

private:
    void Awake() override { StartRoutine(Initialize()); }

    Engine::Routine Initialize();

    static inline Engine::Ref<LocalPlayer> _instance;
};

struct ActiveClientChangedArgs {
    Engine::Ref<DemoPlayer> Previous;
    Engine::Ref<DemoPlayer> Current;
};

/// In decimal; empty without a player.
std::string GetClientIdString(const Engine::Ref<DemoPlayer>& player);

/// Enables the scene's networked transforms, which wait until there is a room to share.
void EnableNetworkTransforms(const Engine::Scene& scene);

}  // namespace Kivra::Tavro::Networking
