// The native window's sample player itself, with the system's sound: it plays on a thread of its own and
// tells the window by a posted message when a sample does not play. A file it can't play says so, a
// 24-bit sample (most of a library) plays or, on a machine without a sound device, says that instead, and
// a sample asked for while the one before is still being decoded is the one that plays.
#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "events/sample_playing.h"
#include "tests/support/riff_bytes.h"
#include "tests/support/temp_folder.h"
#include "win32/sample_player.h"
#include "win32/window_seams.h"

namespace kitvane {
namespace {

using testing::Chunk;
using testing::FormatContent;
using testing::RiffFile;

// A window that only takes messages, standing for the dialog the player reports to.
class ReportWindow {
public:
    ReportWindow()
        : window_(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)) {}
    ~ReportWindow() { ::DestroyWindow(window_); }
    HWND Handle() const { return window_; }

    // Takes this thread's messages until the player's next report comes; none if none came in a
    // generous time (the player is not expected to report), or, with wait false, if none is queued.
    std::optional<std::string> NextReport(bool wait = true) const {
        const ULONGLONG end = ::GetTickCount64() + (wait ? 30000 : 0);
        for (;;) {
            MSG message;
            if (::PeekMessageW(&message, window_, win32::kSampleNotPlayed, win32::kSampleNotPlayed, PM_REMOVE))
                return win32::TakeSampleNotPlayedText(message.lParam);
            const ULONGLONG now = ::GetTickCount64();
            if (now >= end)
                return std::nullopt;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 100)),
                                        QS_ALLPOSTMESSAGE);
        }
    }

private:
    HWND window_;
};

// A stereo 24-bit sample of the given length at 48 kHz.
std::string PadWave(int tenthsOfASecond) {
    return RiffFile(Chunk("fmt ", FormatContent(2, 48000, 24)) +
                    Chunk("data", std::string(std::size_t{6} * 4800 * tenthsOfASecond, '\x10')));
}

bool HasSoundDevice() {
    return ::waveOutGetNumDevs() != 0;
}

// Waits until the player keeps no sound's bytes; false if it still keeps some after a generous time.
bool LetsTheBytesGo(win32::SamplePlayer& player) {
    const ULONGLONG end = ::GetTickCount64() + 30000;
    while (player.HeldBytes() != 0) {
        if (::GetTickCount64() >= end)
            return false;
        ::Sleep(10);
    }
    return true;
}

TEST(NativeSamplePlayer, PlaysEveryWaveOrSaysWhyNot) {
    testing::TempFolder folder;
    const ReportWindow window;
    win32::SamplePlayer player;
    player.Play(folder.WriteFile("Kick.wav.asd", "analysis data"), window.Handle());
    EXPECT_EQ(window.NextReport(), std::optional<std::string>(kCantPlaySampleText));

    const std::string pad = folder.WriteFile("Pad C3.WAV", PadWave(1));
    // A new sample stops the one playing, and the player's end stops the last.
    for (int play = 0; play < 2; ++play) {
        player.Play(pad, window.Handle());
        if (!HasSoundDevice()) {
            EXPECT_EQ(window.NextReport(), std::optional<std::string>(kNoSoundOutputText));
        }
    }
    // Played to its end, or never started, the sound keeps none of its bytes.
    EXPECT_TRUE(LetsTheBytesGo(player));
}

TEST(NativeSamplePlayer, APlayAskedForWhileTheOneBeforeDecodesWins) {
    testing::TempFolder folder;
    const ReportWindow window;
    const std::string longPad = folder.WriteFile("Strings Long C3.wav", PadWave(600));  // a minute
    const std::string unplayable = folder.WriteFile("Kick.wav.asd", "analysis data");
    {
        win32::SamplePlayer player;
        player.Play(longPad, window.Handle());
        player.Play(unplayable, window.Handle());
        // Had the minute started (or said there is no sound output), its report would come first.
        EXPECT_EQ(window.NextReport(), std::optional<std::string>(kCantPlaySampleText));
        // The minute, dropped for the newer sample, left none of its 11 MB behind.
        EXPECT_EQ(player.HeldBytes(), 0u);
        // A player that ends while it decodes reports nothing after.
        player.Play(longPad, window.Handle());
    }
    EXPECT_EQ(window.NextReport(false), std::nullopt);
}

}  // namespace
}  // namespace kitvane
