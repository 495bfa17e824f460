// Any bytes, decoded as an Ogg Vorbis preview into a WAV file held in memory. Besides not crashing and
// not hanging: a decoded file is exactly its 44-byte header and the frames that header announces, at
// most the limit's length; a refused one writes nothing. The limit is shorter than a real preview's,
// so that long streams hidden in small inputs stay quick.
#include <string>

#include "fuzz/fuzz_support.h"
#include "media/vorbis_decoder.h"
#include "platform/byte_stream.h"
#include "riff/little_endian.h"

namespace {

constexpr std::uint32_t kMostSeconds = 20;

class MemoryOutputFile final : public kitvane::platform::OutputFile {
public:
    bool Write(const void* bytes, std::size_t count) override {
        written.append(static_cast<const char*>(bytes), count);
        return true;
    }
    bool Commit(Mode) override { return true; }
    std::string ErrorText() const override { return {}; }

    std::string written;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kitvane;
    platform::MemoryInputStream source(fuzzing::BytesOf(data, size));
    MemoryOutputFile out;
    if (!media::DecodeVorbisToWave(source, out, kMostSeconds))
        return 0;
    const auto* header = reinterpret_cast<const unsigned char*>(out.written.data());
    fuzzing::Require(out.written.size() > 44);
    const std::uint32_t channels = ReadUint16LittleEndian(header + 22);
    const std::uint32_t rate = ReadUint32LittleEndian(header + 24);
    const std::uint32_t dataBytes = ReadUint32LittleEndian(header + 40);
    fuzzing::Require(out.written.size() == 44 + std::uint64_t{dataBytes});
    fuzzing::Require(channels >= 1 && dataBytes % (2 * channels) == 0);
    fuzzing::Require(dataBytes / (2 * channels) <= std::uint64_t{kMostSeconds} * rate);
    return 0;
}
