// Any bytes, read as the header of a cover image. Besides not crashing: a size is given only with a
// non-zero width and height, and only for bytes that start as a PNG or a JPEG does.
#include "fuzz/fuzz_support.h"
#include "media/image_header.h"
#include "platform/byte_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kitvane;
    platform::MemoryInputStream source(fuzzing::BytesOf(data, size));
    const auto image = media::ReadImageSize(source);
    if (!image)
        return 0;
    fuzzing::Require(image->width > 0 && image->height > 0);
    const bool startsAsPng = size >= 24 && data[0] == 0x89 && data[1] == 'P';
    const bool startsAsJpeg = size >= 4 && data[0] == 0xFF && data[1] == 0xD8;
    fuzzing::Require(image->format == media::ImageFormat::Png ? startsAsPng : startsAsJpeg);
    return 0;
}
