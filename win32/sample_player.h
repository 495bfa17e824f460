#pragma once
// Plays one sample at a time with the system's sound playing, without holding up the window. The sample
// is decoded on a thread of the player's own by the core's WAV reader into 16-bit PCM, which every sound
// device takes, and played from memory; when it does not play, the window is told by a posted message.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kitvane::win32 {

class SamplePlayer {
public:
    SamplePlayer();
    SamplePlayer(const SamplePlayer&) = delete;
    SamplePlayer& operator=(const SamplePlayer&) = delete;
    // Waits for a sample being decoded, then stops what plays.
    ~SamplePlayer();

    // Stops what plays and starts the WAV file at path (path text) once decoded; returns at once. Only
    // the latest request starts its sound: one still decoding when a newer comes is dropped. When it
    // does not play, posts kSampleNotPlayed with the status text that says why not to window.
    void Play(const std::string& path, HWND window);
    // The bytes of the sound kept for the system to read: none once it has played to its end, was
    // stopped by the next, or did not start.
    std::size_t HeldBytes();

private:
    struct Request {
        std::string path;
        HWND window = nullptr;
    };

    void Work();
    // Whether a newer request or the player's end has come since the worker took its request; with
    // mutex_ held.
    bool Superseded() const { return ending_ || next_.has_value(); }
    void Stop();
    // Stops the sound and lets its bytes go.
    void Release();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> next_;  // the latest request the worker has not taken yet
    bool ending_ = false;
    // The playing sound as a WAV file: the system reads it while the sound plays. Only the worker
    // changes it, under mutex_, and lets it go only after stopping the sound.
    std::string wave_;
    std::thread worker_;  // last, so it starts once the rest is made
};

}  // namespace kitvane::win32
