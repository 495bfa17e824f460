#pragma once
// Native POSIX paths as the POSIX file system's parts take them apart.
#include <string>

namespace kitvane::platform {

// The folder of a native path: "." for a bare name, "/" for a name right below the root.
inline std::string NativeFolderOf(const std::string& nativePath) {
    const auto slash = nativePath.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return nativePath.substr(0, slash);
}

}  // namespace kitvane::platform
