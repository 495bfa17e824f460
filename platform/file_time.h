#pragma once
#include <cstdint>

namespace kitvane::platform {

// A file's last modification time in the platform's own ticks (nanoseconds on POSIX, 100 ns on
// Windows), only ever compared with another of the same platform; 0 when unknown.
using FileTime = std::uint64_t;

}  // namespace kitvane::platform
