#pragma once

#include <memory>
#include <span>
#include <string>

#include "characters/person/person.h"

namespace Kivra::Stage::SDK {

/// The blueprint that the frame, or an override for its id, asks for; none when no blueprint answers to that name.
/// Letter case does not matter, and the word "rigged" in a blueprint's name does not count.
Engine::Ref<KivraCharacter> FindBlueprintFor(const Skeleton& frame,
                                             std::span<const Engine::Ref<KivraCharacter>> blueprints,
                                             const ConsumerSettings& settings);

/// A person with a new copy of `blueprint` at the root of the scene. Throws, and leaves no copy behind, when the copy
/// is not a character that can be posed.
std::shared_ptr<Person> CreatePerson(const std::string& id, KivraCharacter& blueprint,
                                     std::span<Engine::Vec3> positions, const ConsumerSettings& settings);

}  // namespace Kivra::Stage::SDK
