#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/node.h"
#include "host/scene/singleton.h"
#include "scene_services/anchors/i_anchor_service.h"
#include "scene_services/anchors/ordered_ids.h"

namespace Kivra::Stage::SDK {

class AnchorVisualization;
class BoundaryVisualization;

/// Keeps the anchors, the named poses that give the devices of a room a common frame, and the guardians, the walls of
/// its play areas. Both are nodes below "AnchorVisRoot", and nothing is persisted. Main thread only.
///
/// An anchor's pose is that of its visual. Should somebody destroy the visual, the id stays listed until it is deleted
/// or created again, but nothing is placed relative to it any more. A guardian ends with its node.
class AnchorService final : public Singleton<AnchorService>, public IAnchorService {
public:
    static void Describe(Engine::Members& members);

    /// The blueprint of an anchor's visual.
    Engine::Ref<Engine::Node> AnchorVisualization;
    /// Only decides which refusal TapToPlace logs.
    Engine::Ref<SDK::AnchorVisualization> TapToPlaceAnchor;
    /// How long ShowGuardian shows a guardian, cut to whole seconds. With -1 or less it stays.
    float BoundaryToggleTimeout = 15;
    Engine::Ref<BoundaryVisualization> BoundaryVisualizationBlueprint;
    /// On a platform that knows no play area, the active nodes below this one are its corners.
    Engine::Ref<Engine::Node> DefaultBoundary;

    /// The living visuals, in table order.
    std::vector<Engine::Ref<Engine::Node>> Anchors() const;
    /// The first of Anchors, or none. Allocates nothing.
    Engine::Ref<Engine::Node> FirstAnchor() const;
    Engine::Ref<Engine::Node> GetAnchorById(const std::string& anchorId) const;
    std::optional<std::string> GetAnchorId(const Engine::Ref<Engine::Node>& node) const;
    bool IsAnchor(const Engine::Ref<Engine::Node>& node) const { return GetAnchorId(node).has_value(); }
    bool IsVisible(const std::string& id) const { return _visibleAnchorIds.Contains(id); }

    /// Creates a hidden anchor where the node stands, and answers its id: "Chair@Main@2024-03-05_14-07-09".
    std::string AttachAnchor(const Engine::Node& node);
    /// Drops only the anchor's image, which no longer describes it once it has been moved, and answers its visual.
    /// Throws for an unknown id.
    Engine::Ref<Engine::Node> RemoveAnchor(const std::string& id);
    /// For a control of the scene: TapToPlace with an id made from the time.
    void PerformTapToPlace();

    std::vector<std::string> AnchorIds() const override { return _anchorIds.ToVector(); }
    std::vector<std::string> VisibleAnchorIds() const override { return _visibleAnchorIds.ToVector(); }
    void Create(const std::string& id, const std::string& parentId, const Engine::Vec3& position,
                const Engine::Quat& rotation, bool visible) override;
    void Delete(const std::string& id) override;
    void SetVisiblity(const std::string& id, bool visible) override;
    Task<> TapToPlace(const std::string& id) override;
    FeedPtr<AnchorImage> Download(const std::string& id) override;
    void Upload(const std::string& id, AnchorImage bytes) override;
    void SetAllVisibility(bool visible) override;
    void Clear() override;

    std::vector<std::string> GetGuardianIds() override;
    std::vector<float> GetGuardian(const std::string& id) override;
    bool CreateGuardian(const std::string& id, std::span<const float> points, float height) override;
    bool DestroyGuardian(const std::string& id) override;
    bool ClearGuardians() override;
    void ShowGuardian(const std::string& id) override;
    void HideGuardian(const std::string& id) override;
    void ShowAllGuardians() override;
    void HideAllGuardians() override;

private:
    struct PendingHide {
        std::string GuardianId;
        /// Frame time.
        double Due;
    };

    void Start() override;
    void Update() override;

    /// Made again if somebody has destroyed it.
    Engine::Node& Root();
    const Engine::Ref<Engine::Node>& VisualOf(const std::string& id) const;
    Engine::Node& CreateVisualization(const std::string& id, bool visible);

    const std::vector<Engine::Ref<BoundaryVisualization>>& Guardians();
    Engine::Ref<BoundaryVisualization> FindGuardian(const std::string& id);
    BoundaryVisualization& RequireGuardian(const std::string& id);
    void AddNewGuardian(const std::string& id, std::span<const float> points, float height);
    /// Takes its own handle, since the one a caller has may stand in the list that this erases from.
    void RemoveGuardian(Engine::Ref<BoundaryVisualization> guardian);  // NOLINT(performance-unnecessary-value-param)
    void RefreshNativeBoundary();

    Engine::Ref<Engine::Node> _root;
    OrderedIds _anchorIds;
    OrderedIds _visibleAnchorIds;
    std::unordered_map<std::string, Engine::Ref<Engine::Node>> _anchorVisById;
    std::unordered_map<std::string, std::shared_ptr<const AnchorImage>> _fakeAnchorBytes;
    std::vector<Engine::Ref<BoundaryVisualization>> _boundaries;
    std::vector<PendingHide> _pendingHides;
};

}  // namespace Kivra::Stage::SDK
