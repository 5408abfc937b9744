#include "scene_services/game/game_placeable.h"

#include <absl/strings/escaping.h>

#include "engine/reflection/members.h"
#include "engine/scene/node.h"

namespace Kivra::Stage::SDK {
namespace {

/// An amber map pin on dark blue, in Base64.
constexpr char kIcon[] =
    "iVBORw0KGgoAAAANSUhEUgAAAEgAAABICAIAAADajyQQAAAA1klEQVR42u3aMQ6DMAxGYR+kIzNTD94b0q0DqloETuI8nuQ1kb4pjv3HY3kiK4QJ"
    "EyZMmDBhwgiw7bX+rclgR0iteTGW1I4XRVTptqijyrVFKVWiLaqpsmzCOqpSbMKuqa6fKgcb1XDFwFawqa0hrNslwoQJEybMd8zO4xa9ot8WYXVg"
    "5JkHdkpFhmEHpmQYdnZPhmHXSGTYadsEq1osjLmDhsO6/SbNeQhLsU2cpcLCftimT79hYV9tkLwiFrazoRKmWNjHBswEY2GmuIUJEyZMmLDD9QaW"
    "mr4Vzu6AbQAAAABJRU5ErkJggg==";

}  // namespace

void GamePlaceable::Describe(Engine::Members& members) {
    members.Property("Name", &GamePlaceable::Name);
    members.Field("State", &GamePlaceable::State);
    members.Field("AnchorId", &GamePlaceable::AnchorId);
}

std::string GamePlaceable::Name() const { return GetNode().Name(); }

std::vector<std::uint8_t> GamePlaceable::IconJpg() const {
    std::string bytes;
    absl::Base64Unescape(kIcon, &bytes);
    return {bytes.begin(), bytes.end()};
}

}  // namespace Kivra::Stage::SDK
