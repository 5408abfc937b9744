#pragma once

#include <span>
#include <string>

#include "host/hands/hand_joints.h"
#include "host/platform/adapter_registry.h"

namespace Kivra::Stage::SDK {

/// A platform's tracking of the wearer's hands. Main thread only.
class IHandsAdapter {
public:
    virtual ~IHandsAdapter() = default;

    virtual std::string SourceDevice() const = 0;
    /// One entry for every HandJointType, or none while there is no such hand. The entries are the adapter's own, and
    /// last until the next query for the same hand.
    virtual std::span<const HandJointInfo> GetRightJointInfos() = 0;
    virtual std::span<const HandJointInfo> GetLeftJointInfos() = 0;
};

namespace HandsAdapters {

/// For a platform that tracks no hands.
class EmptyHandsAdapter final : public IHandsAdapter {
public:
    std::string SourceDevice() const override { return "NoSource"; }
    std::span<const HandJointInfo> GetRightJointInfos() override { return {}; }
    std::span<const HandJointInfo> GetLeftJointInfos() override { return {}; }
};

}  // namespace HandsAdapters

using HandsAdapterFactory = AdapterRegistry<IHandsAdapter>;

template <>
inline HandsAdapterFactory::Rules HandsAdapterFactory::GetRules() {
    return {.Kind = "Hands", .Default = ClassOf<HandsAdapters::EmptyHandsAdapter>()};
}

}  // namespace Kivra::Stage::SDK
