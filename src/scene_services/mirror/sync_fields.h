#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Kivra::Engine {
class Member;
}

namespace Kivra::Stage::SDK::Utilities {

class PeerMirror;

/// Keeps the plain fields of one component equal on every device of the installation. The component must be on this
/// node, for that is where the other devices look for its twin.
///
/// Only changes are sent, so a device that joins later keeps its own values until the next one. A device that mirrors
/// the same component sends a received change back once; the sender finds nothing new in it, and the echo ends.
class SyncFields final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    SyncFields();
    ~SyncFields() override;

    Engine::Ref<Engine::Component> component;
    /// The least frame time between two comparisons, in seconds.
    float UpdateInterval = 0.1f;

private:
    struct Watched {
        const Engine::Member* Field;
        /// As it goes on the wire, which also makes a NaN equal to itself. Nothing before the first comparison.
        std::optional<std::string> LastValue;
    };

    void Start() override;
    void Update() override;
    void FollowDevices();

    double _lastUpdate = 0;
    std::vector<Watched> _valueByField;
    std::string _goPath;
    std::string _componentTypeName;
    std::vector<std::unique_ptr<PeerMirror>> _peers;
};

}  // namespace Kivra::Stage::SDK::Utilities
