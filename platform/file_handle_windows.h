#pragma once
// Open files as the Windows parts of the platform hold them.
#include <cstddef>
#include <string>
#include <utility>

#include "platform/file_time.h"
#include "platform/windows_headers.h"

namespace kitvane::platform {

// ReadFile and WriteFile take a DWORD count; larger requests go in blocks of this size.
constexpr std::size_t kMaxTransfer = 1u << 30;

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(other.Release()) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = other.Release();
        }
        return *this;
    }
    ~Handle() { Close(); }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
    // False when closing failed, which for a written file can mean that its last bytes were lost.
    bool Close() {
        if (!valid())
            return true;
        const bool closed = ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

inline FileTime FileTimeOf(const FILETIME& time) {
    return (static_cast<FileTime>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

inline FILETIME FileTimeOf(FileTime time) {
    return {static_cast<DWORD>(time & 0xFFFFFFFFu), static_cast<DWORD>(time >> 32)};
}

// The last modification time of an open file; 0 when it can't be queried.
inline FileTime ModifiedTimeOf(HANDLE handle) {
    FILETIME written{};
    return ::GetFileTime(handle, nullptr, nullptr, &written) ? FileTimeOf(written) : 0;
}

// Opens a file or folder for reading its facts only; a link is followed to what it leads to.
Handle OpenForQuery(const std::wstring& systemPath);

// Opens a file for reading raw bytes only when it is a file on a disk (a link to one included): a pipe
// or a device such as CON would block or never end, so it counts as unreadable. A folder doesn't open.
Handle OpenForReadingBytes(const std::wstring& systemPath);

}  // namespace kitvane::platform
