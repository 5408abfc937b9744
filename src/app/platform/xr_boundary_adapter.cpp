/*
 * Answers the play area's outline from the headset's boundary device and keeps the last one read.
 * GetPoints looks the device up afresh, lets Query replace the stored points if a boundary is
 * configured, and falls back to a fixed shape if none are stored. Start is optional: it logs what
 * it finds of the runtime and subscribes to changes, which run the same GetPoints.
 */
#include "app/platform/xr_boundary_adapter.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/enum_info.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/device/devices.h"

namespace Kivra::Stage::SDK::BoundaryAdapters {
namespace {

using Engine::IBoundary;
using Engine::Vec3;

// The default argument is evaluated where the function is called, so the line is prefixed with the
// caller's name. Callers that want another name, such as a lambda, pass it themselves.
void Info(std::string_view text, std::string_view operation = __builtin_FUNCTION()) {
    Engine::Log::Info(fmt::format("{}: {}", operation, text));
}

void Warn(std::string_view text, std::string_view operation = __builtin_FUNCTION()) {
    Engine::Log::Warning(fmt::format("{}: {}", operation, text));
}

std::string Join(const std::vector<Vec3>& points, std::string_view separator) {
    std::vector<std::string> texts;
    texts.reserve(points.size());
    for (const Vec3& point : points)
        texts.push_back(fmt::format("({:.2f}, {:.2f}, {:.2f})", point.x, point.y, point.z));
    return fmt::to_string(fmt::join(texts, separator));
}

std::shared_ptr<IBoundary> GetInputSubsystem(const Engine::XrLoader& loader) {
    Info("Trying to get input subsystem.");
    std::vector<std::string> ids;
    ids.reserve(loader.RunningSubsystems.size());
    // The ids are collected in the order of the subsystems, so the position of a match is also the
    // index of its subsystem.
    for (const auto& subsystem : loader.RunningSubsystems) ids.push_back(subsystem->SubsystemId());
    Info(fmt::format("Found {} subsystems.\nIds: {}", ids.size(), fmt::join(ids, "\n")));
    const auto match = std::ranges::find(ids, XRBoundaryAdapter::WaveInputSubsystemId);
    if (match == ids.end()) return nullptr;
    Info(fmt::format("Found {}.", *match));
    return loader.RunningSubsystems[match - ids.begin()];
}

}  // namespace

std::vector<Vec3> XRBoundaryAdapter::GetPoints() {
    Info("Trying to get new boundary points.");
    _inputSubsystem = Engine::FindDevice<IBoundary>();
    if (_inputSubsystem) {
        Query(*_inputSubsystem);
    } else {
        Warn("Failed getting boundary points. InputSubsystem is NULL.");
    }
    // Reached with no points when nothing has been read yet, or when a configured boundary came
    // back empty. The default is stored like a real outline and stays until a configured boundary
    // replaces it. It is 1.5 wide at z = 1 and 2 wide at z = -1.
    if (_boundaryPoints.empty()) {
        _boundaryPoints = {{-1, 0, 1}, {0.5f, 0, 1}, {1, 0, -1}, {-1, 0, -1}};
        Warn("Defaulting boundary points to tripesoid: " + Join(_boundaryPoints, ", "));
    }
    return _boundaryPoints;
}

// Leaves the stored points untouched unless the boundary is configured, which is how an earlier
// outline survives. The messages carry the name of GetPoints, on whose behalf it runs.
void XRBoundaryAdapter::Query(const IBoundary& subsystem) {
    constexpr std::string_view kOperation = "GetPoints";
    if (subsystem.IsConfigured()) {
        _boundaryPoints = subsystem.Points(Engine::BoundaryKind::Outer);
        return Info(fmt::format("Boundary was found with {} points.\nPoints: {}", _boundaryPoints.size(),
                                Join(_boundaryPoints, "\n")),
                    kOperation);
    }
    const std::string failure = "Could not get Boundary Points for Loader. inputSubsystem.";
    Warn(failure + "GetTrackingOriginMode(): " + Engine::EnumName(subsystem.Origin()), kOperation);
    Warn(failure + "running: " + Engine::ToText(subsystem.IsRunning()), kOperation);
}

void XRBoundaryAdapter::Start() {
    Info("Starting XRBoundaryAdapter.");
    const auto loader = Engine::FindDevice<Engine::XrLoader>();
    if (!loader) return Warn("Could not get active Loader.");
    Info("Active XRLoader retrieved successfully");
    for (const std::string_view node : Engine::XrLoader::kTrackedNodes) Info(fmt::format("{}: success", node));

    _inputSubsystem = Engine::FindDevice<IBoundary>();
    // This way out makes no subscription: the subsystem found among the running ones, possibly
    // null, is merely stored.
    if (!_inputSubsystem) {
        Warn("The headset reports no input subsystem; looking among the running ones.");
        _inputSubsystem = GetInputSubsystem(*loader);
        return;
    }
    // The callback holds this object's address, so the adapter must stay where it is while
    // subscribed. The subscription is the last member and so is destroyed first, before the points
    // that the callback writes.
    _boundaryChanges = _inputSubsystem->Changed.Subscribe([this] {
        Warn("Boundary was changed in headset.", "InputSubsystem_boundaryChanged");
        GetPoints();
    });
    Info("Listening for changes of the boundary.");
}

}  // namespace Kivra::Stage::SDK::BoundaryAdapters
