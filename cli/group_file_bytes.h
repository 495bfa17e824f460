#pragma once
// Group files in the binary shape that real ones have, for the demo library and for tests: what a group
// file holds around its sample paths, made here from what is known of its layout, with no byte taken
// from any real file.
#include <string>
#include <vector>

namespace kitvane::cli {

// A group file naming samplePaths (relative to the library, "/"-separated, UTF-8) in order: a chunk
// container (a 64-bit little-endian size, a 32-bit type, the tag "hsin"), class-name strings, and for
// each sample its path as 8-bit text behind a 32-bit big-endian length (whose last byte is printable for
// a path of 32 to 126 bytes: "&" before 38), binary fields, a UTF-16 copy of the sample's name, and the
// absolute folder the library was made in.
std::string GroupFileBytes(const std::vector<std::string>& samplePaths);

}  // namespace kitvane::cli
