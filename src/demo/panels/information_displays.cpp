/*
 * Fills the text displays of the debug panel and keeps the skeleton gizmo in step with the default
 * character. Facts about the device and runtime are written once, at the start. The client,
 * anchor, boundary and character texts are rewritten in Update, so they follow the current state
 * without listening to events. Most sources are looked up anew on each update, while the two
 * components that use the skeleton consumer keep the handle they found at the beginning.
 */
#include "demo/panels/information_displays.h"

#include "characters/consumer/skeleton_consumer.h"
#include "demo/common/core/component_logging.h"
#include "demo/common/core/lookups.h"
#include "demo/room/networking/demo_client_manager.h"
#include "engine/core/application.h"
#include "engine/device/boundary.h"
#include "engine/device/device_information.h"
#include "engine/device/devices.h"
#include "engine/reflection/members.h"
#include "scene_services/anchors/anchor_service.h"

namespace Kivra::Tavro::Editing {
namespace {

using namespace Engine;
using Common::Compose;
using Stage::SDK::SkeletonConsumer;

std::string Coordinates(const Vec3& v) { return Compose("{0}, {1}, {2}", v.x, v.y, v.z); }

// Gives the size and point count of both boundary kinds, but lists the points of the outer one
// alone. If it has no points, the text ends with the heading.
std::string BoundaryText(const IBoundary& boundary) {
    std::string text = Compose("Guardian Boundary Information\nConfigured: {0}\nVisible: {1}\n",
                               boundary.IsConfigured(), boundary.IsVisible());
    for (const BoundaryKind kind : {BoundaryKind::Outer, BoundaryKind::PlayArea}) {
        text += Compose("{0}\n  Dimensions: {1}\n  PointCount: {2}\n",
                        kind == BoundaryKind::Outer ? "OuterBoundary" : "PlayArea",
                        Coordinates(boundary.Dimensions(kind)), boundary.Points(kind).size());
    }
    text += "OUTER BOUNDARY POINTS";
    int index = 0;
    for (const Vec3& point : boundary.Points(BoundaryKind::Outer)) {
        // The index starts at 0, so a first point at (1, 0, 2) reads "[0]: 1, 0, 2". The line
        // break leads, which leaves none at the end.
        text += Compose("\n[{0}]: {1}", index++, Coordinates(point));
    }
    return text;
}

}  // namespace

void SystemInformationDisplay::Describe(Members& members) {
    members.Field("SystemInformationText", &SystemInformationDisplay::SystemInformationText);
}

void SystemInformationDisplay::Start() {
    // The text handle is bound in Awake, so it is ready by the time this runs.
    const DeviceDescription device = ThisDevice()->Description();
    SystemInformationText->Text =
        Compose("Platform: {0}\nDeviceType: {1}\nDeviceModel: {2}\nDeviceName: {3}\nDeviceID: {4}", device.Platform,
                device.Kind, device.Model, device.Name, device.UniqueId);
}

void RuntimeInformationDisplay::Initialize() {
    const DeviceDescription device = ThisDevice()->Description();
    Output().SetText(
        Compose("FrameworkDescription: {0}\nOSArchitecture: {1}\nOSDescription: {2}\nProcessArchitecture: {3}",
                Application::RuntimeDescription(), device.OsArchitecture, device.OsDescription,
                Application::ProcessArchitecture()));
}

void ClientInformationDisplay::Describe(Members& members) {
    members.Field("ClientInformationText", &ClientInformationDisplay::ClientInformationText);
}

void ClientInformationDisplay::Update() {
    // Looked up on each update, so the text changes by itself when a client manager appears in the
    // scene or goes away.
    const auto client = Managers::DemoClientManager::InstanceIn(GetScene());
    ClientInformationText->Text =
        client ? Compose("ManagerState: {0}", client->State()) : "client manager is missing from scene!";
}

void AnchorPositionDisplay::Describe(Members& members) { members.Field("Output", &AnchorPositionDisplay::Output); }

// This class does not look up its text by name, so Output has to be assigned before the first
// update.
void AnchorPositionDisplay::Update() {
    const auto anchors = Stage::SDK::AnchorService::Instance();
    // A null here can mean a missing service or one without anchors; the else branch tests the
    // service again to tell them apart.
    if (const Ref<Node> first = anchors ? anchors->FirstAnchor() : nullptr) {
        Output->Text = Coordinates(first->Position());
    } else {
        Output->Text = anchors ? "no anchors exist in service" : "anchor service is missing";
    }
}

void BoundaryInformationDisplay::Describe(Members& members) {
    members.Field("SystemInformationText", &BoundaryInformationDisplay::SystemInformationText);
}

void BoundaryInformationDisplay::Update() {
    // Asked for on each update, so a boundary that becomes available later replaces the fallback
    // text.
    const auto boundary = FindDevice<IBoundary>();
    SystemInformationText->Text = boundary ? BoundaryText(*boundary) : "XrLoader.Boundary: NULL";
}

void SkeletonInformationDisplay::Describe(Members& members) {
    members.Field("SkeletonInformationText", &SkeletonInformationDisplay::SkeletonInformationText);
}

// Looked up once; Update tests the handle and reports when there is none.
void OutputSkeletonTargetName::Initialize() { _consumer = Common::GetSceneComponent<SkeletonConsumer>(*this); }

void OutputSkeletonTargetName::Update() {
    if (!_consumer) {
        Output().SetText("SkeletonConsumer Not Found");
    } else if (const auto& character = _consumer->DefaultCharacter()) {
        Output().SetText(character->GetNode().Name());
    } else {
        // Clearing keeps the name of an earlier character from staying on show when there is no
        // default one.
        Output().Clear();
    }
}

// Searches its own node only, so the component has to sit beside the consumer to have an effect.
void UpdateSkeletonGizmoState::Awake() { _consumer = GetNode().GetComponent<SkeletonConsumer>(); }

void UpdateSkeletonGizmoState::Update() {
    // Without a consumer or a default character the gizmo flag keeps its last value.
    if (!_consumer || !_consumer->DefaultCharacter()) return;
    // The match is exact, including case and the part in brackets, so renaming that character's
    // node in the scene means changing this string too. The result is written both ways, which
    // turns the gizmo off again for other characters.
    _consumer->ShowSkeletonGizmo = _consumer->DefaultCharacter()->GetNode().Name() == "Invisible (Tavro)";
}

}  // namespace Kivra::Tavro::Editing
