/*
 * Decodes the file, then hands the sound to output, returning the status text for whichever step
 * fails, or none.
 */
#include "events/sample_playing.h"

namespace kitvane {

std::optional<std::string> PlaySampleFile(const std::string& path, const SoundOutput& output) {
    const std::optional<PlayableSound> sound = DecodeForPlaying(path);
    if (!sound)
        return kCantPlaySampleText;
    if (!output(*sound))
        return kNoSoundOutputText;
    return std::nullopt;
}

}  // namespace kitvane
