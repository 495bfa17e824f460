/*
 * Builds the 44 header bytes of a PCM WAV file as a string by appending each field little-endian,
 * in the order that the RIFF form, the 16-byte "fmt " chunk and the "data" chunk header require.
 */
#include "riff/wave_header.h"

#include "riff/little_endian.h"

namespace kitvane {

std::string PcmWaveHeader(std::uint16_t channels, std::uint32_t sampleRate, std::uint16_t bitsPerSample,
                          std::uint32_t dataBytes) {
    constexpr std::uint16_t kPcmFormat = 1;
    // Bytes per sample round up to whole bytes, so 2 channels of 24 bits give 2 × 3 = 6 bytes per
    // frame.
    const auto bytesPerFrame = static_cast<std::uint16_t>(channels * ((bitsPerSample + 7) / 8));
    std::string header = "RIFF";
    // The 36 counts the bytes that follow this field: "WAVE" (4), the whole "fmt " chunk (24) and
    // the "data" chunk header (8).
    AppendUint32LittleEndian(header, 36 + dataBytes);
    header += "WAVEfmt ";
    AppendUint32LittleEndian(header, 16);
    AppendUint16LittleEndian(header, kPcmFormat);
    AppendUint16LittleEndian(header, channels);
    AppendUint32LittleEndian(header, sampleRate);
    AppendUint32LittleEndian(header, sampleRate * bytesPerFrame);
    AppendUint16LittleEndian(header, bytesPerFrame);
    AppendUint16LittleEndian(header, bitsPerSample);
    header += "data";
    AppendUint32LittleEndian(header, dataBytes);
    return header;
}

}  // namespace kitvane
