#pragma once
// The header of a plain PCM WAV file: "RIFF", "fmt " and the start of "data", for files this system
// writes itself (decoded previews, the demo library's samples).
#include <cstdint>
#include <string>

namespace kitvane {

// The 44 header bytes of a PCM WAV file whose data chunk holds dataBytes bytes of frames of the given
// channels and bits per sample at sampleRate frames a second. The caller keeps dataBytes small enough
// that the RIFF size (36 + dataBytes) fits 32 bits.
std::string PcmWaveHeader(std::uint16_t channels, std::uint32_t sampleRate, std::uint16_t bitsPerSample,
                          std::uint32_t dataBytes);

}  // namespace kitvane
