#pragma once

#include <memory>

#include "host/serving/i_adapter.h"
#include "scene_services/debug/debug_service_impl.h"

namespace Kivra::Stage::SDK {

/// Serves the debug fields, with their values as text. It writes no request lines.
std::unique_ptr<IAdapter> MakeDebugServiceAdapter(DebugServiceImpl fields);

}  // namespace Kivra::Stage::SDK
