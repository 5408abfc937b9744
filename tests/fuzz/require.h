#pragma once

#include <cstdio>
#include <cstdlib>

namespace Kivra::Testing {

/// A broken promise ends the program, which is how a fuzzer learns of it.
inline void Require(bool isKept, const char* promise) {
    if (isKept) return;
    std::fprintf(stderr, "Broken: %s\n", promise);
    std::abort();
}

}  // namespace Kivra::Testing
