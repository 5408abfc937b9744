#pragma once

#include <map>
#include <string>
#include <vector>

#include "characters/objects/object_transform.h"
#include "engine/scene/node.h"
#include "host/scene/singleton.h"

namespace Kivra::Stage::SDK {

/// Shows one child node for each tracked thing: made by its first record, moved by every later one, hidden when the
/// records pause and destroyed when they stop. One that is destroyed from outside is made again by its next record.
/// Main thread only.
class ObjectTransformConsumer : public Singleton<ObjectTransformConsumer> {
public:
    struct ObjectInfo {
        // These throw NullReferenceError once the node is gone.
        double TimeFromLastUpdate() const;
        bool IsVisible() const { return SceneNode->IsActive(); }
        void SetIsVisible(bool visible) const { SceneNode->SetActive(visible); }

        /// On the scene's clock.
        double LastUpdateTime = 0;
        /// As in the first record.
        std::string Id;
        std::string Type;
        Engine::Ref<Engine::Node> SceneNode;
    };

    static void Describe(Engine::Members& members);

    /// Chosen by name; the first stands in for an unknown type. Without any, records are ignored.
    std::vector<Engine::Ref<Engine::Node>> Blueprints;
    // A silence longer than these destroys, and hides.
    float InactiveObjectMaxSeconds = 1;
    float HideObjectMaxSeconds = 1.0f / 60;
    /// Takes both limits, and the permission to destroy, from the skeleton consumer instead.
    bool UseSkeletonConsumerParameters = false;

    void OnObject(const ObjectTransform& objectTransform);
    /// An id keeps the node of its first type. Throws std::out_of_range for a new id when there is no blueprint.
    ObjectInfo& GetOrCreate(const std::string& id, const std::string& type);
    /// Runs with every update.
    void CheckInactives();

    const std::map<std::string, ObjectInfo>& ObjectInfoById() const { return _objectById; }

private:
    void Update() override { CheckInactives(); }
    Engine::Node& BlueprintOf(const std::string& type) const;

    std::map<std::string, ObjectInfo> _objectById;
};

}  // namespace Kivra::Stage::SDK
