#include "win32/sample_player.h"

#include <windows.h>

#include <mmsystem.h>

#include "platform/file_system.h"

namespace kitvane::win32 {

SamplePlayer::~SamplePlayer() {
    Stop();
}

void SamplePlayer::Play(const std::string& path) {
    Stop();
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    bytes_ = bytes ? std::move(*bytes) : std::string();
    if (!bytes_.empty())
        ::PlaySoundW(reinterpret_cast<LPCWSTR>(bytes_.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

// Returns once the sound has stopped, so its bytes may go.
void SamplePlayer::Stop() {
    ::PlaySoundW(nullptr, nullptr, 0);
}

}  // namespace kitvane::win32
