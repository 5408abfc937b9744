#pragma once

#include <string>

namespace Kivra {
/// Its enumerators are in protocol/core.h.
enum PlatformType : int;
}  // namespace Kivra

namespace Kivra::Stage::SDK {

/// What the running device is. `fallback`, the setting, decides between headsets that the system cannot tell apart.
PlatformType GetSystemPlatformType(PlatformType fallback);

/// True for every known platform but PC and Android.
bool IsHeadset(PlatformType platformType);

/// The enumerator's name, or its number when it has none.
std::string NameOf(PlatformType platformType);

/// The component of a scene that says which platform's adapters to use.
class IPlatformSource {
public:
    virtual ~IPlatformSource() = default;
    virtual PlatformType GetPlatform() const = 0;
};

/// The platform of the current scene's IPlatformSource; PC when it has none. It searches the scene. Main thread only.
PlatformType ScenePlatform();

}  // namespace Kivra::Stage::SDK
