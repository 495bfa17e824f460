// The Windows listing of a folder.
#include "platform/directory_listing_windows.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/entry_order.h"
#include "platform/file_system.h"
#include "platform/file_system_windows.h"
#include "platform/native_path_windows.h"

namespace kitvane::platform {

std::vector<DirectoryEntry> ListDirectory(const std::string& folder) {
    std::vector<DirectoryEntry> entries;
    std::wstring native = SystemPath(folder);
    if (native.empty())
        return entries;
    if (native.back() != L'\\')
        native += L'\\';
    ForEachEntry(native, [&](const WIN32_FIND_DATAW& entry) {
        std::string name = Narrowed(entry.cFileName);
        if (name.empty())
            return;
        // The find data is a link's own; the status of its target is asked for.
        const FileStatus status = IsLink(entry.dwFileAttributes) ? StatusOfSystemPath(native + entry.cFileName)
                                                                 : StatusOfFindData(entry);
        entries.push_back({std::move(name), status});
    });
    SortByEntryOrder(entries);
    return entries;
}

}  // namespace kitvane::platform
