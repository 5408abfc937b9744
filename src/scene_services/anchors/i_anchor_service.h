#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "host/dispatch/feed.h"
#include "host/dispatch/task.h"

namespace Kivra::Stage::SDK {

/// The stored image of an anchor, or a chunk of one.
using AnchorImage = std::vector<std::uint8_t>;

/// The anchors and guardians of a scene, as controllers see them. Main thread only.
class IAnchorService {
public:
    virtual ~IAnchorService() = default;

    // Anchors. An operation that throws has changed nothing.

    /// In the order of the anchor table: by age, except that a new id takes the place that was freed last.
    virtual std::vector<std::string> AnchorIds() const = 0;
    /// Ordered by the same rule, as the anchors were shown and hidden.
    virtual std::vector<std::string> VisibleAnchorIds() const = 0;
    /// An anchor that has this id already is replaced, in its place. Anchors do not nest, so `parentId` is ignored.
    /// Throws for a pose that is not finite.
    virtual void Create(const std::string& id, const std::string& parentId, const Engine::Vec3& position,
                        const Engine::Quat& rotation, bool visible) = 0;
    /// These two throw for an unknown id.
    virtual void Delete(const std::string& id) = 0;
    virtual void SetVisiblity(const std::string& id, bool visible) = 0;
    /// No platform can place by a tap: this says so in the log, and succeeds.
    virtual Task<> TapToPlace(const std::string& id) = 0;
    /// The anchor's image, 1 MiB every 0.4 s of frame time. Throws when the id has no image.
    virtual FeedPtr<AnchorImage> Download(const std::string& id) = 0;
    /// Makes a hidden anchor at the origin with that image.
    virtual void Upload(const std::string& id, AnchorImage bytes) = 0;
    virtual void SetAllVisibility(bool visible) = 0;
    virtual void Clear() = 0;

    // Guardians. Points are x, y, z in turn. In a search, the empty id stands for the platform's own boundary.

    virtual std::vector<std::string> GetGuardianIds() = 0;
    /// Empty for an unknown id. Asking for the platform's guardian builds it afresh, hidden.
    virtual std::vector<float> GetGuardian(const std::string& id) = 0;
    /// The guardian starts hidden. Ids need not be unique; a search finds the oldest.
    virtual bool CreateGuardian(const std::string& id, std::span<const float> points, float height) = 0;
    /// False for an unknown id and for the platform's guardian.
    virtual bool DestroyGuardian(const std::string& id) = 0;
    /// Leaves only the platform's guardian, built afresh.
    virtual bool ClearGuardians() = 0;
    /// Shows the guardian for a while. These two throw for an unknown id.
    virtual void ShowGuardian(const std::string& id) = 0;
    virtual void HideGuardian(const std::string& id) = 0;
    /// With no time limit.
    virtual void ShowAllGuardians() = 0;
    virtual void HideAllGuardians() = 0;
};

}  // namespace Kivra::Stage::SDK
