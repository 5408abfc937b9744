#include "scene_services/anchors/anchor_service.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "engine/core/enum_info.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/device_information.h"
#include "engine/reflection/members.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "host/scene/transform_extensions.h"
#include "scene_services/anchors/anchor_images.h"
#include "scene_services/anchors/anchor_visualization.h"
#include "scene_services/anchors/boundary_visualization.h"

namespace Kivra::Stage::SDK {
using namespace Engine;

namespace {

std::tm LocalTimeNow() { return fmt::localtime(std::time(nullptr)); }

std::string LocalPoseText(const Node& node) {
    const Vec3& p = node.LocalPosition();
    const Quat& r = node.LocalRotation();
    return fmt::format("P: ({:.1f}, {:.1f}, {:.1f}), R: ({:.1f}, {:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z, r.x, r.y, r.z,
                       r.w);
}

}  // namespace

void AnchorService::Describe(Members& members) {
    members.Field("AnchorVisualization", &AnchorService::AnchorVisualization);
    members.Field("TapToPlaceAnchor", &AnchorService::TapToPlaceAnchor);
    members.Field("BoundaryToggleTimeout", &AnchorService::BoundaryToggleTimeout);
    members.Field("BoundaryVisualizationBlueprint", &AnchorService::BoundaryVisualizationBlueprint);
    members.Field("DefaultBoundary", &AnchorService::DefaultBoundary);
}

void AnchorService::Start() {
    if (!AnchorVisualization) Engine::Log::Error("AnchorService: AnchorVisualization blueprint is not set!");
    Root();
}

Node& AnchorService::Root() {
    if (!_root) {
        _root = GetScene().CreateNode("AnchorVisRoot");
        _root->SetParent(GetNode());
    }
    return *_root;
}

std::vector<Ref<Node>> AnchorService::Anchors() const {
    std::vector<Ref<Node>> anchors;
    for (const std::string& id : _anchorIds.View()) {
        if (const Ref<Node>& visual = VisualOf(id)) anchors.push_back(visual);
    }
    return anchors;
}

Ref<Node> AnchorService::FirstAnchor() const {
    for (const std::string& id : _anchorIds.View()) {
        if (const Ref<Node>& visual = VisualOf(id)) return visual;
    }
    return nullptr;
}

Ref<Node> AnchorService::GetAnchorById(const std::string& anchorId) const {
    const auto entry = _anchorVisById.find(anchorId);
    return entry != _anchorVisById.end() && entry->second ? entry->second : nullptr;
}

std::optional<std::string> AnchorService::GetAnchorId(const Ref<Node>& node) const {
    for (const auto& [id, visual] : _anchorVisById) {
        if (visual == node) return id;
    }
    return std::nullopt;
}

const Ref<Node>& AnchorService::VisualOf(const std::string& id) const {
    const auto entry = _anchorVisById.find(id);
    if (entry == _anchorVisById.end()) throw std::out_of_range(fmt::format("There is no anchor '{}'.", id));
    return entry->second;
}

Node& AnchorService::CreateVisualization(const std::string& id, bool visible) {
    Node& visual = GetScene().Instantiate(*AnchorVisualization);
    Reset(visual);
    visual.SetParent(Root());
    visual.SetName(id);
    if (const Ref<Node> earlier = std::exchange(_anchorVisById[id], visual)) earlier->Destroy();
    _anchorIds.Add(id);
    SetVisiblity(id, visible);
    return visual;
}

void AnchorService::Create(const std::string& id, const std::string& /*parentId*/, const Vec3& position,
                           const Quat& rotation, bool visible) {
    if (!IsFinite(position) || !IsFinite(rotation)) throw std::invalid_argument("An anchor's pose must be finite.");
    Engine::Log::Info(fmt::format("AnchorService creating anchor id: {}.", id));
    Node& visual = CreateVisualization(id, visible);
    visual.SetLocalPosition(position);
    visual.SetLocalRotation(rotation);
    _fakeAnchorBytes[id] = PlaceholderAnchorImage();
    Engine::Log::Info(fmt::format("AnchorService created anchor {} in {}.", id, LocalPoseText(visual)));
}

std::string AnchorService::AttachAnchor(const Node& node) {
    std::string id = fmt::format("{}@{}@{:%Y-%m-%d_%H:%M:%S}", node.Name(), GetScene().Name(), LocalTimeNow());
    std::ranges::replace_if(
        id, [](char c) { return c == '/' || c == ':'; }, '-');
    Create(id, "", node.Position(), node.Rotation(), false);
    return id;
}

Ref<Node> AnchorService::RemoveAnchor(const std::string& id) {
    _fakeAnchorBytes.erase(id);
    return VisualOf(id);
}

void AnchorService::Delete(const std::string& id) {
    Engine::Log::Info(fmt::format("AnchorService deleting anchor id: {}.", id));
    const Ref<Node> visual = RemoveAnchor(id);
    _anchorVisById.erase(id);
    _anchorIds.Remove(id);
    _visibleAnchorIds.Remove(id);
    if (visual) visual->Destroy();
    Engine::Log::Info(fmt::format("AnchorService deleted anchor {}.", id));
}

void AnchorService::SetVisiblity(const std::string& id, bool visible) {
    for (const Ref<Renderer>& renderer : VisualOf(id)->FindComponents<Renderer>()) renderer->SetEnabled(visible);
    visible ? _visibleAnchorIds.Add(id) : _visibleAnchorIds.Remove(id);
}

void AnchorService::SetAllVisibility(bool visible) {
    Engine::Log::Info(fmt::format("AnchorService SetAllVisibility({}).", ToText(visible)));
    for (const std::string& id : _anchorIds.View())
        VisualOf(id) ? SetVisiblity(id, visible) : _visibleAnchorIds.Remove(id);
}

void AnchorService::Clear() {
    Engine::Log::Info("AnchorService starting to clear anchors.");
    for (const Ref<Node>& visual : Anchors()) visual->Destroy();
    _anchorIds = {};
    _visibleAnchorIds = {};
    _anchorVisById.clear();
    _fakeAnchorBytes.clear();
    Engine::Log::Info("AnchorService cleared all anchors.");
}

Task<> AnchorService::TapToPlace(const std::string& id) {
    if (TapToPlaceAnchor) {
        Engine::Log::Info(fmt::format("AnchorService is tapping to place anchor with id: {}", id));
        Engine::Log::Error(fmt::format("AnchorService: TapToPlace Not Supported: Platform={}",
                                       EnumName(ThisDevice()->Description().Platform)));
    } else {
        LogError(fmt::format("Could not tap to place for id: {}. TapToPlaceAnchor is not set!", id));
    }
    return CompletedTask();
}

void AnchorService::PerformTapToPlace() { TapToPlace(fmt::format("Anchor@Room@{:%Y_%m_%d-%H-%M-%S}", LocalTimeNow())); }

FeedPtr<AnchorImage> AnchorService::Download(const std::string& id) {
    Engine::Log::Info(fmt::format("AnchorService received Download request for anchor id: {}.", id));
    const auto stored = _fakeAnchorBytes.find(id);
    if (stored == _fakeAnchorBytes.end()) throw std::out_of_range(fmt::format("No image is stored for '{}'.", id));
    FeedPtr<AnchorImage> chunks = MakeLosslessFeed<AnchorImage>();
    StartRoutine(StartFakeDownload(id, stored->second, FeedSource(chunks)));
    return chunks;
}

void AnchorService::Upload(const std::string& id, AnchorImage bytes) {
    Engine::Log::Info(fmt::format("AnchorService received upload request for anchor id: {}.", id));
    const TransferLog log(id);
    CreateVisualization(id, false);
    const auto& image = _fakeAnchorBytes[id] = std::make_shared<const AnchorImage>(std::move(bytes));
    log.Uploaded(image->size());
}

}  // namespace Kivra::Stage::SDK
