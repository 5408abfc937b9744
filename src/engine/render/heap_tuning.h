#pragma once

#include <malloc.h>

namespace Kivra::Engine {

/// A software renderer allocates and frees megabytes for every draw call. Left alone, the C library hands them back
/// to the kernel each time, and the page faults cost more than the drawing. This affects the whole process.
inline void TuneHeapForDrawing() {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace Kivra::Engine
