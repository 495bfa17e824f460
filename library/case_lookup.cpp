/*
 * Resolves a library path whose letter case may differ from the disk's. The exact joined path is
 * tried first. Only when it is missing does FindIgnoringCase walk the path one "\"-separated
 * component at a time, asking EntryIgnoringCase to match each component against its folder's
 * listing.
 */
#include "library/case_lookup.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/file_system.h"
#include "text/name_text.h"

namespace kitvane {
namespace {

// The entry of folder whose name equals name but for case: name itself when it exists.
std::optional<std::string> EntryIgnoringCase(const std::string& folder, std::string_view name) {
    const std::string exact = folder + "\\" + std::string(name);
    if (platform::PathExists(exact))
        return exact;
    for (const auto& entry : platform::ListDirectory(folder)) {
        if (EqualIgnoringAsciiCase(entry.name, name))
            return folder + "\\" + entry.name;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindIgnoringCase(const std::string& root, const std::string& relativePath) {
    const std::string exact = root + "\\" + relativePath;
    if (platform::PathExists(exact))
        return exact;
    std::string found = root;
    std::size_t start = 0;
    // The "<=" lets the last component, after the final separator, be visited: for "a\b", "a" and
    // then "b" are looked up, and start becomes 4, which ends the loop. Empty components from
    // doubled or trailing separators are skipped.
    while (start <= relativePath.size()) {
        const std::size_t end = std::min(relativePath.find('\\', start), relativePath.size());
        const std::string_view component = std::string_view(relativePath).substr(start, end - start);
        if (!component.empty()) {
            const auto entry = EntryIgnoringCase(found, component);
            if (!entry)
                return std::nullopt;
            // The next component is searched inside this entry, spelled as the disk has it.
            found = *entry;
        }
        start = end + 1;
    }
    return found;
}

}  // namespace kitvane
