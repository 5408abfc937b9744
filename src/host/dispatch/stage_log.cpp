#include "host/dispatch/stage_log.h"

#include <string>

#include "engine/core/log.h"

namespace Kivra::Stage::SDK {
namespace {

void Post(Engine::LogType type, std::string_view text) {
    StageThread::Invoke([type, line = std::string(text)] { Engine::Log::Write(type, line); });
}

}  // namespace

void StageLog::Info(std::string_view text) { Post(Engine::LogType::Log, text); }
void StageLog::Warning(std::string_view text) { Post(Engine::LogType::Warning, text); }
void StageLog::Error(std::string_view text) { Post(Engine::LogType::Error, text); }

}  // namespace Kivra::Stage::SDK
