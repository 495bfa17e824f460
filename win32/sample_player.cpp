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

void SamplePlayer::Work() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return ending_ || next_; });
            if (ending_)
                return;
            request = *std::exchange(next_, std::nullopt);
        }
        Stop();
        wave_.clear();
        const std::optional<std::string> failure = PlaySampleFile(request.path, [this](const PlayableSound& sound) {
            wave_ = PlayableWaveFile(sound);
            // Started under the lock, so a request that comes later finds this sound playing and stops it.
            const std::lock_guard lock(mutex_);
            if (Superseded())
                return true;  // dropped without a word
            return ::waveOutGetNumDevs() != 0 &&
                   ::PlaySoundW(reinterpret_cast<LPCWSTR>(wave_.data()), nullptr,
                                SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE;
        });
        const std::lock_guard lock(mutex_);
        if (failure && !Superseded())
            PostSampleNotPlayed(request.window, *failure);
    }
}

// Returns once the sound has stopped, so its bytes may go.
void SamplePlayer::Stop() {
    ::PlaySoundW(nullptr, nullptr, 0);
}

}  // namespace kitvane::win32
