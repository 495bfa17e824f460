// Samples made ready for a sound output: files of every sample format a library holds, written by
// libsndfile, must decode to the 16-bit frames libsndfile itself reads from them; formats that can't be
// converted, and files without frames, give nothing to play.
#include <sndfile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/path_text.h"
#include "riff/playable_sound.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::Chunk;
using testing::ChunkWithSize;
using testing::FormatContent;
using testing::RiffFile;

// Shared by the writer and by every expected count below.
constexpr int kFrames = 1500;

// Writes kFrames frames that sweep the whole range (-1 to 1), each channel its own, in libsndfile's format.
void WriteWithLibsndfile(const std::string& path, int format, int channels) {
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(platform::ToNativePath(path).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<double> samples(static_cast<std::size_t>(kFrames * channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(i * 2654435761u)) / 2147483648.0;
    // libsndfile converts the doubles into the file's own encoding, so each format quantizes the
    // same sweep.
    sf_writef_double(file, samples.data(), kFrames);
    sf_close(file);
}

// The file's frames as 16-bit integers: integer samples as libsndfile converts them (their top 16 bits);
// float samples, which libsndfile hands over unscaled, read by libsndfile and scaled by 32767.
std::vector<std::int16_t> ReadShortsWithLibsndfile(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(platform::ToNativePath(path).c_str(), SFM_READ, &info);
    if (file == nullptr)
        return {};
    const auto count = static_cast<std::size_t>(info.frames * info.channels);
    std::vector<std::int16_t> samples;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if (subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE) {
        std::vector<double> values(count);
        // Shrinks to what was actually read, so a short read leaves no trailing zeros.
        values.resize(static_cast<std::size_t>(sf_readf_double(file, values.data(), info.frames) * info.channels));
        for (const double value : values)
            samples.push_back(static_cast<std::int16_t>(std::lrint(value * 32767.0)));
    } else {
        // sf_readf_short keeps the top 16 bits of integer samples.
        std::vector<short> shorts(count);
        shorts.resize(static_cast<std::size_t>(sf_readf_short(file, shorts.data(), info.frames) * info.channels));
        samples.assign(shorts.begin(), shorts.end());
    }
    sf_close(file);
    return samples;
}

std::vector<std::int16_t> SamplesOf(const PlayableSound& sound) {
    std::vector<std::int16_t> samples;
    // Pairs bytes little-endian, low byte first: 0x34, 0x12 gives 0x1234. The i + 1 bound drops a
    // trailing odd byte.
    for (std::size_t i = 0; i + 1 < sound.frames.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(sound.frames[i]) |
                                                    static_cast<unsigned char>(sound.frames[i + 1]) << 8));
    return samples;
}

std::optional<PlayableSound> Decode(const std::string& bytes) {
    // Lets tests feed hand-built RIFF bytes to the stream overload without writing a file.
    platform::MemoryInputStream stream(bytes);
    return DecodeForPlaying(stream);
}

TEST(PlayableSound, EverySampleFormatDecodesAsLibsndfileReadsIt) {
    struct Case {
        const char* name;
        int format;
        int channels;
    };
    const Case cases[] = {
        {"8-bit mono", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1},
        {"16-bit stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2},
        {"24-bit mono", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1},
        {"24-bit stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2},
        {"32-bit stereo", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 2},
        {"32-bit float stereo", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2},
        {"64-bit float mono", SF_FORMAT_WAV | SF_FORMAT_DOUBLE, 1},
        {"extensible 24-bit stereo", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 2},
        {"extensible 32-bit float stereo", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 2},
        {"RF64 24-bit stereo", SF_FORMAT_RF64 | SF_FORMAT_PCM_24, 2},
    };
    testing::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.PathOf(std::string(c.name) + ".WAV");
        WriteWithLibsndfile(path, c.format, c.channels);
        const std::vector<std::int16_t> expected = ReadShortsWithLibsndfile(path);
        // Ensures libsndfile read back all 1500 frames, so the comparison covers every sample.
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(kFrames * c.channels));

        const std::optional<PlayableSound> sound = DecodeForPlaying(path);
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_EQ(sound->sampleRate, 48000u);
        EXPECT_EQ(sound->FrameCount(), static_cast<std::uint64_t>(kFrames));
        // The decoder must hand over the same 16-bit values, to the sample.
        EXPECT_EQ(SamplesOf(*sound), expected);
    }
}

// Surround files play their first two channels, front left and right.
TEST(PlayableSound, MoreThanTwoChannelsPlayTheFirstTwo) {
    testing::TempFolder folder;
    const std::string path = folder.PathOf("Surround.wav");
    WriteWithLibsndfile(path, SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 6);
    const std::vector<std::int16_t> all = ReadShortsWithLibsndfile(path);
    std::vector<std::int16_t> frontPair;
    // Offsets 0 and 1 of each 6-sample frame are the first two channels.
    for (std::size_t frame = 0; frame < all.size() / 6; ++frame)
        frontPair.insert(frontPair.end(), {all[frame * 6], all[frame * 6 + 1]});

    const std::optional<PlayableSound> sound = DecodeForPlaying(path);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(SamplesOf(*sound), frontPair);
}

// What a WAV output takes back: libsndfile reads the sound as a 16-bit file holding the same frames.
TEST(PlayableSound, AsAWaveFileLibsndfileReadsTheSameFrames) {
    testing::TempFolder folder;
    const std::string source = folder.PathOf("Snare V110.wav");
    WriteWithLibsndfile(source, SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2);
    const std::optional<PlayableSound> sound = DecodeForPlaying(source);
    ASSERT_TRUE(sound.has_value());
    // PlayableWaveFile rebuilds WAV bytes from the decoded frames; writing them lets libsndfile
    // judge the result.
    const std::string played = folder.WriteFile("played.wav", PlayableWaveFile(*sound));

    SF_INFO info{};
    SNDFILE* file = sf_open(platform::ToNativePath(played).c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    // sf_open already filled info, so the file is closed before the format is checked.
    sf_close(file);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(ReadShortsWithLibsndfile(played), SamplesOf(*sound));
}

TEST(PlayableSound, FilesWithoutPlayableFramesGiveNothing) {
    const std::string frames(64, '\x11');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a RIFF file", "Kitvane group\x00\x01"},
        {"compressed: IMA ADPCM", RiffFile(Chunk("fmt ", FormatContent(1, 44100, 4, 0x11)) + Chunk("data", frames))},
        {"compressed: mu-law", RiffFile(Chunk("fmt ", FormatContent(1, 44100, 8, 7)) + Chunk("data", frames))},
        {"64-bit integers", RiffFile(Chunk("fmt ", FormatContent(1, 44100, 64)) + Chunk("data", frames))},
        {"no data chunk", RiffFile(Chunk("fmt ", FormatContent(2, 44100, 16)))},
        {"an empty data chunk", RiffFile(Chunk("fmt ", FormatContent(2, 44100, 16)) + Chunk("data", ""))},
        {"data before the format", RiffFile(Chunk("data", frames) + Chunk("fmt ", FormatContent(2, 44100, 16)))},
        {"no channels", RiffFile(Chunk("fmt ", FormatContent(0, 44100, 16)) + Chunk("data", frames))},
        {"a rate of 0", RiffFile(Chunk("fmt ", FormatContent(2, 0, 16)) + Chunk("data", frames))},
        {"a rate beyond 384 kHz", RiffFile(Chunk("fmt ", FormatContent(2, 400000, 16)) + Chunk("data", frames))},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Decode(c.bytes).has_value()) << c.name;
    // A path into a missing folder gives nullopt rather than an error.
    EXPECT_FALSE(DecodeForPlaying(std::string("\\no such folder\\Kick.wav")).has_value());
}

TEST(PlayableSound, AFileCutShortPlaysTheWholeFramesItHolds) {
    // The data chunk promises 100 frames of 16-bit stereo; the file ends inside the 3rd.
    const std::string bytes =
        RiffFile(Chunk("fmt ", FormatContent(2, 44100, 16)) + ChunkWithSize("data", 400, std::string(10, '\x22')));
    const std::optional<PlayableSound> sound = Decode(bytes);
    ASSERT_TRUE(sound.has_value());
    // 10 bytes at 4 a 16-bit stereo frame make 2 whole frames. The 2 spare bytes and the declared
    // 400 are ignored.
    EXPECT_EQ(sound->FrameCount(), 2u);
}

TEST(PlayableSound, PlaysAtMostFiveMinutes) {
    // 8-bit mono at 10 frames a second, a frame longer than five minutes.
    const std::uint32_t rate = 10;
    // One frame past the cap, at 10 frames a second.
    const std::string frames(rate * kMostPlayedSeconds + 1, '\x80');
    const std::optional<PlayableSound> sound =
        Decode(RiffFile(Chunk("fmt ", FormatContent(1, rate, 8)) + Chunk("data", frames)));
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->FrameCount(), rate * kMostPlayedSeconds);
    // Unsigned 8-bit 0x80 minus 128 is 0, so each 16-bit output sample is two zero bytes.
    EXPECT_EQ(sound->frames, std::string(sound->frames.size(), '\0'));  // 0x80 is 8-bit silence
}

}  // namespace
}  // namespace kitvane
