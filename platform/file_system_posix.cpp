// POSIX file status, folders, removal, free space, and the absolute paths of a relative one and of the
// executable's folder.
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/file_time_posix.h"
#include "platform/native_path_posix.h"
#include "platform/path_text.h"

namespace kitvane::platform {

FileStatus StatusOf(const std::string& path) {
    struct stat info {};
    // An empty path counts as not existing, with no stat call made.
    if (path.empty() || ::stat(ToNativePath(path).c_str(), &info) != 0)
        return {};
    // stat follows links, so a dangling link fails and reads as not existing, and the size is the
    // target's.
    return {true, S_ISDIR(info.st_mode), static_cast<std::uint64_t>(info.st_size), ModifiedTimeOf(info)};
}

FileTime CurrentFileTime() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The seconds and nanoseconds give the same ticks as ModifiedTimeOf, so SettledBy can compare
    // the two.
    return static_cast<FileTime>(now.tv_sec) * kFileTimeTicksPerSecond + static_cast<FileTime>(now.tv_nsec);
}

void HideFile(const std::string&) {}

std::optional<FolderIdentity> IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(ToNativePath(path).c_str(), &info) != 0)
        return std::nullopt;
    // The device and inode number together name one folder, however many links lead to it.
    return FolderIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool CreateFolder(const std::string& path) {
    // 0777 is reduced by the process umask. An existing folder fails with EEXIST, which gives
    // false.
    return ::mkdir(ToNativePath(path).c_str(), 0777) == 0;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(ToNativePath(path).c_str()) == 0;
}

bool RemoveEmptyFolder(const std::string& path) {
    return ::rmdir(ToNativePath(path).c_str()) == 0;
}

std::optional<std::uint64_t> FreeSpaceAt(const std::string& path) {
    const std::string folder = NearestExistingFolder(path);
    struct statvfs disk {};
    if (folder.empty() || ::statvfs(ToNativePath(folder).c_str(), &disk) != 0)
        return std::nullopt;
    // f_bavail counts the blocks free to unprivileged processes, in units of f_frsize; 1000 blocks
    // of 4096 bytes give 4096000.
    return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
}

std::string AbsolutePath(const std::string& pathText) {
    const std::string native = ToNativePath(pathText);
    // A leading "/" is absolute already, and the caller's path text comes back unchanged rather
    // than its native form.
    if (native.empty() || native.front() == '/')
        return pathText;
    char current[PATH_MAX];
    if (::getcwd(current, sizeof current) == nullptr)
        return pathText;
    // The current folder is joined as it is, with no "." or ".." resolved: "/home/u" and "a/b"
    // give "/home/u/a/b".
    return FromNativePath(std::string(current) + "/" + native);
}

std::string ExecutableFolder() {
    char resolved[PATH_MAX];
    // realpath resolves the /proc/self/exe link, and any links on the way, to the running
    // executable. Without /proc the result is empty.
    if (::realpath("/proc/self/exe", resolved) == nullptr)
        return {};
    // The file name is dropped: "/opt/k/bin/app" gives "/opt/k/bin".
    return FromNativePath(NativeFolderOf(resolved));
}

}  // namespace kitvane::platform
