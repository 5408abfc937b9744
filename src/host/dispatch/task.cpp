#include "host/dispatch/task.h"

namespace Kivra::Stage::SDK {

std::string MessageOf(const std::exception_ptr& failure) {
    if (!failure) return {};
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Unknown failure.";
    }
}

Task<> CompletedTask() {
    return RunNow([] {});
}

}  // namespace Kivra::Stage::SDK
