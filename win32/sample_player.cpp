#include "win32/sample_player.h"

#include <windows.h>

#include <mmsystem.h>

#include "events/sample_playing.h"

namespace kitvane::win32 {

SamplePlayer::~SamplePlayer() {
    Stop();
}

std::optional<std::string> SamplePlayer::Play(const std::string& path) {
    Stop();
    return PlaySampleFile(path, [this](const PlayableSound& sound) {
        if (::waveOutGetNumDevs() == 0)
            return false;
        wave_ = PlayableWaveFile(sound);
        return ::PlaySoundW(reinterpret_cast<LPCWSTR>(wave_.data()), nullptr,
                            SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE;
    });
}

// Returns once the sound has stopped, so its bytes may go.
void SamplePlayer::Stop() {
    ::PlaySoundW(nullptr, nullptr, 0);
}

}  // namespace kitvane::win32
