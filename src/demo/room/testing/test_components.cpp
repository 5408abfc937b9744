#include "demo/room/testing/test_components.h"

#include <utility>

#include "demo/common/core/lookups.h"
#include "demo/room/hands/hand_proximity_event.h"
#include "engine/hands/hands_manager.h"
#include "engine/reflection/members.h"
#include "engine/render/mesh_renderer.h"

namespace Kivra::Tavro::Testing {

using namespace Common;
using namespace Engine;
using Tavro::Components::HandGrab;
using Tavro::Components::HandProximityEvent;

void GrabTest::Describe(Members& members) {
    members.Field("GrabDisplay", &GrabTest::GrabDisplay);
    members.Field("LeftHandGrab", &GrabTest::LeftHandGrab);
    members.Field("RightHandGrab", &GrabTest::RightHandGrab);
}

void GrabTest::Start() {
    const auto hands = GetSceneComponent<HandsManager>(*this);
    LeftHandGrab = hands->LeftHand->GetNode().GetComponent<HandGrab>();
    RightHandGrab = hands->RightHand->GetNode().GetComponent<HandGrab>();
}

void GrabTest::Update() {
    if (!GrabDisplay || !LeftHandGrab || !RightHandGrab) return;
    auto& output = GrabDisplay->Output();
    output.Clear();
    output.AddText(Compose("LeftHand: Grabbing={0}\n", LeftHandGrab->IsGrabbing()));
    output.AddText(Compose("RightHand: Grabbing={0}", RightHandGrab->IsGrabbing()));
}

void InteractiveCubeTest::Awake() {
    const auto proximity = GetNode().GetComponent<HandProximityEvent>();
    proximity->OnProximityEnter.AddListener(this, [this](const Ref<Node>&) { Paint(kYellow); });
    proximity->OnProximityExitAll.AddListener(this, [this] { Paint(kWhite); });
}

void InteractiveCubeTest::Paint(const Color& color) {
    GetNode().GetComponent<MeshRenderer>()->OwnMaterial()->SetColor(color);
}

void TEST_ChangeNetworkedOwner::Describe(Members& members) {
    members.Field("OutputClientId", &TEST_ChangeNetworkedOwner::OutputClientId);
    members.Field("SendOwnershipRequest", &TEST_ChangeNetworkedOwner::SendOwnershipRequest);
    members.Field("SendOwnershipRevokeRequest", &TEST_ChangeNetworkedOwner::SendOwnershipRevokeRequest);
}

void TEST_ChangeNetworkedOwner::DeclareCalls(RemoteCalls& calls) {
    calls.Add("RequestOwnership", &TEST_ChangeNetworkedOwner::RequestOwnership, Caller::AnyClient);
    calls.Add("RevokeOwnership", &TEST_ChangeNetworkedOwner::RevokeOwnership, Caller::AnyClient);
}

void TEST_ChangeNetworkedOwner::Update() {
    if (std::exchange(OutputClientId, false)) LogMessage(*this, "ClientId: {0}", LocalClientId());
    if (std::exchange(SendOwnershipRequest, false)) {
        LogMessage(*this, "RequestingOwnership");
        CallServer(&TEST_ChangeNetworkedOwner::RequestOwnership, LocalClientId());
    }
    if (std::exchange(SendOwnershipRevokeRequest, false)) {
        LogMessage(*this, "RequestingOwnershipRevoke");
        CallServer(&TEST_ChangeNetworkedOwner::RevokeOwnership);
    }
}

void TEST_ChangeNetworkedOwner::RequestOwnership(ClientId clientId) {
    if (VerifySender(clientId)) GetNetworkObject().SetOwner(clientId);
}

void TEST_ChangeNetworkedOwner::RevokeOwnership() { GetNetworkObject().SetOwner(kServerId); }

}  // namespace Kivra::Tavro::Testing
