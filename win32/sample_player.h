#pragma once
// Plays one sample at a time with the system's sound playing, without waiting for it to end.
#include <string>

namespace kitvane::win32 {

class SamplePlayer {
public:
    SamplePlayer() = default;
    SamplePlayer(const SamplePlayer&) = delete;
    SamplePlayer& operator=(const SamplePlayer&) = delete;
    ~SamplePlayer();

    // Stops what plays and starts the WAV file at path (path text); returns at once. A file that can't be
    // read, or that the system can't play, plays nothing.
    void Play(const std::string& path);

private:
    void Stop();

    // The playing file's bytes: the system reads them while the sound plays. Played from memory rather
    // than by name, so a path of any length and in any characters plays.
    std::string bytes_;
};

}  // namespace kitvane::win32
