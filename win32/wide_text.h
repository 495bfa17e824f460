/*
 * Converts between UTF-8 and UTF-16 at the Windows API, each way with two calls: one without a
 * buffer to measure the result, one to fill it.
 */
#pragma once
// Where the core's UTF-8 text meets the wide-character API of Windows.
#include <windows.h>

#include <string>
#include <string_view>

namespace kitvane::win32 {

inline std::wstring Widen(std::string_view text) {
    // The conversion functions reject a zero length, so empty text returns at once.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // With an explicit size no terminator is counted, so the string holds just the converted
    // characters.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

inline std::string Narrow(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

// A window's whole text, however long.
inline std::wstring WindowText(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // The count actually copied sets the size, not the measured length, and the terminator is
    // dropped.
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

}  // namespace kitvane::win32
