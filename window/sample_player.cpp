#include "window/sample_player.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QMetaObject>
#include <algorithm>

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
    const std::uint64_t bytesPerSecond = std::uint64_t{sound.sampleRate} * sound.channels * 2;
    const std::uint64_t frameBytes = std::uint64_t{sound.channels} * 2;
    auto wholeFrames = [&](std::uint64_t milliseconds) {
        return std::max<std::uint64_t>(frameBytes, bytesPerSecond * milliseconds / 1000 / frameBytes * frameBytes);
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

SamplePlayer::SamplePlayer(QObject* parent) : QObject(parent), thread_([this] { Run(); }) {}

SamplePlayer::~SamplePlayer() {
    {
        const std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SamplePlayer::Play(const std::string& path, Report report) {
    {
        const std::lock_guard lock(mutex_);
        next_ = Request{path, std::move(report)};
        ++generation_;
    }
    wake_.notify_one();
}

bool SamplePlayer::Superseded(std::uint64_t generation) {
    const std::lock_guard lock(mutex_);
    return quitting_ || generation != generation_;
}

void SamplePlayer::Run() {
    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return quitting_ || next_.has_value(); });
        if (quitting_)
            return;
        const Request request = std::move(*next_);
        next_.reset();
        const std::uint64_t generation = generation_;
        lock.unlock();

        const auto stop = [this, generation] { return Superseded(generation); };
        const std::optional<std::string> failure =
            PlaySampleFile(request.path, [&](const PlayableSound& sound) { return PlayOnServer(sound, stop); });
        // A sample that a newer one replaced has nothing more to say.
        if (failure && !stop())
            QMetaObject::invokeMethod(this, [report = request.report, text = *failure] { report(text); },
                                      Qt::QueuedConnection);
    }
}

}  // namespace kitvane
