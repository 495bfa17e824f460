#include "riff/playable_sound.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "riff/little_endian.h"
#include "riff/wave_header.h"
#include "riff/wave_parser.h"

namespace kitvane {
namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kFloatFormat = 3;
// Frames are read a block of about this many bytes at a time.
constexpr std::uint64_t kBlockBytes = 1 << 20;

enum class SampleKind { Integer, Float32, Float64 };

// How one sample of one channel is stored: its kind and the bytes of its container.
struct SampleLayout {
    SampleKind kind;
    std::uint64_t containerBytes;
};

// The layout of the file's samples, or none for a format whose samples this can't convert (compressed
// formats, integers wider than 32 bits, a container too small for the bits it claims).
std::optional<SampleLayout> LayoutOf(const CWaveParser& wave) {
    if (wave.channels == 0)
        return std::nullopt;
    const std::uint16_t format = wave.Format().tag;
    const std::uint64_t container = wave.BytesPerFrame() / wave.channels;
    const unsigned bits = wave.bitsPerSample;
    if (format == kPcmFormat && bits >= 1 && bits <= 32 && container >= (bits + 7) / 8 && container <= 4)
        return SampleLayout{SampleKind::Integer, container};
    if (format == kFloatFormat && bits == 32 && container == 4)
        return SampleLayout{SampleKind::Float32, container};
    if (format == kFloatFormat && bits == 64 && container == 8)
        return SampleLayout{SampleKind::Float64, container};
    return std::nullopt;
}

// Integers are stored in the high bits of their container, little-endian; 8-bit ones are unsigned.
std::int16_t IntegerSample(const unsigned char* sample, std::uint64_t containerBytes) {
    if (containerBytes == 1)
        return static_cast<std::int16_t>((sample[0] - 128) * 256);
    return static_cast<std::int16_t>(ReadUint16LittleEndian(sample + containerBytes - 2));
}

// Full scale is ±1; what lies beyond is held at the limits, and what is not a number is silence.
std::int16_t FloatSample(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<std::int16_t>(std::lrint(std::clamp(value, -1.0, 1.0) * 32767.0));
}

std::int16_t ConvertedSample(const unsigned char* sample, SampleKind kind, std::uint64_t containerBytes) {
    switch (kind) {
        case SampleKind::Integer:
            return IntegerSample(sample, containerBytes);
        case SampleKind::Float32:
            return FloatSample(std::bit_cast<float>(ReadUint32LittleEndian(sample)));
        case SampleKind::Float64: {
            const std::uint64_t bits = ReadUint32LittleEndian(sample) |
                                       std::uint64_t{ReadUint32LittleEndian(sample + 4)} << 32;
            return FloatSample(std::bit_cast<double>(bits));
        }
    }
    return 0;
}

// Appends the first channels of each whole frame in bytes to the sound.
void AppendFrames(const std::string& bytes, std::uint64_t bytesPerFrame, const SampleLayout& layout,
                  PlayableSound& sound) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::uint64_t frame = 0; frame + bytesPerFrame <= bytes.size(); frame += bytesPerFrame) {
        for (std::uint64_t channel = 0; channel < sound.channels; ++channel) {
            const auto value = static_cast<std::uint16_t>(
                ConvertedSample(data + frame + channel * layout.containerBytes, layout.kind, layout.containerBytes));
            AppendUint16LittleEndian(sound.frames, value);
        }
    }
}

}  // namespace

std::optional<PlayableSound> DecodeForPlaying(platform::InputStream& stream) {
    CWaveParser wave;
    // A walk that fails after the data chunk (a file cut short, chunks broken after the frames) still
    // leaves the frames it found, as it does when the sample is measured for a program.
    wave.Parse(stream);
    const std::optional<SampleLayout> layout = LayoutOf(wave);
    if (!layout || wave.frameCount == 0 || wave.sampleRate == 0 || wave.sampleRate > kHighestPlayedRate)
        return std::nullopt;

    PlayableSound sound;
    sound.channels = std::min<std::uint16_t>(wave.channels, 2);
    sound.sampleRate = wave.sampleRate;
    const std::uint64_t bytesPerFrame = wave.BytesPerFrame();
    const std::uint64_t frames =
        std::min<std::uint64_t>(wave.frameCount, std::uint64_t{wave.sampleRate} * kMostPlayedSeconds);
    const std::uint64_t framesPerBlock = std::max<std::uint64_t>(1, kBlockBytes / bytesPerFrame);
    sound.frames.reserve(frames * sound.channels * 2);
    if (!stream.Seek(wave.dataStart))
        return std::nullopt;
    std::string block;
    for (std::uint64_t done = 0; done < frames;) {
        const std::uint64_t wanted = std::min(framesPerBlock, frames - done);
        block.resize(wanted * bytesPerFrame);
        block.resize(stream.Read(block.data(), block.size()));
        AppendFrames(block, bytesPerFrame, *layout, sound);
        done += block.size() / bytesPerFrame;
        if (block.size() < wanted * bytesPerFrame)
            break;  // the file is shorter than when it was walked
    }
    if (sound.frames.empty())
        return std::nullopt;
    return sound;
}

std::optional<PlayableSound> DecodeForPlaying(const std::string& path) {
    const std::unique_ptr<platform::InputStream> stream = platform::OpenForReading(path);
    if (stream == nullptr)
        return std::nullopt;
    return DecodeForPlaying(*stream);
}

std::string PlayableWaveFile(const PlayableSound& sound) {
    return PcmWaveHeader(sound.channels, sound.sampleRate, 16, static_cast<std::uint32_t>(sound.frames.size())) +
           sound.frames;
}

}  // namespace kitvane
