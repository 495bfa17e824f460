#pragma once
// The one walk below a folder that the library's listing and the search for libraries share.
#include <functional>
#include <string>

#include "platform/file_system.h"

namespace kitvane {

// Visits the entries below folder, depth first in listing order: visit sees each entry's path text and
// its listing entry and says, for a folder, whether to go into it. A folder link that leads back into a
// folder being visited is passed over, so the walk always ends.
using FolderVisit = std::function<bool(const std::string& path, const platform::DirectoryEntry& entry)>;
void VisitBelow(const std::string& folder, const FolderVisit& visit);

}  // namespace kitvane
