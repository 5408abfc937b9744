#pragma once

#include "engine/scene/component.h"

namespace Kivra::Stage::SDK::Tasks {

/// A component without settings or behaviour of its own: something for a node to run routines on.
class TaskHelper : public Engine::Component {};

}  // namespace Kivra::Stage::SDK::Tasks
