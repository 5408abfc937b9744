#pragma once

#include <array>
#include <span>
#include <string>

#include "host/platform/hands_adapter.h"

namespace Kivra::Stage::SDK::HandsAdapters {

/// The hands of the headset's own tracking, unchanged and in the world. It always answers all 23 joints: those of a
/// hand that is not seen, or of a machine that tracks none, are at the origin and have no confidence. A query
/// allocates nothing.
class ViveHandsAdapterWave final : public IHandsAdapter {
public:
    std::string SourceDevice() const override { return "HtcVive"; }
    std::span<const HandJointInfo> GetRightJointInfos() override;
    std::span<const HandJointInfo> GetLeftJointInfos() override;

private:
    std::array<HandJointInfo, kHandJointCount> _leftJoints;
    std::array<HandJointInfo, kHandJointCount> _rightJoints;
};

}  // namespace Kivra::Stage::SDK::HandsAdapters
