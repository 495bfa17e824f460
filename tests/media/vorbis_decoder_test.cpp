/*
 * Tests DecodeVorbisToWave against the Ogg Vorbis preview held in cli::kDemoPreviewOgg. The output
 * is parsed back with CWaveParser to check rate, channels, sample width and length. Broken or
 * partial inputs must fail without writing anything, and a sink that runs out of room must make
 * the decoding fail.
 */
#include "media/vorbis_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/demo_preview.h"
#include "platform/byte_stream.h"
#include "riff/wave_parser.h"

namespace kitvane {
namespace {

class MemoryOutputFile final : public platform::OutputFile {
public:
    // room caps the total bytes that Write accepts; npos leaves it unlimited.
    explicit MemoryOutputFile(std::size_t room = std::string::npos) : room_(room) {}
    bool Write(const void* bytes, std::size_t count) override {
        // A write that would pass the cap is refused whole and appends nothing.
        if (written.size() + count > room_)
            return false;
        written.append(static_cast<const char*>(bytes), count);
        return true;
    }
    // Commit always succeeds here, since the bytes already sit in written.
    bool Commit(Mode) override { return true; }
    std::string ErrorText() const override { return {}; }

    std::string written;

private:
    std::size_t room_;
};

std::string DemoPreview() {
    return {reinterpret_cast<const char*>(cli::kDemoPreviewOgg), sizeof cli::kDemoPreviewOgg};
}

TEST(VorbisDecoderTest, DecodesAnOggPreviewIntoA16BitWaveOfItsOwnRateAndChannels) {
    platform::MemoryInputStream source(DemoPreview());
    MemoryOutputFile out;
    ASSERT_TRUE(media::DecodeVorbisToWave(source, out));
    platform::MemoryInputStream wave(out.written);
    CWaveParser parser;
    ASSERT_TRUE(parser.Parse(wave)) << parser.errorText;
    EXPECT_EQ(parser.channels, 1);
    EXPECT_EQ(parser.sampleRate, 22050u);
    EXPECT_EQ(parser.bitsPerSample, 16);
    EXPECT_EQ(parser.frameCount, 6615u);  // 0.3 s, as libsndfile reads the Ogg source
    // 44 header bytes plus 2 bytes for each mono 16-bit frame gives 13274.
    EXPECT_EQ(out.written.size(), 44u + 2 * 6615);
}

TEST(VorbisDecoderTest, RefusesWhatIsNotAWholeOggVorbisStream) {
    const std::string preview = DemoPreview();
    // None of these inputs is a whole stream with audio. The last two cut the real preview short.
    const std::string cases[] = {
        "",
        "OggS preview stand-in\n",
        std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16),
        preview.substr(0, 200),   // cut inside the headers
        preview.substr(0, 3381),  // the three headers without any audio
    };
    for (const std::string& bytes : cases) {
        platform::MemoryInputStream source(bytes);
        MemoryOutputFile out;
        EXPECT_FALSE(media::DecodeVorbisToWave(source, out)) << bytes.size();
        EXPECT_EQ(out.written, "") << bytes.size();
    }
}

TEST(VorbisDecoderTest, AFailedWriteFailsTheDecoding) {
    // Both caps are below the 13274 bytes a full decode writes: 0 refuses the very first write,
    // and 100 refuses a later one.
    for (std::size_t room : {std::size_t{0}, std::size_t{100}}) {
        platform::MemoryInputStream source(DemoPreview());
        MemoryOutputFile out(room);
        EXPECT_FALSE(media::DecodeVorbisToWave(source, out)) << room;
    }
}

}  // namespace
}  // namespace kitvane
