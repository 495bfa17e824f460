/*
 * Opens Windows handles for the file system's status queries and byte reads. Each one shares
 * reading, writing and deletion, so another process's open file neither blocks the open nor is
 * blocked by it.
 */
#include "platform/file_handle_windows.h"

namespace kitvane::platform {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

Handle OpenForQuery(const std::wstring& systemPath) {
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder open as well. FILE_READ_ATTRIBUTES asks for no
    // access to the content.
    return Handle(::CreateFileW(systemPath.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

Handle OpenForReadingBytes(const std::wstring& systemPath) {
    if (systemPath.empty())
        return Handle();
    Handle handle(::CreateFileW(systemPath.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // A handle to a pipe or device is dropped here, and the local Handle's destructor closes it.
    if (handle.valid() && ::GetFileType(handle.get()) != FILE_TYPE_DISK)
        return Handle();
    return handle;
}

}  // namespace kitvane::platform
