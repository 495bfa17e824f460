#pragma once
// Names of the temporary files that writes go through: ".<name>.kvtmp-<pid>-<16 hex digits>" beside
// their destination. A writer killed between naming one and publishing it leaves it behind; the pid tells
// a later run whether its writer is gone. Shared by the platforms' file systems.
#include <string>
#include <string_view>

namespace kitvane::platform {

// A new temporary name, made by this process, for a file named name.
std::string NewTemporaryNameFor(std::string_view name);

// True for the name of a temporary file of ours whose writer is gone: a file to remove.
bool IsLeftoverTemporary(std::string_view name);

// True only the first time this process asks about a folder: the time to remove from it the temporary
// files that killed writers left, so that a rerun cleans up after the run it completes.
bool FirstWriteInto(const std::string& nativeFolder);

}  // namespace kitvane::platform
