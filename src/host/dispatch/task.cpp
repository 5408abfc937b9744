#include "host/dispatch/task.h"

namespace Kivra::Stage::SDK {

Task<> CompletedTask() {
    return RunNow([] {});
}

}  // namespace Kivra::Stage::SDK
