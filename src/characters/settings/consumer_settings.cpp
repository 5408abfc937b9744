#include "characters/settings/consumer_settings.h"

namespace Kivra::Stage::SDK {
namespace {

/// Every living object, oldest first. The first is the defaults.
std::vector<const ConsumerSettings*> living;
const ConsumerSettings defaults;

}  // namespace

ConsumerSettings::ConsumerSettings() { living.push_back(this); }

ConsumerSettings::~ConsumerSettings() { std::erase(living, this); }

const ConsumerSettings& ConsumerSettings::Current() { return *living.back(); }

float ConsumerSettings::GetGroundY() const { return GroundPlane ? GroundPlane->Position().y : GroundY; }

}  // namespace Kivra::Stage::SDK
