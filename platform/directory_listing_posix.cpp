// The POSIX listing of a folder.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/entry_order.h"
#include "platform/file_system.h"
#include "platform/file_time_posix.h"
#include "platform/path_text.h"

namespace kitvane::platform {

std::vector<DirectoryEntry> ListDirectory(const std::string& folder) {
    std::vector<DirectoryEntry> entries;
    const std::string native = ToNativePath(folder);
    DIR* directory = ::opendir(native.c_str());
    if (directory == nullptr)
        return entries;
    const int folderHandle = ::dirfd(directory);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        // Path text can't name an entry whose name holds "\": it would read as a folder separator, and a
        // name such as "..\..\x.wav" would lead out of the folder.
        if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos)
            continue;
        // Relative to the open folder: the kernel does not walk the folder's path again for each entry.
        struct stat info {};
        FileStatus status;
        if (::fstatat(folderHandle, name.c_str(), &info, 0) == 0)
            status = {true, S_ISDIR(info.st_mode), static_cast<std::uint64_t>(info.st_size), ModifiedTimeOf(info)};
        entries.push_back({name, status});
    }
    ::closedir(directory);
    SortByEntryOrder(entries);
    return entries;
}

}  // namespace kitvane::platform
