#include "characters/consumer/change_character_trigger.h"

#include "characters/consumer/skeleton_consumer.h"
#include "engine/physics/collider.h"
#include "engine/reflection/members.h"

namespace Kivra::Stage::SDK {

void ChangeCharacterTrigger::Describe(Engine::Members& members) {
    members.Field("ChangeDuration", &ChangeCharacterTrigger::ChangeDuration);
}

void ChangeCharacterTrigger::Reset() { GetNode().GetComponent<Engine::Collider>()->IsTrigger = true; }

void ChangeCharacterTrigger::OnTriggerEnter(Engine::Collider&) {
    if (!(ChangeDuration < static_cast<float>(Time().Now - _lastChangeTimestamp))) return;
    if (const auto consumer = SkeletonConsumer::Instance()) consumer->NextCharacter(1);
    _lastChangeTimestamp = Time().Now;
}

}  // namespace Kivra::Stage::SDK
