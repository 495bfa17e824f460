#pragma once
// A cover for a library that has no artwork of its own: a square PNG drawn from the library's name, its
// colours and rings derived from the name so that each library's cover differs. It holds no text (the
// MPC prints the title beside it). Integer arithmetic only, so every platform draws the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace kitvane {

inline constexpr int kDrawnCoverSize = 600;

// A 32-bit FNV-1a hash of the name's bytes: what the cover's colours, and an identifier that the name
// alone can't give, are derived from.
std::uint32_t NameHash(std::string_view name);

// The PNG bytes of the cover drawn for name, kDrawnCoverSize pixels square.
std::string DrawnCoverPng(std::string_view name);

}  // namespace kitvane
