#pragma once
// The places where the window reaches outside itself: message boxes, pickers, the shell that opens pages
// and folders, and the system's sound. Each is a function the window calls; tests replace them to answer
// without a person and to record what was asked.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

namespace kitvane::win32 {

enum class MessageKind { Warning, FileError };

// The folder picker's title.
inline constexpr const wchar_t* kFolderPickerTitle = L"Select Folder";

// Posted to the window when a sample it asked to play does not play; the message owns the status text
// (PostSampleNotPlayed, TakeSampleNotPlayedText).
inline constexpr UINT kSampleNotPlayed = WM_APP + 2;

// Posts kSampleNotPlayed with text to window; when the window is gone, the text goes with nothing said.
void PostSampleNotPlayed(HWND window, const std::string& text);
// The status text that a kSampleNotPlayed message's lParam brings; each message is taken once.
std::string TakeSampleNotPlayedText(LPARAM lParam);

struct WindowSeams {
    // Shows a box with one OK button and returns when it is closed.
    std::function<void(HWND owner, MessageKind kind, const std::wstring& text)> showMessage;
    // A folder picker: the last folder the user confirmed, nothing when cancelled.
    std::function<std::optional<std::wstring>(HWND owner)> pickFolder;
    // A file-open dialog for one existing file matching the filter (a pattern such as "*.wav"),
    // starting in initialFolder; nothing when cancelled.
    std::function<std::optional<std::wstring>(HWND owner, const std::wstring& initialFolder,
                                              const std::wstring& description, const std::wstring& pattern)>
        pickFile;
    // Opens a file or page in the user's browser, a folder in the system's file browser; false when
    // nothing opened it.
    std::function<bool(HWND owner, const std::wstring& address)> openInShell;
    // Starts playing a WAV file (path text) and returns at once; the next sample stops it. When it does
    // not play, kSampleNotPlayed brings window the status line's text that says why not.
    std::function<void(HWND window, const std::string& sample)> playSample;

    // The real boxes, pickers, shell and sound.
    static WindowSeams Platform();
};

}  // namespace kitvane::win32
