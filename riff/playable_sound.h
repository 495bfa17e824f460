#pragma once
// A WAV sample made ready for a sound output: whatever its sample format, its frames become 16-bit
// signed integers, which every output takes. The file comes from a library nobody checked, so what is
// decoded is bounded: at most the first five minutes, and only formats whose frames the WAV reader
// places (integer PCM of 1 to 32 bits, 32- or 64-bit float, plain or extensible).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/byte_stream.h"

namespace kitvane {

struct PlayableSound {
    std::uint16_t channels = 0;  // 1 or 2: a file with more plays its first two (front left and right)
    std::uint32_t sampleRate = 0;
    std::string frames;  // interleaved 16-bit little-endian samples

    std::uint64_t FrameCount() const { return frames.size() / (2u * channels); }
};

// How much of a sample plays; a longer one is cut there.
inline constexpr std::uint32_t kMostPlayedSeconds = 300;
// Rates beyond any recording's are refused rather than handed to an output.
inline constexpr std::uint32_t kHighestPlayedRate = 384000;

// Reads the WAV file in stream with the WAV reader and converts the frames it finds: integers keep
// their top 16 bits, floats are scaled by 32767 and held within range. None for a stream that is not a
// WAV with frames, for a compressed or unknown sample format, and for a rate of 0 or beyond the highest.
std::optional<PlayableSound> DecodeForPlaying(platform::InputStream& stream);
// The same for the file at path (path text); none when it can't be opened.
std::optional<PlayableSound> DecodeForPlaying(const std::string& path);

// The sound as a PCM WAV file, for outputs that play whole files from memory.
std::string PlayableWaveFile(const PlayableSound& sound);

}  // namespace kitvane
