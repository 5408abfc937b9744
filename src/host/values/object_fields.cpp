#include "host/values/object_fields.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/reflection/class_info.h"

namespace Kivra::Stage::SDK::ObjectFieldExtensions {
namespace {

const Engine::Member* FindFieldFirst(const Engine::Reflectable& owner, std::string_view name) {
    for (const Engine::Member* field : owner.Class().Fields()) {
        if (field->Name() == name) return field;
    }
    return owner.Class().Find(name);
}

}  // namespace

Engine::Value GetValue(const Engine::Reflectable& owner, std::string_view fieldName) {
    const Engine::Member* member = FindFieldFirst(owner, fieldName);
    return member ? member->Get(owner) : Engine::Value();
}

void SetValue(Engine::Reflectable& owner, std::string_view fieldName, const Engine::Value& value) {
    const Engine::Member* member = FindFieldFirst(owner, fieldName);
    if (member && member->IsWritable()) return member->Set(owner, value);
    Engine::Log::Warning(fmt::format("failed to set field: owner={}, field={}, value={}", owner.Class().Name(),
                                     fieldName, Engine::ValueToText(value)));
}

}  // namespace Kivra::Stage::SDK::ObjectFieldExtensions
