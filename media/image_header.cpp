#include "media/image_header.h"

#include <array>
#include <cstring>

namespace kitvane::media {
namespace {

std::uint32_t ReadUint16BigEndian(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 8 | bytes[1];
}

std::uint32_t ReadUint32BigEndian(const unsigned char* bytes) {
    return ReadUint16BigEndian(bytes) << 16 | ReadUint16BigEndian(bytes + 2);
}

bool ReadExactly(platform::InputStream& source, unsigned char* bytes, std::size_t count) {
    return source.Read(bytes, count) == count;
}

std::optional<ImageSize> Sized(ImageFormat format, std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0)
        return std::nullopt;
    return ImageSize{format, width, height};
}

// After the 8-byte signature, the IHDR chunk must come first: its length 13, then width and height.
std::optional<ImageSize> ReadPngSize(platform::InputStream& source) {
    std::array<unsigned char, 16> chunk{};
    if (!ReadExactly(source, chunk.data(), chunk.size()) || ReadUint32BigEndian(chunk.data()) != 13 ||
        std::memcmp(chunk.data() + 4, "IHDR", 4) != 0)
        return std::nullopt;
    return Sized(ImageFormat::Png, ReadUint32BigEndian(chunk.data() + 8), ReadUint32BigEndian(chunk.data() + 12));
}

// Markers that stand alone, without a length: TEM and the restart markers.
bool StandsAlone(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// A start-of-frame marker: C0 to CF except DHT (C4), JPG (C8) and DAC (CC).
bool StartsFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments after SOI until the first start of frame: precision, height, width. Every step
// moves forward by at least two bytes, so the walk ends at the stream's end at the latest.
std::optional<ImageSize> ReadJpegSize(platform::InputStream& source) {
    constexpr unsigned char kStartOfScan = 0xDA;
    constexpr unsigned char kEndOfImage = 0xD9;
    std::array<unsigned char, 2> marker{};
    while (ReadExactly(source, marker.data(), 2)) {
        if (marker[0] != 0xFF)
            return std::nullopt;
        while (marker[1] == 0xFF) {  // fill bytes before a marker
            if (!ReadExactly(source, &marker[1], 1))
                return std::nullopt;
        }
        if (StandsAlone(marker[1]))
            continue;
        if (marker[1] == kStartOfScan || marker[1] == kEndOfImage || marker[1] == 0x00)
            return std::nullopt;
        std::array<unsigned char, 7> segment{};
        if (!ReadExactly(source, segment.data(), 2))
            return std::nullopt;
        const std::uint32_t length = ReadUint16BigEndian(segment.data());
        if (length < 2)
            return std::nullopt;
        if (StartsFrame(marker[1])) {
            if (length < segment.size() || !ReadExactly(source, segment.data() + 2, 5))
                return std::nullopt;
            return Sized(ImageFormat::Jpeg, ReadUint16BigEndian(segment.data() + 5),
                         ReadUint16BigEndian(segment.data() + 3));
        }
        if (!source.Seek(source.Tell() + length - 2))
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(platform::InputStream& source) {
    static constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    platform::BufferedInputStream header(source);
    std::array<unsigned char, 8> start{};
    if (!header.Seek(0) || !ReadExactly(header, start.data(), 2))
        return std::nullopt;
    if (start[0] == 0xFF && start[1] == 0xD8)
        return ReadJpegSize(header);
    if (!ReadExactly(header, start.data() + 2, 6) ||
        std::memcmp(start.data(), kPngSignature, sizeof kPngSignature) != 0)
        return std::nullopt;
    return ReadPngSize(header);
}

}  // namespace kitvane::media
