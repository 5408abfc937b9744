#pragma once

#include "host/serving/i_adapter.h"

namespace Kivra::App {

/// The adapters of the eight served services, over whichever scene-side services the scene has. Main thread only.
Stage::SDK::Adapters MakeServedAdapters();

}  // namespace Kivra::App
