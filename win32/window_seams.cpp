/*
 * Supplies the real platform functions behind WindowSeams: message boxes, folder and file pickers,
 * the shell, and one SamplePlayer shared by every copy of the play function. Folder picking tries
 * the COM file dialog and falls back to the older browser only when that dialog can't be created,
 * not when it is cancelled. A sample's failure text crosses threads as a heap string owned by the
 * posted message, and the window takes it back once.
 */
#include "win32/window_seams.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <memory>
#include <vector>

#include "events/dialog_template.h"
#include "win32/sample_player.h"
#include "win32/wide_text.h"

namespace kitvane::win32 {
namespace {

void ShowMessageBox(HWND owner, MessageKind kind, const std::wstring& text) {
    const UINT icon = kind == MessageKind::FileError ? MB_ICONERROR : MB_ICONEXCLAMATION;
    ::MessageBoxW(owner, text.c_str(), Widen(kMessageBoxTitle).c_str(), MB_OK | icon);
}

// Releases the held COM pointer at scope exit, so each early return of the picker lets go of what
// it obtained; it is filled through the address of pointer.
template <typename Interface>
struct Released {
    Interface* pointer = nullptr;
    ~Released() {
        if (pointer != nullptr)
            pointer->Release();
    }
};

// Fails for items with no file-system path; the shell-allocated string is copied before it is
// freed.
std::optional<std::wstring> FileSystemPathOf(IShellItem* item) {
    wchar_t* path = nullptr;
    if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return std::nullopt;
    std::wstring result(path);
    ::CoTaskMemFree(path);
    return result;
}

// The system's folder picker; several folders may be chosen, and the last one counts.
std::optional<std::wstring> PickFolderWithFileDialog(HWND owner, bool& available) {
    Released<IFileOpenDialog> dialog;
    // Only creation sets available, so a cancel or a later failure still leaves it true and
    // PickFolder won't then open the older picker.
    available = SUCCEEDED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                             IID_PPV_ARGS(&dialog.pointer)));
    if (!available)
        return std::nullopt;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.pointer->GetOptions(&options);
    dialog.pointer->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_ALLOWMULTISELECT);
    dialog.pointer->SetTitle(kFolderPickerTitle);
    if (FAILED(dialog.pointer->Show(owner)))
        return std::nullopt;
    Released<IShellItemArray> items;
    DWORD count = 0;
    if (FAILED(dialog.pointer->GetResults(&items.pointer)) || FAILED(items.pointer->GetCount(&count)) ||
        count == 0)
        return std::nullopt;
    Released<IShellItem> last;
    // count is at least 1 here, so count - 1 cannot wrap.
    if (FAILED(items.pointer->GetItemAt(count - 1, &last.pointer)))
        return std::nullopt;
    return FileSystemPathOf(last.pointer);
}

// The older picker, where the file dialog's COM class is missing.
std::optional<std::wstring> PickFolderWithBrowser(HWND owner) {
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = kFolderPickerTitle;
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderW(&browse);
    if (chosen == nullptr)
        return std::nullopt;
    std::vector<wchar_t> path(32768, L'\0');
    const bool found =
        ::SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT);
    ::CoTaskMemFree(chosen);
    return found ? std::optional<std::wstring>(path.data()) : std::nullopt;
}

std::optional<std::wstring> PickFolder(HWND owner) {
    bool available = false;
    auto folder = PickFolderWithFileDialog(owner, available);
    return available ? folder : PickFolderWithBrowser(owner);
}

std::optional<std::wstring> PickFile(HWND owner, const std::wstring& initialFolder,
                                     const std::wstring& description, const std::wstring& pattern) {
    // Filter pairs are separated by nulls, and c_str adds the final one, so the list reads
    // description, null, pattern, null, null.
    std::wstring filter = description + L'\0' + pattern + L'\0';
    std::vector<wchar_t> file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // An empty folder passes null, so the dialog chooses its own starting folder.
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    dialog.lpstrTitle = L"Load";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_EXPLORER;
    if (!::GetOpenFileNameW(&dialog))
        return std::nullopt;
    return std::wstring(file.data());
}

bool OpenInShell(HWND owner, const std::wstring& address) {
    // ShellExecuteW's result is a number above 32 on success, an error code otherwise.
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(owner, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
}

}  // namespace

void PostSampleNotPlayed(HWND window, const std::string& text) {
    // The string outlives this call only when posting succeeds; otherwise the unique_ptr deletes
    // it.
    auto owned = std::make_unique<std::string>(text);
    if (::PostMessageW(window, kSampleNotPlayed, 0, reinterpret_cast<LPARAM>(owned.get())))
        owned.release();  // the window's handler takes it
}

std::string TakeSampleNotPlayedText(LPARAM lParam) {
    // Takes ownership back, so each message's lParam must be taken exactly once.
    return std::move(*std::unique_ptr<std::string>(reinterpret_cast<std::string*>(lParam)));
}

WindowSeams WindowSeams::Platform() {
    // Shared so that the lambda's copies inside std::function all use one player, which stays
    // alive while any copy exists.
    auto player = std::make_shared<SamplePlayer>();
    return {ShowMessageBox, PickFolder, PickFile, OpenInShell,
            [player](HWND window, const std::string& sample) { player->Play(sample, window); }};
}

}  // namespace kitvane::win32
