// Any bytes, decoded for playing as if they were a WAV file: no crash, no leak, and a sound only of the
// shape an output takes, never longer than the frames the bytes can hold.
#include "fuzz/fuzz_support.h"
#include "platform/byte_stream.h"
#include "riff/playable_sound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kitvane;
    platform::MemoryInputStream stream(fuzzing::BytesOf(data, size));
    const std::optional<PlayableSound> sound = DecodeForPlaying(stream);
    if (sound) {
        fuzzing::Require(sound->channels == 1 || sound->channels == 2);
        fuzzing::Require(sound->sampleRate >= 1 && sound->sampleRate <= kHighestPlayedRate);
        fuzzing::Require(!sound->frames.empty() && sound->frames.size() % (2u * sound->channels) == 0);
        fuzzing::Require(sound->FrameCount() <= size);
    }
    return 0;
}
