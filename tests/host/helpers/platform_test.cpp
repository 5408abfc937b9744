/*
 * Checks how the running device and a configured setting resolve to one platform type, and how the
 * adapter registries choose, build and keep an adapter. The device test installs a fixed
 * description for each case and compares what the resolver returns. The registry tests register
 * classes under a platform, then request an adapter. The first request builds it, so registrations
 * and the scene's platform source have to be in place before that. Captured log lines show which
 * steps ran and in which order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/enum_info.h"
#include "engine/device/devices.h"
#include "engine/device/fixed_device_information.h"
#include "host/platform/controller_adapter.h"
#include "host/platform/hands_adapter.h"
#include "protocol/core.h"
#include "support/engine/log_capture.h"

namespace Kivra::Stage::SDK {
namespace {

using Engine::RuntimePlatform;
using testing::ElementsAre;
using testing::StartsWith;

struct Gloves : IHandsAdapter {
    std::string SourceDevice() const override { return "Gloves"; }
    std::span<const HandJointInfo> GetRightJointInfos() override { return {}; }
    std::span<const HandJointInfo> GetLeftJointInfos() override { return {}; }
};

// The base part is complete before this throws, so the failure comes from construction and not
// from registration.
struct TornGloves : Gloves {
    TornGloves() { throw std::runtime_error("torn"); }
};

// Placed on a scene node, it makes a request without an argument resolve to Android.
struct OnAndroid : Engine::Component, IPlatformSource {
    PlatformType GetPlatform() const override { return Android; }
};

/// A kind of adapter with the lenient rules.
struct Lens {};
struct WideLens : Lens {};
struct CrackedLens : Lens {
    CrackedLens() { throw std::runtime_error("cracked"); }
};

}  // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// enclosing its template, and before the first use that would instantiate it.
template <>
AdapterRegistry<Lens>::Rules AdapterRegistry<Lens>::GetRules() {
    // With these two flags a second class for a platform takes over instead of being refused, and
    // a constructor that throws leads to the default class instead of reaching the caller.
    return {.Kind = "Lens", .Default = ClassOf<Lens>(), .LaterReplaces = true, .FallsBackOnFailure = true};
}

namespace {

TEST(PlatformType, TheSettingCountsOnlyWhereTheDeviceAllowsIt) {
    // Columns are running platform, device model, setting and expected result. On Android the
    // model match is case-sensitive: "A Quest 2" lets the OculusQuest setting stand, while "quest"
    // gives plain Android. A PC setting on an Android "Quest" is not taken over either.
    const std::tuple<RuntimePlatform, const char*, PlatformType, PlatformType> cases[] = {
        {RuntimePlatform::Editor, "", OculusQuest, OculusQuest},
        {RuntimePlatform::Linux, "Quest", OculusQuest, PC},
        {RuntimePlatform::Windows, "", HtcVive, HtcVive},
        {RuntimePlatform::Android, "A Quest 2", OculusQuest, OculusQuest},
        {RuntimePlatform::Android, "quest", OculusQuest, Android},
        {RuntimePlatform::Android, "Quest", PC, Android},
        {RuntimePlatform::Android, "", HtcFocus3, HtcFocus3},
        {RuntimePlatform::WindowsStore, "HoloLens 2", PC, HoloLens2},
        {RuntimePlatform::WindowsStore, "", HoloLens2, HoloLens},
        {RuntimePlatform::MagicLeap, "", PC, MagicLeap},
        {RuntimePlatform::Other, "", PicoNeo3Pro, PicoNeo3Pro},
    };
    const Testing::LogCapture log;
    for (const auto& [running, model, setting, expected] : cases) {
        const auto device =
            Engine::InstallDevice<Engine::IDeviceInformation>(std::make_shared<Engine::FixedDeviceInformation>(
                Engine::DeviceDescription{.Platform = running, .Model = model}));
        EXPECT_EQ(GetSystemPlatformType(setting), expected) << Engine::EnumName(running) << ' ' << model;
    }
    // Of the eleven cases only the last, with an unknown running platform, writes a line, and it
    // keeps the setting as its fallback.
    EXPECT_THAT(log.Lines(), ElementsAre("DevicePlatformUnknown: Fallback=PicoNeo3Pro"));

    for (const PlatformType other : {PC, Android, static_cast<PlatformType>(13)}) EXPECT_FALSE(IsHeadset(other));
    for (const PlatformType headset : {HoloLens, MagicLeap, HtcFocus3}) EXPECT_TRUE(IsHeadset(headset));
}

class AdapterRegistries : public testing::Test {
protected:
    // Declared ahead of the scene, so it is constructed first and destroyed last.
    Testing::LogCapture log;
    Engine::Scene scene;
};

TEST_F(AdapterRegistries, TheFirstRequestDecidesAndTheFirstClassStays) {
    scene.CreateNode("Entry").AddComponent<OnAndroid>();
    HandsAdapterFactory::Register<Gloves>(Android);
    // The refusal comes after the log line: TornGloves appears in the log below although Gloves
    // stays registered.
    EXPECT_THROW(HandsAdapterFactory::Register<TornGloves>(Android), std::invalid_argument);

    const auto adapter = HandsAdapterFactory::GetAdapter();
    EXPECT_EQ(adapter->SourceDevice(), "Gloves");
    // The adapter already exists, so the requested PC is not looked at and the same pointer comes
    // back.
    EXPECT_EQ(HandsAdapterFactory::GetAdapter(PC), adapter);
    EXPECT_THAT(log.Lines(), ElementsAre("RegisteringHandsAdapter: platform=Android, type=Gloves",
                                         "RegisteringHandsAdapter: platform=Android, type=TornGloves",
                                         "GeneratingHandsAdapter: Gloves"));
}

TEST_F(AdapterRegistries, AnUnregisteredPlatformGetsTheDefault) {
    // The scene has no platform source here, and the request resolves to PC, as the log shows.
    EXPECT_EQ(ControllerAdapterFactory::GetAdapter()->LeftControllerInfo().ControllerType,
              ControllerType::LeftController);
    EXPECT_THAT(log.Lines(), ElementsAre("controller adapter for requested platform was not found: PC",
                                         "GeneratingControllerAdapter: EmptyControllerAdapter"));
}

TEST_F(AdapterRegistries, AFailingConstructorReachesTheCallerOrFallsBack) {
    HandsAdapterFactory::Register<TornGloves>(PC);
    EXPECT_THROW(HandsAdapterFactory::GetAdapter(), std::runtime_error);
    // The failed construction left no adapter behind, so this request chooses afresh and gets the
    // default for Android.
    EXPECT_EQ(HandsAdapterFactory::GetAdapter(Android)->SourceDevice(), "NoSource");

    AdapterRegistry<Lens>::Register<WideLens>(PC);
    AdapterRegistry<Lens>::Register<CrackedLens>(PC);
    EXPECT_TRUE(AdapterRegistry<Lens>::GetAdapter());
    // The failure is the last line logged, and only its beginning is compared because more text
    // may follow the exception message.
    EXPECT_THAT(log.Lines().back(), StartsWith("failed to generate requested lens adapter ( PC) \ncracked\n"));
}

}  // namespace
}  // namespace Kivra::Stage::SDK
