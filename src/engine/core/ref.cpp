#include "engine/core/ref.h"

namespace Kivra::Engine {

void ThrowNullReference(bool wasDestroyed) {
    throw NullReferenceError(wasDestroyed ? "The object has been destroyed." : "The reference is not set.");
}

}  // namespace Kivra::Engine
