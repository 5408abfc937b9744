#pragma once

#include <functional>
#include <utility>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Kivra::Stage::SDK {

/// Passes the requests of a scene's controls, to save an anchor or to put its visual away, on to whoever listens.
class AnchorVisualization final : public Engine::Component {
public:
    Engine::Event<AnchorVisualization&> OnSaveRequest;
    Engine::Event<> OnDisableRequest;

    AnchorVisualization& CallOnSaveRequest(std::function<void(AnchorVisualization&)> handler) {
        OnSaveRequest.Add(std::move(handler));
        return *this;
    }

    void RequestSave() { OnSaveRequest.Raise(*this); }
    void RequestDisable() { OnDisableRequest.Raise(); }
};

}  // namespace Kivra::Stage::SDK
