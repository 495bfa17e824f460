#include "window/sample_player.h"

#include <pulse/simple.h>

#include <QMetaObject>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

#include "events/sample_playing.h"

namespace kitvane {
namespace {

// The server holds about this much of the sound ahead of what is heard, so that a stop, or the end of a
// sample waited for, takes no longer.
constexpr std::uint64_t kBufferedMilliseconds = 100;
// Sound is handed over in pieces of this length; between them the player looks for a stop.
constexpr std::uint64_t kPieceMilliseconds = 40;

// Plays sound on the server's default output to its end, or until stop says so. False when no server
// answers or it goes away while playing.
bool PlayOnServer(const PlayableSound& sound, const std::function<bool()>& stop) {
    const pa_sample_spec spec{PA_SAMPLE_S16LE, sound.sampleRate, static_cast<std::uint8_t>(sound.channels)};
    const std::uint64_t frameBytes = std::uint64_t{sound.channels} * 2;
    const auto wholeFrames = [&](std::uint64_t milliseconds) {
        return std::max<std::uint64_t>(1, std::uint64_t{sound.sampleRate} * milliseconds / 1000) * frameBytes;
    };
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength = static_cast<std::uint32_t>(wholeFrames(kBufferedMilliseconds));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    pa_simple* stream =
        pa_simple_new(nullptr, "Kitvane", PA_STREAM_PLAYBACK, nullptr, "Sample", &spec, nullptr, &buffer, &error);
    if (stream == nullptr)
        return false;
    const std::uint64_t piece = wholeFrames(kPieceMilliseconds);
    bool delivered = true;
    for (std::uint64_t at = 0; at < sound.frames.size() && delivered && !stop(); at += piece) {
        const std::size_t size = std::min<std::uint64_t>(piece, sound.frames.size() - at);
        delivered = pa_simple_write(stream, sound.frames.data() + at, size, &error) == 0;
    }
    if (delivered && !stop())
        delivered = pa_simple_drain(stream, &error) == 0;
    pa_simple_free(stream);
    return delivered;
}

}  // namespace

// What the window asks of the player thread. The thread shares it with the player and outlives it when a
// server keeps it waiting; once the player has gone (quitting), the thread touches nothing of the window.
struct SamplePlayer::Requests {
    struct Request {
        std::string path;
        Report report;
    };

    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Request> next;
    std::uint64_t generation = 0;
    bool quitting = false;

    // True once the sound of the request of this generation is to stop: a newer sample asked for, or the
    // player gone.
    bool Superseded(std::uint64_t of) {
        const std::lock_guard lock(mutex);
        return quitting || of != generation;
    }
};

SamplePlayer::SamplePlayer(QObject* parent) : QObject(parent), requests_(std::make_shared<Requests>()) {
    std::thread([requests = requests_, this] { Serve(requests, this); }).detach();
}

SamplePlayer::~SamplePlayer() {
    {
        const std::lock_guard lock(requests_->mutex);
        requests_->quitting = true;
    }
    requests_->wake.notify_one();
}

void SamplePlayer::Play(const std::string& path, Report report) {
    {
        const std::lock_guard lock(requests_->mutex);
        requests_->next = Requests::Request{path, std::move(report)};
        ++requests_->generation;
    }
    requests_->wake.notify_one();
}

void SamplePlayer::Serve(const std::shared_ptr<Requests>& requests, QObject* player) {
    for (;;) {
        std::unique_lock lock(requests->mutex);
        requests->wake.wait(lock, [&] { return requests->quitting || requests->next.has_value(); });
        if (requests->quitting)
            return;
        const Requests::Request request = std::move(*requests->next);
        requests->next.reset();
        const std::uint64_t generation = requests->generation;
        lock.unlock();

        const auto stop = [&] { return requests->Superseded(generation); };
        const std::optional<std::string> failure =
            PlaySampleFile(request.path, [&](const PlayableSound& sound) { return PlayOnServer(sound, stop); });
        // A sample that a newer one replaced has nothing more to say. The report is posted under the lock,
        // so the player can't go in between; a posted call to a player gone since is dropped.
        lock.lock();
        if (failure && !requests->quitting && generation == requests->generation)
            QMetaObject::invokeMethod(player, [report = request.report, text = *failure] { report(text); },
                                      Qt::QueuedConnection);
    }
}

}  // namespace kitvane
