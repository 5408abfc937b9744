/*
 * Lists and changes fields of the category objects by reflection. DebugTypeOf decides for both
 * directions what counts as a debug field, so SetField accepts no field that the listing would
 * leave out. Values are read from the objects at each listing, and nothing is cached.
 */
#include "scene_services/debug/debug_service_impl.h"

#include <algorithm>
#include <stdexcept>

#include "engine/reflection/class_info.h"

namespace Kivra::Stage::SDK {
namespace {

using ::Kivra::Utilities::DataTransferObjects::FieldType;

/// Nothing for a member that is no debug field.
std::optional<FieldType> DebugTypeOf(const Engine::Member& member) {
    // Being remotely writable is a condition for the listing too, so a read-only field does not
    // appear at all.
    if (!member.IsField() || !member.IsWritableRemotely()) return std::nullopt;
    if (member.Holds<bool>()) return FieldType::Boolean;
    if (member.Holds<float>()) return FieldType::Float;
    if (member.Holds<std::int32_t>()) return FieldType::Int;
    if (member.Holds<std::string>()) return FieldType::String;
    return std::nullopt;
}

}  // namespace

std::vector<DebugServiceImpl::FieldMetadata> DebugServiceImpl::GetAllFields() const {
    std::vector<FieldMetadata> fields;
    for (const auto& category : Categories) {
        if (category) std::ranges::move(GetFieldMetadata(*category), std::back_inserter(fields));
    }
    return fields;
}

std::vector<DebugServiceImpl::FieldMetadata> DebugServiceImpl::GetFieldMetadata(const Engine::Object& category) {
    std::vector<FieldMetadata> fields;
    for (const Engine::Member* member : category.Class().Fields()) {
        if (const std::optional<FieldType> type = DebugTypeOf(*member)) {
            // The category is the class name, which SetField compares to find the object again.
            fields.push_back({category.Class().Name(), member->Name(), member->Get(category), *type});
        }
    }
    return fields;
}

void DebugServiceImpl::SetField(const FieldMetadata& field) const {
    // The handle is tested first, since an empty one has no class to ask.
    const auto category = std::ranges::find_if(
        Categories, [&](const auto& candidate) { return candidate && candidate->Class().Name() == field.Category; });
    const Engine::Member* member = category == Categories.end() ? nullptr : (*category)->Class().Find(field.Name);
    // For a member that is no debug field the optional is empty, and so unequal to whatever type
    // was sent. One test thus refuses both a wrong type and a wrong kind of member.
    if (!member || DebugTypeOf(*member) != field.Type) {
        throw std::invalid_argument("No debug field matches " + field.ToString());
    }
    // A member was found only if a category was, so the iterator is not the end here.
    member->Set(**category, field.Value);
}

}  // namespace Kivra::Stage::SDK
