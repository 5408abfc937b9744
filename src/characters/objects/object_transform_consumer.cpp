/*
 * Keeps one scene node per tracked id in step with incoming records. OnObject finds the node or
 * instantiates it from a blueprint, stamps it with the scene's time, and shows and places it.
 * CheckInactives compares those stamps with two limits on every update, destroying or hiding nodes
 * that have fallen silent. Both work on the same table, whose entries may outlive their nodes, so
 * a node reference is tested before it is relied on.
 */
#include "characters/objects/object_transform_consumer.h"

#include <fmt/format.h>

#include "characters/settings/consumer_settings.h"
#include "engine/core/log.h"
#include "engine/reflection/members.h"
#include "engine/scene/scene.h"

namespace Kivra::Stage::SDK {

using namespace Engine;

double ObjectTransformConsumer::ObjectInfo::TimeFromLastUpdate() const {
    return SceneNode->GetScene().Time().Now - LastUpdateTime;
}

void ObjectTransformConsumer::Describe(Members& members) {
    members.Field("Blueprints", &ObjectTransformConsumer::Blueprints);
    members.Field("InactiveObjectMaxSeconds", &ObjectTransformConsumer::InactiveObjectMaxSeconds);
    members.Field("HideObjectMaxSeconds", &ObjectTransformConsumer::HideObjectMaxSeconds);
    members.Field("UseSkeletonConsumerParameters", &ObjectTransformConsumer::UseSkeletonConsumerParameters);
}

void ObjectTransformConsumer::OnObject(const ObjectTransform& objectTransform) {
    // The test for blueprints must come before GetOrCreate, which would throw for a new id if
    // there were none.
    if (!IsEnabled() || Blueprints.empty()) return;
    ObjectInfo& info = GetOrCreate(objectTransform.Id, objectTransform.Type);
    // GetOrCreate stamps only new entries, so a known one is refreshed here; otherwise it would be
    // hidden and destroyed despite its records.
    info.LastUpdateTime = Time().Now;
    Node& node = *info.SceneNode;
    // Brings back a node that CheckInactives has hidden.
    node.SetActive(true);
    node.SetPose({objectTransform.Position, objectTransform.Rotation});
    node.SetLocalScale(objectTransform.Scale);
}

ObjectTransformConsumer::ObjectInfo& ObjectTransformConsumer::GetOrCreate(const std::string& id,
                                                                          const std::string& type) {
    const auto known = _objectById.find(id);
    // An entry whose node was destroyed elsewhere fails the second test and is overwritten below
    // with a new node.
    if (known != _objectById.end() && known->second.SceneNode) return known->second;

    Node& node = GetScene().Instantiate(BlueprintOf(type), {.Parent = GetNode()});
    node.SetName(type + ": " + id);
    // The returned reference survives later insertions, as std::map does not move its elements,
    // but not the removal of this entry.
    return _objectById[id] = {Time().Now, id, type, node};
}

Node& ObjectTransformConsumer::BlueprintOf(const std::string& type) const {
    for (const Ref<Node>& blueprint : Blueprints) {
        if (blueprint && blueprint->Name() == type) return *blueprint;
    }
    Node& fallback = *Blueprints.at(0);
    Engine::Log::Info(fmt::format("{}.OnObject() could not find blueprint of type: {}, defaulting to {}.", ClassName(),
                                  type, fallback.Name()));
    return fallback;
}

void ObjectTransformConsumer::CheckInactives() {
    const ConsumerSettings& persons = ConsumerSettings::Current();
    const bool likePersons = UseSkeletonConsumerParameters;
    const float destroyAfter = likePersons ? persons.InactivePersonMaxSeconds : InactiveObjectMaxSeconds;
    const float hideAfter = likePersons ? persons.HidePersonMaxSeconds : HideObjectMaxSeconds;
    // The object's own limits always permit destruction; only the shared settings can forbid it,
    // and silent nodes then merely stay hidden.
    const bool mayDestroy = !likePersons || persons.DestroyInactivePersons;

    // Destroyed only once they have left the table, because their components may call back.
    std::vector<Ref<Node>> doomed;
    std::erase_if(_objectById, [&](const auto& entry) {
        const ObjectInfo& info = entry.second;
        // Entries without a node go first, because TimeFromLastUpdate reaches the clock through
        // the node and would throw.
        if (!info.SceneNode) return true;
        if (!(mayDestroy && info.TimeFromLastUpdate() > destroyAfter)) return false;
        doomed.push_back(info.SceneNode);
        return true;
    });
    for (const Ref<Node>& node : doomed) {
        // Tested again because destroying an earlier node may have taken this one with it.
        if (node) node->DestroyImmediate();
    }
    for (const auto& [id, info] : _objectById) {
        // The comparison is strict: with the default limit of 1/60 second, a node is hidden only
        // once its silence exceeds that.
        if (info.SceneNode && info.SceneNode->IsActiveInHierarchy() && info.TimeFromLastUpdate() > hideAfter) {
            info.SetIsVisible(false);
        }
    }
}

}  // namespace Kivra::Stage::SDK
