#pragma once
// What the Windows file system's status queries offer its other parts: the listing and the output file.
#include <string>

#include "platform/file_system.h"
#include "platform/windows_headers.h"

namespace kitvane::platform {

inline bool IsDirectory(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

inline bool IsLink(DWORD attributes) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The status of a system path (see native_path_windows.h); a link is followed.
FileStatus StatusOfSystemPath(const std::wstring& systemPath);
// The status a folder's listing gives of one of its entries, which is not a link.
FileStatus StatusOfFindData(const WIN32_FIND_DATAW& data);

}  // namespace kitvane::platform
