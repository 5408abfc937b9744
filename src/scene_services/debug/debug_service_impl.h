#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "scene_services/debug/field_metadata.h"

namespace Kivra::Stage::SDK {

/// The settings that a controller may list and change while the show runs: those fields of a few objects that are a
/// bool, a float, an int or a text. Main thread only.
class DebugServiceImpl {
public:
    using FieldMetadata = ::Kivra::Utilities::DataTransferObjects::FieldMetadata;

    /// In the order of the listing. One that is empty or has been destroyed is passed over.
    std::vector<Engine::Ref<Engine::Object>> Categories;

    std::vector<FieldMetadata> GetAllFields() const;
    static std::vector<FieldMetadata> GetFieldMetadata(const Engine::Object& category);

    /// Throws std::invalid_argument, and changes nothing, unless the listing has a field of that name and type.
    void SetField(const FieldMetadata& field) const;
};

}  // namespace Kivra::Stage::SDK
