#pragma once
// Plays one sample at a time through the PulseAudio sound server (or a server that speaks its
// protocol), on a thread of its own, so the window never waits for it: a sound server that is missing,
// hung or gone away costs the window nothing, not even when it closes. The sample is decoded by the
// core's own WAV reader; the server is asked for an output each time a sample plays, so one started
// after the window serves it.
#include <QObject>
#include <functional>
#include <memory>
#include <string>

namespace kitvane {

class SamplePlayer : public QObject {
public:
    // Told the status line's text when a sample does not play; called on the window's thread.
    using Report = std::function<void(const std::string& text)>;

    explicit SamplePlayer(QObject* parent);
    // Stops the sound and returns at once: a player thread still waiting for a server ends on its own.
    ~SamplePlayer() override;

    // Stops the sample playing and starts the WAV file at path (path text); returns at once.
    void Play(const std::string& path, Report report);

private:
    struct Requests;
    // The player thread: plays each request in turn until the player has gone.
    static void Serve(const std::shared_ptr<Requests>& requests, QObject* player);

    std::shared_ptr<Requests> requests_;
};

}  // namespace kitvane
