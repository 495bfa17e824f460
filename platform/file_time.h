#pragma once
#include <cstdint>

namespace kitvane::platform {

// A file's last modification time in the platform's own ticks (nanoseconds on POSIX, 100 ns on
// Windows), only ever compared with another of the same platform; 0 when unknown.
using FileTime = std::uint64_t;

#ifdef _WIN32
inline constexpr FileTime kFileTimeTicksPerSecond = 10'000'000;
#else
inline constexpr FileTime kFileTimeTicksPerSecond = 1'000'000'000;
#endif

}  // namespace kitvane::platform
