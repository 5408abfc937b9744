#include "host/scene/singleton.h"

#include <fmt/format.h>

#include "engine/core/type_name.h"
#include "host/dispatch/stage_thread.h"

namespace Kivra::Stage::SDK::Detail {

void LogAs(const std::type_info& type, std::string_view text) {
    StageThread::Log().Info(fmt::format("{}: {}", Engine::ShortTypeName(type), text));
}

void LogErrorAs(const std::type_info& type, std::string_view text, std::string_view caller) {
    StageThread::Log().Error(fmt::format("{}: Failed in {}. Error: {}", Engine::ShortTypeName(type), caller, text));
}

}  // namespace Kivra::Stage::SDK::Detail
