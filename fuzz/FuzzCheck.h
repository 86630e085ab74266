#pragma once

#include <cstdio>
#include <cstdlib>

namespace velmora::fuzz {

/// Stops the run with the broken promise named, so the fuzzer keeps the input that broke it.
inline void Require(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

}  // namespace velmora::fuzz
