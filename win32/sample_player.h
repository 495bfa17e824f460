#pragma once
// Plays one sample at a time with the system's sound playing, without waiting for it to end. The sample
// is decoded by the core's own WAV reader into 16-bit PCM, which every sound device takes, and played
// from memory.
#include <optional>
#include <string>

namespace kitvane::win32 {

class SamplePlayer {
public:
    SamplePlayer() = default;
    SamplePlayer(const SamplePlayer&) = delete;
    SamplePlayer& operator=(const SamplePlayer&) = delete;
    ~SamplePlayer();

    // Stops what plays and starts the WAV file at path (path text); returns once the sound has started.
    // None when it plays; otherwise the status text that says why not.
    std::optional<std::string> Play(const std::string& path);

private:
    void Stop();

    // The playing sound as a WAV file: the system reads it while the sound plays.
    std::string wave_;
};

}  // namespace kitvane::win32
