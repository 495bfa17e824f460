#pragma once
// Ogg Vorbis decoded into a 16-bit PCM WAV file, by Xiph's libvorbisfile. The bytes come from a library
// nobody checked, so what is decoded is bounded: a stream longer than the limit is cut, and streams of
// shapes no preview has (more than 8 channels, a rate above 384 kHz, a file above 1 GiB) are refused.
#include <cstdint>

#include "platform/byte_stream.h"

namespace kitvane::media {

// How long a decoded preview may be; a longer one is cut there.
inline constexpr std::uint32_t kMostPreviewSeconds = 300;

// Decodes the first logical stream of source into out as a 16-bit PCM WAV file at the stream's own
// rate and channels, at most mostSeconds long. Decoding stops at the first error in the audio, keeping
// what was decoded before it. False when source is not Ogg Vorbis, refused, yields no frame, or a write
// to out fails; out is then to be discarded. Memory stays within a few decoded blocks however long the
// stream: the audio is decoded twice, first to count its frames for the header, then to write them.
bool DecodeVorbisToWave(platform::InputStream& source, platform::OutputFile& out,
                        std::uint32_t mostSeconds = kMostPreviewSeconds);

}  // namespace kitvane::media
