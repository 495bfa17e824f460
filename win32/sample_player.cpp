#include "win32/sample_player.h"

#include <mmsystem.h>

#include <utility>

#include "events/sample_playing.h"
#include "win32/window_seams.h"

namespace kitvane::win32 {

SamplePlayer::SamplePlayer() : worker_([this] { Work(); }) {}

SamplePlayer::~SamplePlayer() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    worker_.join();
    Stop();
}

void SamplePlayer::Play(const std::string& path, HWND window) {
    {
        const std::lock_guard lock(mutex_);
        next_ = Request{path, window};
    }
    wake_.notify_one();
}

std::size_t SamplePlayer::HeldBytes() {
    const std::lock_guard lock(mutex_);
    return wave_.size();
}

void SamplePlayer::Work() {
    using Clock = std::chrono::steady_clock;
    // While a sound plays: when it will have played to its end. The system says nothing when it ends.
    std::optional<Clock::time_point> soundEnds;
    const auto asked = [this] { return ending_ || next_.has_value(); };
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            if (soundEnds && !wake_.wait_until(lock, *soundEnds, asked)) {
                lock.unlock();
                Release();
                soundEnds.reset();
                continue;
            }
            wake_.wait(lock, asked);
            if (ending_)
                return;
            request = *std::exchange(next_, std::nullopt);
        }
        Release();
        soundEnds.reset();
        const std::optional<std::string> failure = PlaySampleFile(request.path, [&](const PlayableSound& sound) {
            std::string wave = PlayableWaveFile(sound);
            // Started under the lock, so a request that comes later finds this sound playing and stops it.
            const std::lock_guard lock(mutex_);
            if (Superseded())
                return true;  // dropped without a word
            wave_ = std::move(wave);
            if (::waveOutGetNumDevs() == 0 ||
                !::PlaySoundW(reinterpret_cast<LPCWSTR>(wave_.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT))
                return false;
            // A second beyond the sound's length, for a device that starts late.
            soundEnds = Clock::now() + std::chrono::seconds(1) +
                        std::chrono::milliseconds(sound.FrameCount() * 1000 / sound.sampleRate);
            return true;
        });
        if (!soundEnds)
            Release();  // a sound dropped, refused or failed keeps no bytes
        const std::lock_guard lock(mutex_);
        if (failure && !Superseded())
            PostSampleNotPlayed(request.window, *failure);
    }
}

void SamplePlayer::Release() {
    Stop();
    std::string unused;
    const std::lock_guard lock(mutex_);
    wave_.swap(unused);
}

// Returns once the sound has stopped, so its bytes may go.
void SamplePlayer::Stop() {
    ::PlaySoundW(nullptr, nullptr, 0);
}

}  // namespace kitvane::win32
