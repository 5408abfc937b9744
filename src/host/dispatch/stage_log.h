#pragma once

#include "host/dispatch/stage_thread.h"

namespace Kivra::Stage::SDK {

/// The host's log under an engine. Each line is posted, and written to the engine's log on the main thread.
class StageLog final : public ILog {
public:
    void Info(std::string_view text) override;
    void Warning(std::string_view text) override;
    void Error(std::string_view text) override;
};

}  // namespace Kivra::Stage::SDK
