/*
 * Checks that ReadImageSize takes the format, width and height from the first bytes of a PNG or
 * JPEG stream. It must give no result for zero sizes, truncated or malformed headers, and other
 * formats. The helpers build headers by hand: Be16 and Be32 write big-endian integers, PngHeader
 * writes the signature and the first chunk, and Segment and StartOfFrame write the marker segments
 * a JPEG reader walks to reach the frame that states the size.
 */
#include "media/image_header.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/byte_stream.h"

namespace kitvane {
namespace {

using media::ImageFormat;
using namespace std::string_literals;

// Takes the low 16 bits, high byte first: 0x1234 gives the bytes 0x12 then 0x34.
std::string Be16(std::uint32_t value) {
    return {static_cast<char>(value >> 8 & 0xFF), static_cast<char>(value & 0xFF)};
}
std::string Be32(std::uint32_t value) {
    return Be16(value >> 16) + Be16(value & 0xFFFF);
}

std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    return "\x89PNG\r\n\x1a\n"s + Be32(13) + "IHDR" + Be32(width) + Be32(height) + "\x08\x02\x00\x00\x00"s;
}

// A segment: marker, length (counting itself) and content.
std::string Segment(char marker, const std::string& content) {
    // The length field counts its own two bytes, so a 4-byte content is stored with length 6.
    return "\xff"s + marker + Be16(static_cast<std::uint32_t>(content.size() + 2)) + content;
}
std::string StartOfFrame(char marker, std::uint32_t width, std::uint32_t height) {
    // Height is written before width, so the 640 by 480 case would catch a reader that swapped
    // them.
    return Segment(marker, "\x08"s + Be16(height) + Be16(width) + "\x03\x01\x22\x00"s);
}

TEST(ImageHeaderTest, ReadsTheSizeFromThePngOrJpegHeaderAlone) {
    // An application segment that the reader has to skip before it reaches the frame.
    const std::string app0 = Segment('\xe0', "JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"s);
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<ImageFormat> format;
        std::uint32_t width;
        std::uint32_t height;
    };
    // Each case either expects a size, or, with a nullopt format, expects no result at all; in
    // that case the zero width and height are never compared.
    const Case cases[] = {
        {"square PNG", PngHeader(1000, 1000) + "IDAT garbage", ImageFormat::Png, 1000, 1000},
        {"wide PNG", PngHeader(1200, 600), ImageFormat::Png, 1200, 600},
        {"baseline JPEG", "\xff\xd8"s + app0 + StartOfFrame('\xc0', 800, 800), ImageFormat::Jpeg, 800, 800},
        {"progressive JPEG after fill bytes and an Exif segment",
         "\xff\xd8\xff\xff"s + Segment('\xe1', "Exif\x00\x00"s) + StartOfFrame('\xc2', 640, 480),
         ImageFormat::Jpeg, 640, 480},
        {"JPEG whose tables come first (DHT is no frame)",
         "\xff\xd8"s + Segment('\xc4', "\x00\x01\x02"s) + StartOfFrame('\xc1', 700, 700), ImageFormat::Jpeg, 700,
         700},
        {"PNG of zero width", PngHeader(0, 600), std::nullopt, 0, 0},
        {"PNG cut in its header", PngHeader(600, 600).substr(0, 20), std::nullopt, 0, 0},
        {"PNG whose first chunk is not IHDR", "\x89PNG\r\n\x1a\n"s + Be32(13) + "IDAT" + Be32(1) + Be32(1),
         std::nullopt, 0, 0},
        {"JPEG whose scan comes before a frame", "\xff\xd8"s + Segment('\xda', "\x00\x00"s), std::nullopt, 0, 0},
        {"JPEG with a segment length below 2", "\xff\xd8\xff\xe0\x00\x01"s, std::nullopt, 0, 0},
        {"JPEG whose segment runs past the end", "\xff\xd8\xff\xe0\x40\x00JFIF"s, std::nullopt, 0, 0},
        {"GIF", "GIF89a\x58\x02\x58\x02"s, std::nullopt, 0, 0},
        {"empty", "", std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        platform::MemoryInputStream source(c.bytes);
        const std::optional<media::ImageSize> size = media::ReadImageSize(source);
        // A result must appear exactly when a format is expected. ASSERT ends the test on a
        // mismatch, so a missing optional is never dereferenced below.
        ASSERT_EQ(size.has_value(), c.format.has_value()) << c.what;
        if (!size)
            continue;
        EXPECT_EQ(size->format, *c.format) << c.what;
        EXPECT_EQ(size->width, c.width) << c.what;
        EXPECT_EQ(size->height, c.height) << c.what;
    }
}

}  // namespace
}  // namespace kitvane
