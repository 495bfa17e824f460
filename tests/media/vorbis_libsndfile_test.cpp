// Previews decoded by our decoder and read back by libsndfile, an independent reader: the WAV file has the
// Ogg source's rate, channels and length, and its samples are the source's within 16-bit rounding.
#include <sndfile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "media/vorbis_decoder.h"
#include "platform/byte_stream.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"

namespace kitvane {
namespace {

using testing::TempFolder;

// The format details and interleaved float samples of one file, as libsndfile read them.
struct Sound {
    SF_INFO info{};
    std::vector<float> samples;
};

// What libsndfile reads from the file, as floats; frames 0 when it can't open it.
Sound ReadWithLibsndfile(const std::string& path) {
    Sound sound;
    SNDFILE* file = sf_open(platform::ToNativePath(path).c_str(), SFM_READ, &sound.info);
    if (file == nullptr)
        return {};
    // Holds frames times channels floats, since libsndfile reads interleaved frames.
    sound.samples.resize(static_cast<std::size_t>(sound.info.frames * sound.info.channels));
    sf_readf_float(file, sound.samples.data(), sound.info.frames);
    sf_close(file);
    return sound;
}

// A tone that differs between channels, written as Ogg Vorbis by libsndfile (through libvorbisenc).
void WriteOggTone(const std::string& path, int channels, int rate, int frames) {
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(platform::ToNativePath(path).c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples;
    for (int frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < channels; ++channel)
            samples.push_back(0.5f * static_cast<float>(std::sin(frame * 0.05 * (channel + 1))));
    }
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

// Decodes at most mostSeconds of audio and commits the file only after that. A null stream or
// file, a failed decode or a failed commit all give false, and the chain stops at the first
// failure.
bool Decode(const std::string& source, const std::string& destination, std::uint32_t mostSeconds) {
    const std::unique_ptr<platform::InputStream> input = platform::OpenForReading(source);
    const std::unique_ptr<platform::OutputFile> out = platform::CreateOutputFile(destination);
    return input != nullptr && out != nullptr && media::DecodeVorbisToWave(*input, *out, mostSeconds) &&
           out->Commit(platform::OutputFile::Mode::Replace);
}

TEST(VorbisDecoderLibsndfileTest, DecodedWaveHasTheSourcesShapeLengthAndSamples) {
    struct Shape {
        int channels;
        int rate;
        int frames;
        std::uint32_t mostSeconds;
        int expectedFrames;
    };
    // The shapes cover mono and stereo, three rates, and one cap below the length: 100000 frames
    // at 44100 with one second allowed expect 44100 frames.
    const Shape shapes[] = {
        {1, 22050, 11025, 300, 11025},
        {2, 44100, 66150, 300, 66150},
        {2, 48000, 12000, 300, 12000},
        {2, 44100, 100000, 1, 44100},  // cut after one second
    };
    TempFolder temp;
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.channels) + " channels at " + std::to_string(shape.rate));
        const std::string ogg = temp.PathOf("tone.ogg");
        // The same two paths are rewritten for every shape.
        const std::string wave = temp.PathOf("tone.xpm.wav");
        WriteOggTone(ogg, shape.channels, shape.rate, shape.frames);
        ASSERT_TRUE(Decode(ogg, wave, shape.mostSeconds));
        const Sound source = ReadWithLibsndfile(ogg);
        const Sound decoded = ReadWithLibsndfile(wave);
        EXPECT_EQ(source.info.frames, shape.frames);
        EXPECT_EQ(decoded.info.frames, shape.expectedFrames);
        EXPECT_EQ(decoded.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        EXPECT_EQ(decoded.info.channels, shape.channels);
        EXPECT_EQ(decoded.info.samplerate, shape.rate);
        // The decoded file must not be longer than the source, which also keeps the indexes into
        // source in range below.
        ASSERT_LE(decoded.samples.size(), source.samples.size());
        float worst = 0;
        // Compares frame by frame from the start, so a shifted or lost frame would show as a large
        // difference.
        for (std::size_t i = 0; i < decoded.samples.size(); ++i)
            worst = std::max(worst, std::abs(decoded.samples[i] - source.samples[i]));
        // Rounding to 16 bits moves a sample by at most half a step, 0.5 / 32768; the small
        // constant allows for float error.
        EXPECT_LE(worst, 0.5f / 32768 + 1e-7f);
    }
}

}  // namespace
}  // namespace kitvane
