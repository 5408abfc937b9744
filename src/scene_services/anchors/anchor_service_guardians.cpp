/*
 * Makes, finds, shows, hides and removes guardians, which are held in _boundaries in order of
 * creation. A new one is instantiated from the blueprint below Root() and starts hidden. Searches
 * go through Guardians(), which first drops the handles whose guardian has been destroyed. The
 * platform's guardian is not kept current by itself: GetGuardian and ClearGuardians rebuild it
 * from the boundary adapter. ShowGuardian queues a timed hide in _pendingHides, and Update carries
 * it out.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "host/values/float_arrays.h"
#include "scene_services/anchors/anchor_service.h"
#include "scene_services/anchors/boundary_adapter.h"
#include "scene_services/anchors/boundary_visualization.h"

namespace Kivra::Stage::SDK {
using namespace Engine;

namespace {

/// Metres.
constexpr float kNativeBoundaryHeight = 2.5f;

std::string NativeBoundaryName() { return BoundaryAdapterFactory::GetAdapter()->BoundaryName(); }

// The empty id counts as well, because FindGuardian resolves it to the platform's name.
bool NamesNativeBoundary(const std::string& id) { return id.empty() || id == NativeBoundaryName(); }

// The inverse of ToVector3Array: four corners become twelve floats.
std::vector<float> ToFloats(std::span<const Vec3> points) {
    std::vector<float> floats;
    for (const Vec3& point : points) floats.insert(floats.end(), {point.x, point.y, point.z});
    return floats;
}

}  // namespace

const std::vector<Ref<BoundaryVisualization>>& AnchorService::Guardians() {
    std::erase_if(_boundaries, [](const Ref<BoundaryVisualization>& guardian) { return !guardian; });
    return _boundaries;
}

Ref<BoundaryVisualization> AnchorService::FindGuardian(const std::string& id) {
    // The list is searched from its oldest entry, so of several guardians with one id the oldest
    // is found. The handle is answered by value and does not depend on the list staying as it is.
    const std::string wanted = id.empty() ? NativeBoundaryName() : id;
    for (const auto& guardian : Guardians()) {
        if (guardian->Id == wanted) return guardian;
    }
    return nullptr;
}

BoundaryVisualization& AnchorService::RequireGuardian(const std::string& id) {
    if (const auto guardian = FindGuardian(id)) return *guardian;
    throw std::out_of_range(fmt::format("There is no guardian '{}'.", id));
}

void AnchorService::AddNewGuardian(const std::string& id, std::span<const float> points, float height) {
    std::vector<Vec3> corners = ToVector3Array(points);
    // Checked before anything is instantiated, so that a refusal leaves no node in the scene and
    // no entry in the list.
    if (!std::isfinite(height) || !std::ranges::all_of(corners, [](const Vec3& corner) { return IsFinite(corner); })) {
        throw std::invalid_argument("A guardian's points and height must be finite.");
    }
    Node& node = GetScene().Instantiate(BoundaryVisualizationBlueprint->GetNode(), {.Parent = Root()});
    const auto guardian = node.GetComponent<BoundaryVisualization>();
    // BoundaryVisualization::Start reads these fields once, before the first update. They have to
    // be set right here, since a later change would not be drawn.
    guardian->Id = id;
    guardian->Points = std::move(corners);
    guardian->Height = height;
    // Switches the renderers off whatever state the blueprint has them in.
    guardian->SetVisible(false);
    _boundaries.push_back(guardian);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, so that erasing from the list cannot take it away
void AnchorService::RemoveGuardian(Ref<BoundaryVisualization> guardian) {
    std::erase(_boundaries, guardian);
    guardian->GetNode().Destroy();
}

void AnchorService::RefreshNativeBoundary() {
    Log("RefreshingNativeBoundary");
    const auto adapter = BoundaryAdapterFactory::GetAdapter();
    const std::string name = adapter->BoundaryName();
    // The earlier guardian has to go first. Otherwise CreateGuardian would find the name taken and
    // file the new one under the name with " (generated)" behind it.
    if (const auto earlier = FindGuardian(name)) RemoveGuardian(earlier);
    const std::vector<Vec3> points = adapter->GetPoints();
    // Without points the guardian is still made. It is listed, but too short to be drawn.
    CreateGuardian(name, ToFloats(points), kNativeBoundaryHeight);
    Log(fmt::format("NativeBoundaryRefreshComplete: Name={}, Points={}", name, points.size()));
}

std::vector<std::string> AnchorService::GetGuardianIds() {
    std::vector<std::string> ids;
    for (const auto& guardian : Guardians()) ids.push_back(guardian->Id);
    return ids;
}

std::vector<float> AnchorService::GetGuardian(const std::string& id) {
    // Refreshed before the search, so that the answer has the platform's present corners.
    if (NamesNativeBoundary(id)) RefreshNativeBoundary();
    const auto guardian = FindGuardian(id);
    return guardian ? ToFloats(guardian->Points) : std::vector<float>();
}

bool AnchorService::CreateGuardian(const std::string& id, std::span<const float> points, float height) {
    Log("TryingToCreateGuardian");
    try {
        // Only the platform's name is protected. While "Native Default Boundary" exists, a second
        // one of that name becomes "Native Default Boundary (generated)", so a search for the
        // platform's guardian stays unambiguous. Other ids may repeat.
        const bool isTaken = id == NativeBoundaryName() && FindGuardian(id);
        AddNewGuardian(isTaken ? id + " (generated)" : id, points, height);
        return true;
    } catch (const std::exception& failure) {
        // Callers learn of bad points or a bad height by the false answer, not by an exception.
        Engine::Log::Error(fmt::format("failed to create new boundary: Id={}, Points={}, Height={}.\nError: {}", id,
                                       points.size(), ToText(height), failure.what()));
        return false;
    }
}

bool AnchorService::DestroyGuardian(const std::string& id) {
    const auto guardian = NamesNativeBoundary(id) ? nullptr : FindGuardian(id);
    if (!guardian) return false;
    RemoveGuardian(guardian);
    return true;
}

bool AnchorService::ClearGuardians() {
    // The list is pruned once, before the loop, and stays unchanged while the nodes are destroyed.
    // It is emptied before the refresh adds to it again.
    for (const auto& guardian : Guardians()) guardian->GetNode().Destroy();
    _boundaries.clear();
    RefreshNativeBoundary();
    return true;
}

void AnchorService::ShowGuardian(const std::string& id) {
    RequireGuardian(id).SetVisible(true);
    // Reached only if the guardian exists, since RequireGuardian throws otherwise. A timeout of
    // 2.9 hides after 2 seconds; -0.5 is cut to zero, so the next Update hides it.
    if (BoundaryToggleTimeout > -1) _pendingHides.push_back({id, Time().Now + std::trunc(BoundaryToggleTimeout)});
}

void AnchorService::HideGuardian(const std::string& id) { RequireGuardian(id).SetVisible(false); }

void AnchorService::ShowAllGuardians() {
    for (const auto& guardian : Guardians()) guardian->SetVisible(true);
}

void AnchorService::HideAllGuardians() {
    for (const auto& guardian : Guardians()) guardian->SetVisible(false);
}

// The timers are not routines, because those would be lost while a controller has this node switched off.
void AnchorService::Update() {
    // The test does the work too: it hides what is due and has the entry erased. Entries hold an
    // id, not a handle, so one whose guardian is gone is simply dropped.
    std::erase_if(_pendingHides, [this](const PendingHide& hide) {
        if (Time().Now < hide.Due) return false;
        if (const auto guardian = FindGuardian(hide.GuardianId)) guardian->SetVisible(false);
        return true;
    });
}

}  // namespace Kivra::Stage::SDK
