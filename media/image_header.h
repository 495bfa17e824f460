#pragma once
// The size of a PNG or JPEG image, read from its header alone: no image is decoded, so a crafted file
// meets nothing but this bounded walk.
#include <cstdint>
#include <optional>

#include "platform/byte_stream.h"

namespace kitvane::media {

enum class ImageFormat { Png, Jpeg };

struct ImageSize {
    ImageFormat format;
    std::uint32_t width;
    std::uint32_t height;
};

// The format and size that the header of source gives: a PNG's IHDR chunk, or a JPEG's first
// start-of-frame segment before its scan. None for anything else, a header cut short, or a zero size.
std::optional<ImageSize> ReadImageSize(platform::InputStream& source);

}  // namespace kitvane::media
