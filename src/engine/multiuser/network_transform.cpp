#include "engine/multiuser/network_transform.h"

#include "engine/scene/node.h"

namespace Kivra::Engine {
namespace {

constexpr float kSendInterval = 1.0f / 30;
/// Lets a send fall on every third frame at 90 Hz, however the frame times round.
constexpr double kSendSlack = 0.002;
/// Less than half a millimetre, or about a tenth of a degree, is the trembling of a body at rest.
constexpr float kRestDistance = 5e-4f;
constexpr float kRestTurn = 1e-3f;

bool AreAlike(const Pose& a, const Pose& b) {
    const Quat turn = Inverse(a.Rotation) * b.Rotation;
    return glm::distance(a.Position, b.Position) < kRestDistance &&
           glm::length(Vec3(turn.x, turn.y, turn.z)) < kRestTurn;
}

}  // namespace

void NetworkTransform::LateUpdate() {
    if (_target) {
        _progress = Clamp01(_progress + Time().Delta / kSendInterval);
        Place({glm::mix(_origin.Position, _target->Position, _progress),
               Slerp(_origin.Rotation, _target->Rotation, _progress)});
    } else if (Time().Now >= _nextSend) {
        SendIfMoved();
    }
}

void NetworkTransform::SendIfMoved() {
    if (!IsRunning() || !GetNetworkObject().IsOwnedHere()) return;
    const Pose pose = LocalPose();
    if (_sent && AreAlike(*_sent, pose)) return;
    _sent = pose;
    _nextSend = Time().Now + kSendInterval - kSendSlack;
    SendPose(pose);
}

void NetworkTransform::OnOwnerChanged(ClientId) {
    if (GetNetworkObject().IsOwnedHere()) {
        if (_target && IsRunning()) Place(*_target);
        Forget();
    } else if (_sent) {
        // Until the new owner speaks, the last word is this peer's.
        Follow(*std::exchange(_sent, std::nullopt));
    }
}

void NetworkTransform::Follow(const Pose& target) {
    _origin = _target ? LocalPose() : target;
    _target = target;
    _progress = 0;
}

void NetworkTransform::Forget() {
    _sent.reset();
    _target.reset();
}

Pose NetworkTransform::LocalPose() const { return {GetNode().LocalPosition(), GetNode().LocalRotation()}; }

void NetworkTransform::Place(const Pose& local) {
    GetNode().SetLocalPosition(local.Position);
    GetNode().SetLocalRotation(local.Rotation);
}

}  // namespace Kivra::Engine
