// Windows file status, folders, removal, free space, and the absolute paths of a relative one and of the
// executable's folder.
#include "platform/file_system_windows.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_handle_windows.h"
#include "platform/native_path_windows.h"

namespace kitvane::platform {
namespace {

// The open follows links, so the information describes the target of a link. The handle closes
// when the function returns.
std::optional<BY_HANDLE_FILE_INFORMATION> InformationOf(const std::wstring& systemPath) {
    const Handle handle = OpenForQuery(systemPath);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!handle.valid() || !::GetFileInformationByHandle(handle.get(), &information))
        return std::nullopt;
    return information;
}

// Joins two 32-bit halves into one 64-bit number: high 1 and low 2 give 4294967298.
std::uint64_t Combined(DWORD high, DWORD low) {
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

// The status that attribute data gives: of a query, of a listing or of an open file.
template <typename AttributeData>
FileStatus StatusOfAttributes(const AttributeData& data) {
    // The find data, attribute data and handle information share these field names, so one
    // template serves all three. exists is true because each comes from a successful query.
    return {true, IsDirectory(data.dwFileAttributes), Combined(data.nFileSizeHigh, data.nFileSizeLow),
            FileTimeOf(data.ftLastWriteTime)};
}

}  // namespace

// No link is followed here: the listing's data describes the entry itself.
FileStatus StatusOfFindData(const WIN32_FIND_DATAW& data) {
    return StatusOfAttributes(data);
}

FileStatus StatusOfSystemPath(const std::wstring& systemPath) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // A failed query, or an empty system path, reads as not existing.
    if (systemPath.empty() || !::GetFileAttributesExW(systemPath.c_str(), GetFileExInfoStandard, &data))
        return {};
    if (IsLink(data.dwFileAttributes)) {
        // The attributes above are the link's own; those of its target need the file opened.
        const auto information = InformationOf(systemPath);
        // A dangling link fails to open, so it reads as not existing too.
        if (!information)
            return {};
        return StatusOfAttributes(*information);
    }
    return StatusOfAttributes(data);
}

FileStatus StatusOf(const std::string& path) {
    return StatusOfSystemPath(SystemPath(path));
}

FileTime CurrentFileTime() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    // System time in 100 ns ticks, the unit of file modification times, so SettledBy can compare
    // the two.
    return FileTimeOf(now);
}

void HideFile(const std::string& path) {
    const std::wstring native = SystemPath(path);
    // The current attributes are read first and only the hidden flag is added, so a read-only mark
    // survives. An empty system path skips both calls.
    const DWORD attributes = native.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        ::SetFileAttributesW(native.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN);
}

std::optional<FolderIdentity> IdentityOf(const std::string& path) {
    const std::wstring native = SystemPath(path);
    if (native.empty())
        return std::nullopt;
    const auto information = InformationOf(native);
    if (!information)
        return std::nullopt;
    // The volume serial and file index together name one file across volumes. The index is taken
    // from the opened handle, so it is the target's when the path is a link.
    return FolderIdentity{information->dwVolumeSerialNumber,
                          Combined(information->nFileIndexHigh, information->nFileIndexLow)};
}

bool CreateFolder(const std::string& path) {
    const std::wstring native = SystemPath(path);
    // CreateDirectoryW fails on a folder that exists already, which gives false.
    return !native.empty() && ::CreateDirectoryW(native.c_str(), nullptr) != 0;
}

bool RemoveFile(const std::string& path) {
    const std::wstring native = SystemPath(path);
    return !native.empty() && ::DeleteFileW(native.c_str()) != 0;
}

bool RemoveEmptyFolder(const std::string& path) {
    const std::wstring native = SystemPath(path);
    return !native.empty() && ::RemoveDirectoryW(native.c_str()) != 0;
}

std::optional<std::uint64_t> FreeSpaceAt(const std::string& path) {
    const std::string folder = NearestExistingFolder(path);
    std::wstring native = folder.empty() ? std::wstring() : SystemPath(folder);
    if (native.empty())
        return std::nullopt;
    if (native.back() != L'\\')
        native += L'\\';  // a network share's root is named with its closing "\"
    // Only the bytes available to this caller are asked for; the total size and the free bytes of
    // the whole disk are not.
    ULARGE_INTEGER available{};
    if (!::GetDiskFreeSpaceExW(native.c_str(), &available, nullptr, nullptr))
        return std::nullopt;
    return available.QuadPart;
}

std::string AbsolutePath(const std::string& pathText) {
    // Empty or absolute text is returned untouched, so "D:" stays "D:" rather than becoming the
    // current folder on drive D.
    if (pathText.empty() || IsAbsolute(pathText))
        return pathText;
    const std::wstring wide = Widened(pathText);
    const std::wstring full = wide.empty() ? std::wstring() : FullPathOf(wide);
    // Text that is not valid UTF-8, or a full path that can't be narrowed back, leaves the input
    // as it was.
    return full.empty() ? pathText : Narrowed(full);
}

std::string ExecutableFolder() {
    std::wstring module(MAX_PATH, L'\0');
    while (true) {
        // GetModuleFileNameW truncates and returns the buffer size when the path doesn't fit. The
        // buffer therefore doubles until the length is below it: 260, then 520, then 1040
        // characters.
        const DWORD length = ::GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size()));
        if (length == 0)
            return {};
        if (length < module.size()) {
            module.resize(length);
            break;
        }
        module.resize(module.size() * 2);
    }
    // The final path resolves links, as the install layout expects.
    const Handle handle = OpenForQuery(module);
    if (handle.valid()) {
        const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
        // The call without a buffer gives the size including the terminator. If it fails, the size
        // is 0, and the second call then fails the length check below.
        std::wstring resolved(::GetFinalPathNameByHandleW(handle.get(), nullptr, 0, flags), L'\0');
        const DWORD length = ::GetFinalPathNameByHandleW(handle.get(), resolved.data(),
                                                         static_cast<DWORD>(resolved.size()), flags);
        // When resolution fails, the unresolved module path is kept. The resolved path starts with
        // the long prefix, which is removed.
        if (length > 0 && length < resolved.size())
            module = WithoutLongPrefix(resolved.substr(0, length));
    }
    const std::wstring folder = FolderOf(module);
    // The closing "\" that FolderOf keeps is dropped: "C:\k\app.exe" gives "C:\k", and
    // "C:\app.exe" gives "C:", the form kept for a drive's root.
    return Narrowed(folder.substr(0, folder.size() - (folder.empty() ? 0 : 1)));
}

}  // namespace kitvane::platform
