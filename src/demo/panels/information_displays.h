#pragma once

#include "demo/common/components/text_output.h"
#include "demo/common/core/locate_field_objects.h"
#include "engine/ui/graphics/canvas_text.h"

namespace Kivra::Stage::SDK {
class SkeletonConsumer;
}

// What the debug panel tells about the device and the scene. A display whose source is missing says so in its text.
// They run only while their node is active, so a hidden page costs nothing.
namespace Kivra::Tavro::Editing {

/// The platform and the device. Written once.
class SystemInformationDisplay final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::RichText> SystemInformationText;

private:
    void Awake() override { Common::LocateFieldObjects::LocateFields(*this); }
    void Start() override;
};

/// The language runtime, the operating system and the processor. Written once.
class RuntimeInformationDisplay final : public Kivra::UI::Textual::TextOutputComponent {
    void Initialize() override;
};

/// How far this headset has come in joining a room.
class ClientInformationDisplay final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::RichText> ClientInformationText;

private:
    void Start() override { Common::LocateFieldObjects::LocateFields(*this); }
    void Update() override;
};

/// The first anchor's position in the world.
class AnchorPositionDisplay final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::RichText> Output;

private:
    void Update() override;
};

/// The headset's own boundary: its state, its extent and its outer corners.
class BoundaryInformationDisplay final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::RichText> SystemInformationText;

private:
    void Awake() override { Common::LocateFieldObjects::LocateFields(*this); }
    void Update() override;
};

/// Only finds its text, which it leaves to others to fill.
class SkeletonInformationDisplay final : public Engine::Component {
public:
    static void Describe(Engine::Members& members);

    Engine::Ref<Engine::RichText> SkeletonInformationText;

private:
    void Start() override { Common::LocateFieldObjects::LocateFields(*this); }
};

/// The name of the default character.
class OutputSkeletonTargetName final : public Kivra::UI::Textual::TextOutputComponent {
    void Initialize() override;
    void Update() override;

    Engine::Ref<Stage::SDK::SkeletonConsumer> _consumer;
};

/// Beside the skeleton consumer: shows the skeleton gizmo exactly while the default character is the invisible one,
/// who would otherwise leave nothing to see. It overrides whoever else sets ShowSkeletonGizmo.
class UpdateSkeletonGizmoState final : public Engine::Component {
    void Awake() override;
    void Update() override;

    Engine::Ref<Stage::SDK::SkeletonConsumer> _consumer;
};

}  // namespace Kivra::Tavro::Editing
