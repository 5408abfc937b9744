#pragma once

#include <string>

#include "engine/scene/scene.h"

/// Makes an empty node at its parent's origin. Without a parent it is a root of the current scene.
namespace Kivra::Common::GenerateEntity {

inline Engine::Node& Perform(std::string name = "Entity", const Engine::Ref<Engine::Node>& parent = nullptr) {
    return parent ? parent->CreateChild(std::move(name)) : Engine::Scene::Current().CreateNode(std::move(name));
}

inline Engine::Node& Perform(const Engine::Ref<Engine::Node>& parent) { return Perform("Entity", parent); }

}  // namespace Kivra::Common::GenerateEntity

namespace Kivra::Common {

/// A node is its own transform.
namespace GenerateTransform = GenerateEntity;

}  // namespace Kivra::Common
