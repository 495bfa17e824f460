// The POSIX listing of a folder.
#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/entry_order.h"
#include "platform/file_system.h"
#include "platform/path_text.h"

namespace kitvane::platform {

std::vector<DirectoryEntry> ListDirectory(const std::string& folder) {
    std::vector<DirectoryEntry> entries;
    const std::string native = ToNativePath(folder);
    DIR* directory = ::opendir(native.c_str());
    if (directory == nullptr)
        return entries;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        // Path text can't name an entry whose name holds "\": it would read as a folder separator, and a
        // name such as "..\..\x.wav" would lead out of the folder.
        if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos)
            continue;
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            isDirectory = ::stat((native + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        entries.push_back({name, isDirectory});
    }
    ::closedir(directory);
    SortByEntryOrder(entries);
    return entries;
}

}  // namespace kitvane::platform
