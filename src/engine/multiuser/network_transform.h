#pragma once

#include <optional>

#include "engine/multiuser/network_component.h"

namespace Kivra::Engine {

/// Keeps its node where the object's owner has it. The pose travels relative to the parent, so every peer may place
/// the room as it likes.
///
/// The owner sends up to 30 poses a second, and none while the node rests. On the other peers the node glides to the
/// latest and is held there in every late update; a client that joins late starts at it. While disabled the component
/// neither sends nor moves anything, and it catches up when it is enabled.
class NetworkTransform final : public NetworkComponent {
public:
    /// Sends the pose without waiting for its turn, if this peer owns the object and the others are behind.
    void SendIfMoved();

private:
    friend class Session;

    void LateUpdate() override;
    void OnOwnerChanged(ClientId previous) override;

    void Follow(const Pose& target);
    /// What a newcomer must be told, if anything.
    std::optional<Pose> SharedPose() const { return _target ? _target : _sent; }
    void Forget();

    Pose LocalPose() const;
    void Place(const Pose& local);

    // As the owner.
    std::optional<Pose> _sent;
    double _nextSend = 0;

    // As any other peer.
    std::optional<Pose> _target;
    Pose _origin;
    /// From 0 at the origin to 1 at the target.
    float _progress = 1;
};

}  // namespace Kivra::Engine
