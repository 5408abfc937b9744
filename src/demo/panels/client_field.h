#pragma once

#include <cstdint>
#include <functional>

#include "demo/common/components/pointer_capture.h"
#include "demo/common/core/locate_field_objects.h"
#include "engine/ui/graphics/canvas_text.h"

namespace Kivra::Tavro::Networking {

/// The row of one connected headset on the operator panel.
class ClientField final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    /// Shows the id, and from then on a press selects the row.
    ClientField& SetId(std::uint64_t id);
    void Select();
    ClientField& AddSelectionListener(std::function<void(std::uint64_t)> callback);

    Engine::Ref<Engine::PlainText> IdText;
    Engine::Ref<Touch::CapturePointerDown> TouchArea;
    std::uint64_t Id = 0;
    Common::StageEventClassT<std::uint64_t> OnSelected;

private:
    void Awake() override { Common::LocateFieldObjects::LocateFields(*this); }
};

}  // namespace Kivra::Tavro::Networking
