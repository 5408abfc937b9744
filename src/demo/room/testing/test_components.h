#pragma once

#include "demo/common/components/text_output.h"
#include "demo/common/core/singleton_component.h"
#include "demo/room/hands/hand_grab.h"
#include "engine/multiuser/network_component.h"

// Components with which to try the hands and the networking out in a running scene.
namespace Kivra::Tavro::Testing {

/// Shows whether each hand is grabbing.
class GrabTest final : public Common::SingletonComponent<GrabTest> {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Kivra::UI::Textual::TextOutputComponent> GrabDisplay;
    Engine::Ref<Components::HandGrab> LeftHandGrab;
    Engine::Ref<Components::HandGrab> RightHandGrab;

private:
    void Start() override;
    void Update() override;
};

/// Turns its node's mesh yellow at a touch of the HandProximityEvent there, and white when the last hand is gone.
class InteractiveCubeTest final : public Engine::Component {
    void Awake() override;

    void Paint(const Engine::Color& color);
};

/// Asks the server for its object, or hands it back. Each flag acts once in the next update, and clears itself.
class TEST_ChangeNetworkedOwner final : public Engine::NetworkComponent {
public:
    static void Describe(Engine::Members& members);

    bool OutputClientId = false;
    bool SendOwnershipRequest = false;
    bool SendOwnershipRevokeRequest = false;

    /// On the server. A request that names another client than its sender is dropped.
    void RequestOwnership(Engine::ClientId clientId);
    void RevokeOwnership();

private:
    void DeclareCalls(Engine::RemoteCalls& calls) override;
    void Update() override;
};

}  // namespace Kivra::Tavro::Testing
