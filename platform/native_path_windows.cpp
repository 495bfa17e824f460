/*
 * Converts path text between UTF-8 and UTF-16 and builds the absolute, long-prefixed form that the
 * wide file functions take. SystemPath chains Widened, FullPathOf and the prefix, while
 * WithoutLongPrefix and Narrowed turn a system path back into text for the user. Failure is
 * signalled by an empty string, which the file functions check before any system call.
 */
#include "platform/native_path_windows.h"

#include <limits>

#include "platform/windows_headers.h"

namespace kitvane::platform {
namespace {

// The prefix lifts the MAX_PATH limit. A network path takes the UNC form, so "\\server\share"
// becomes "\\?\UNC\server\share".
constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kLongUncPrefix = L"\\\\?\\UNC\\";

bool StartsWith(std::wstring_view text, std::wstring_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "D:" alone: the drive's root, the form in which a dropped or picked "D:\" is kept.
bool IsBareDrive(std::string_view text) {
    return text.size() == 2 && IsDriveLetter(text[0]) && text[1] == ':';
}

}  // namespace

std::wstring Widened(std::string_view text) {
    // The length must fit the int that the conversion functions take.
    if (text.empty() || text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return {};
    const int size = static_cast<int>(text.size());
    // MB_ERR_INVALID_CHARS makes invalid UTF-8 fail this size query, so the second call runs only
    // on text known to convert.
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return wide;
}

std::string Narrowed(std::wstring_view wide) {
    if (wide.empty() || wide.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, text.data(), length, nullptr,
                          nullptr);
    return text;
}

bool IsAbsolute(std::string_view text) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (IsBareDrive(text))
        return true;
    if (text.size() >= 3 && IsDriveLetter(text[0]) && text[1] == ':' && separator(text[2]))
        return true;
    // Two leading separators mark a network path, and also the "\\?\" and "\\.\" forms.
    return text.size() >= 2 && separator(text[0]) && separator(text[1]);
}

std::wstring FullPathOf(const std::wstring& wide) {
    // Without a buffer, GetFullPathNameW gives the size including the terminator. With a buffer,
    // it gives the length without it, so success shows as length < capacity.
    DWORD capacity = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    while (capacity > 0) {
        std::wstring full(capacity, L'\0');
        const DWORD length = ::GetFullPathNameW(wide.c_str(), capacity, full.data(), nullptr);
        if (length == 0)
            break;
        if (length < capacity) {
            full.resize(length);
            return full;
        }
        capacity = length;  // the current folder changed in between; try with the new size
    }
    return {};
}

std::wstring SystemPath(const std::string& pathText) {
    std::wstring wide = Widened(pathText);
    if (wide.empty() || StartsWith(wide, kLongPrefix))
        return wide;
    // Without the added "\", GetFullPathNameW would resolve "D:" to the current folder on drive D
    // rather than to its root.
    if (IsBareDrive(pathText))
        wide += L'\\';
    std::wstring full = FullPathOf(wide);
    if (full.empty())
        return {};
    if (StartsWith(full, L"\\\\.\\"))
        return full;  // a device such as NUL stays as the system named it
    if (StartsWith(full, L"\\\\"))
        return std::wstring(kLongUncPrefix) + full.substr(2);
    // "C:\a\..\b" becomes "\\?\C:\b". The prefix turns off the system's own normalisation, which
    // FullPathOf has done already.
    return std::wstring(kLongPrefix) + full;
}

std::wstring WithoutLongPrefix(const std::wstring& path) {
    if (StartsWith(path, kLongUncPrefix))
        return L"\\\\" + path.substr(kLongUncPrefix.size());
    if (StartsWith(path, kLongPrefix))
        return path.substr(kLongPrefix.size());
    return path;
}

std::wstring FolderOf(const std::wstring& path) {
    // npos plus one is 0, so a path without "\" gives an empty folder, while "C:\k\a" gives
    // "C:\k\".
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

}  // namespace kitvane::platform
