/*
 * Works out the platform in two ways: from the running device with a configured fallback, and from
 * the current scene's source component.
 */
#include "host/platform/platform_type.h"

#include "engine/core/enum_info.h"
#include "engine/core/log.h"
#include "engine/device/device_information.h"
#include "engine/scene/scene.h"
#include "protocol/core.h"

namespace Kivra::Stage::SDK {

PlatformType GetSystemPlatformType(PlatformType fallback) {
    using Engine::RuntimePlatform;
    const Engine::DeviceDescription device = Engine::ThisDevice()->Description();
    const auto modelHas = [&](std::string_view text) { return device.Model.find(text) != std::string::npos; };

    switch (device.Platform) {
        case RuntimePlatform::Editor:
            return fallback;
        case RuntimePlatform::Linux:
        case RuntimePlatform::Windows:
        case RuntimePlatform::MacOS:
            // A desktop cannot tell which headset is attached, so three tethered settings are
            // believed. On Windows, HtcVive stays HtcVive, while OculusQuest becomes PC.
            return fallback == HtcVive || fallback == OpenXrTethered || fallback == OvrTethered ? fallback : PC;
        case RuntimePlatform::Android:
            // HtcFocus3 is taken from the setting alone, but OculusQuest also needs "Quest" in the
            // model; otherwise the result is Android.
            return fallback == HtcFocus3 || (fallback == OculusQuest && modelHas("Quest")) ? fallback : Android;
        case RuntimePlatform::WindowsStore:
            return modelHas("HoloLens 2") ? HoloLens2 : HoloLens;
        case RuntimePlatform::MagicLeap:
            return MagicLeap;
        case RuntimePlatform::Other:
            break;
    }
    // Reached for Other, and for a value that no case names.
    Engine::Log::Warning("DevicePlatformUnknown: Fallback=" + NameOf(fallback));
    return fallback;
}

bool IsHeadset(PlatformType platformType) {
    // The validity check keeps an unknown number from counting as a headset merely because it
    // differs from PC and Android.
    return PlatformType_IsValid(platformType) && platformType != PC && platformType != Android;
}

std::string NameOf(PlatformType platformType) { return Engine::EnumName(platformType); }

PlatformType ScenePlatform() {
    const auto source = Engine::Scene::Current().FindComponent<IPlatformSource>(Engine::Search::IncludeInactive);
    return source ? source->GetPlatform() : PC;
}

}  // namespace Kivra::Stage::SDK
