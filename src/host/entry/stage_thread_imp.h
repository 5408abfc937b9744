#pragma once

#include <iosfwd>

#include "host/dispatch/stage_thread.h"

namespace Kivra::Stage::SDK {

/// The dispatcher that the engine's frames drain. While it exists the host's log goes to the engine's, and so does
/// every line written to std::cout, as Info.
class StageThreadImp final : public StageThread {
public:
    StageThreadImp();
    ~StageThreadImp() override;

    void OnFixedStep() { DrainFixedStep(); }
    void OnFrame() { DrainFrame(); }
    void OnLateFrame() { DrainLate(); }

private:
    std::streambuf* _previousOutput;
};

}  // namespace Kivra::Stage::SDK
