#pragma once
// Plays one sample at a time through the PulseAudio sound server (or a server that speaks its
// protocol), on a thread of its own, so the window never waits for it: a sound server that is missing,
// hung or gone away costs the window nothing. The sample is decoded by the core's own WAV reader; the
// server is asked for an output only when a sample is played, so one started after the window serves it.
#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kitvane {

class SamplePlayer : public QObject {
public:
    // Told the status line's text when a sample does not play; called on the window's thread.
    using Report = std::function<void(const std::string& text)>;

    explicit SamplePlayer(QObject* parent);
    ~SamplePlayer() override;

    // Stops the sample playing and starts the WAV file at path (path text); returns at once.
    void Play(const std::string& path, Report report);

private:
    struct Request {
        std::string path;
        Report report;
    };

    void Run();
    // True once the sound playing is to stop: a newer sample asked for, or the player going.
    bool Superseded(std::uint64_t generation);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Request> next_;
    std::uint64_t generation_ = 0;
    bool quitting_ = false;
    std::thread thread_;
};

}  // namespace kitvane
