#pragma once

#include "engine/reflection/class_of.h"
#include "engine/scene/node.h"

namespace Kivra::Common::inline Attributes {

/// The type of a setting that its component fills by itself. It only tells the reader so.
template <class T>
using ReadOnlyFieldAttribute = T;

}  // namespace Kivra::Common::inline Attributes

/// Binds a component's handles by name: a field takes the first node of a subtree, active or not, that is called as
/// the field is, or that node's component of the field's class. Any other field keeps its value.
///
/// The fields are those of the class named at the call, so a base class that binds itself binds only its own.
namespace Kivra::Common::LocateFieldObjects {

void Bind(Engine::Component& owner, const Engine::ClassInfo& ownerClass, Engine::Node& root);

template <class T>
T& Perform(T& owner, Engine::Node& root) {
    Bind(owner, Engine::ClassOf<T>(), root);
    return owner;
}

/// Within the owner's own node.
template <class T>
T& Perform(T& owner) {
    return Perform(owner, owner.GetNode());
}
template <class T>
T& LocateFields(T& owner) {
    return Perform(owner);
}

}  // namespace Kivra::Common::LocateFieldObjects
