#include "media/vorbis_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "riff/little_endian.h"
#include "riff/wave_header.h"

namespace kitvane::media {
namespace {

constexpr int kMostChannels = 8;
constexpr long kMostRate = 384000;
// libvorbisfile reports positions as long, which is 32 bits on Windows.
constexpr std::uint64_t kMostSourceBytes = std::uint64_t{1} << 30;
constexpr int kFramesPerRead = 4096;

std::size_t ReadFromStream(void* buffer, std::size_t size, std::size_t count, void* source) {
    if (size == 0 || count > std::numeric_limits<std::size_t>::max() / size)
        return 0;
    return static_cast<platform::InputStream*>(source)->Read(buffer, size * count) / size;
}

int SeekInStream(void* source, ogg_int64_t offset, int whence) {
    auto& stream = *static_cast<platform::InputStream*>(source);
    std::int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<std::int64_t>(stream.Tell());
    else if (whence == SEEK_END)
        base = static_cast<std::int64_t>(stream.Length());
    else if (whence != SEEK_SET)
        return -1;
    if (offset < -base || offset > static_cast<std::int64_t>(kMostSourceBytes))
        return -1;
    return stream.Seek(static_cast<std::uint64_t>(base + offset)) ? 0 : -1;
}

long TellInStream(void* source) {
    return static_cast<long>(static_cast<platform::InputStream*>(source)->Tell());
}

// An open Ogg Vorbis stream, read from the start of source; closed with it.
class VorbisStream {
public:
    explicit VorbisStream(platform::InputStream& source) {
        const ov_callbacks callbacks{ReadFromStream, SeekInStream, nullptr, TellInStream};
        open_ = source.Seek(0) && ov_open_callbacks(&source, &file_, nullptr, 0, callbacks) == 0;
    }
    ~VorbisStream() {
        if (open_)
            ov_clear(&file_);
    }
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    // The first logical stream's shape, or none when the source isn't Ogg Vorbis.
    const vorbis_info* Info() { return open_ ? ov_info(&file_, 0) : nullptr; }

    // Decodes the next block of the first logical stream: its frames, 0 at its end or at an error.
    long NextBlock(float**& channels) {
        for (;;) {
            int section = 0;
            const long frames = ov_read_float(&file_, &channels, kFramesPerRead, &section);
            if (frames == OV_HOLE)
                continue;  // a gap in the pages: decoding goes on after it
            return frames > 0 && section == 0 ? frames : 0;
        }
    }

private:
    OggVorbis_File file_{};
    bool open_ = false;
};

// One decoded sample as 16-bit PCM, rounded half up the same way on every platform and clipped.
std::uint16_t PcmSample(float value) {
    const double scaled = std::floor(static_cast<double>(value) * 32768.0 + 0.5);
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0)));
}

// The first logical stream's channels and rate, and its frames up to mostSeconds; none when the source
// isn't Ogg Vorbis or has a shape that is refused.
struct StreamShape {
    int channels = 0;
    long rate = 0;
    std::uint64_t frames = 0;
};
std::optional<StreamShape> MeasureStream(platform::InputStream& source, std::uint32_t mostSeconds) {
    VorbisStream stream(source);
    const vorbis_info* info = stream.Info();
    if (info == nullptr || info->channels < 1 || info->channels > kMostChannels || info->rate < 1 ||
        info->rate > kMostRate)
        return std::nullopt;
    StreamShape shape{info->channels, info->rate, 0};
    const std::uint64_t mostFrames = std::uint64_t{mostSeconds} * static_cast<std::uint64_t>(shape.rate);
    float** channels = nullptr;
    while (shape.frames < mostFrames) {
        const long got = stream.NextBlock(channels);
        if (got == 0)
            break;
        shape.frames += static_cast<std::uint64_t>(got);
    }
    shape.frames = std::min(shape.frames, mostFrames);
    return shape;
}

// Decodes the first frameCount frames again and writes them interleaved.
bool WriteFrames(platform::InputStream& source, std::uint64_t frameCount, int channelCount,
                 platform::OutputFile& out) {
    VorbisStream stream(source);
    if (stream.Info() == nullptr)
        return false;
    std::string block;
    float** channels = nullptr;
    for (std::uint64_t written = 0; written < frameCount;) {
        const long got = stream.NextBlock(channels);
        if (got == 0)
            return false;
        const auto frames = static_cast<long>(std::min<std::uint64_t>(static_cast<std::uint64_t>(got),
                                                                      frameCount - written));
        block.clear();
        for (long frame = 0; frame < frames; ++frame) {
            for (int channel = 0; channel < channelCount; ++channel)
                AppendUint16LittleEndian(block, PcmSample(channels[channel][frame]));
        }
        if (!out.Write(block.data(), block.size()))
            return false;
        written += static_cast<std::uint64_t>(frames);
    }
    return true;
}

}  // namespace

bool DecodeVorbisToWave(platform::InputStream& source, platform::OutputFile& out, std::uint32_t mostSeconds) {
    if (source.Length() > kMostSourceBytes)
        return false;
    const std::optional<StreamShape> shape = MeasureStream(source, mostSeconds);
    if (!shape || shape->frames == 0)
        return false;
    const auto channels = static_cast<std::uint16_t>(shape->channels);
    const std::string header = PcmWaveHeader(channels, static_cast<std::uint32_t>(shape->rate), 16,
                                             static_cast<std::uint32_t>(shape->frames * channels * 2));
    return out.Write(header.data(), header.size()) && WriteFrames(source, shape->frames, channels, out);
}

}  // namespace kitvane::media
