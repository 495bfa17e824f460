// The parts of the file system that every platform builds the same way.
#include "platform/file_system.h"

#include <algorithm>

#include "platform/byte_stream.h"
#include "platform/entry_order.h"
#include "text/name_text.h"

namespace kitvane::platform {
namespace {

// True when the file at path holds exactly these bytes; read only when the sizes agree.
bool HoldsBytes(const std::string& path, const std::string& bytes) {
    const FileStatus status = StatusOf(path);
    return status.exists && !status.isDirectory && status.size == bytes.size() && ReadWholeFile(path) == bytes;
}

}  // namespace

void SortByEntryOrder(std::vector<DirectoryEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return NaturalLess(a.name, b.name); });
}

std::string NearestExistingFolder(const std::string& path) {
    std::string folder = path;
    while (!folder.empty() && !StatusOf(folder).isDirectory) {
        const auto separator = folder.rfind('\\');
        if (separator == std::string::npos || folder == "\\")
            return {};
        folder.resize(separator == 0 ? 1 : separator);  // above "\x" comes the POSIX root, "\"
    }
    return folder;
}

WriteResult ReplaceFileContent(const std::string& destination, const std::string& bytes) {
    if (HoldsBytes(destination, bytes))
        return {};
    auto out = CreateOutputFile(destination);
    if (out == nullptr)
        return {WriteResult::Status::NotCreated, {}};
    if (out->Write(bytes.data(), bytes.size()) && out->Commit(OutputFile::Mode::Replace))
        return {};
    return {WriteResult::Status::Failed, out->ErrorText()};
}

bool SettledBy(FileTime modified, FileTime moment) {
    return modified != 0 && moment > modified &&
           moment - modified > OutputFile::kSettlingSeconds * kFileTimeTicksPerSecond;
}

bool CopyFileReplacing(const std::string& source, const std::string& destination) {
    const std::unique_ptr<InputStream> in = OpenForReading(source);
    return in != nullptr && CopyStreamReplacing(*in, destination);
}

bool MatchesSizeAndTime(const FileStatus& status, std::uint64_t size, FileTime time) {
    return status.exists && !status.isDirectory && time != 0 && status.size == size && status.modified == time;
}

bool PathExists(const std::string& path) {
    return StatusOf(path).exists;
}

namespace {

// Makes the folder after its missing parents, looking from the deepest folder up, so that a folder that
// is there already costs one status query and a missing one a query and a creation per missing level.
// A path with no parent left ("D:", or the POSIX root) is there or not.
bool MakeFolder(const std::string& folder) {
    if (StatusOf(folder).isDirectory)
        return true;
    const auto slash = folder.rfind('\\');
    if (slash != std::string::npos && slash > 0)
        MakeFolder(folder.substr(0, slash));
    return CreateFolder(folder) || StatusOf(folder).isDirectory;
}

}  // namespace

bool CreateFolders(const std::string& path, PathKind kind) {
    if (kind == PathKind::Folder)
        return MakeFolder(path);
    const auto slash = path.rfind('\\');
    return slash != std::string::npos && slash > 0 && MakeFolder(path.substr(0, slash));
}

}  // namespace kitvane::platform
