#include "host/serving/i_adapter.h"

#include <fmt/format.h>

#include "host/dispatch/stage_thread.h"
#include "protocol/json.h"

namespace Kivra::Stage::SDK {

void IAdapter::Log(const Message& request, std::string_view caller) const {
    if (LogRequests()) StageThread::Log().Info(fmt::format("{}.{} received {}", _className, caller, ToJson(request)));
}

void IAdapter::LogError(const Message& request, std::string_view error, std::string_view caller) const {
    StageThread::Log().Error(
        fmt::format("{}.{} failed processing received {}. Error: {}", _className, caller, ToJson(request), error));
}

}  // namespace Kivra::Stage::SDK
