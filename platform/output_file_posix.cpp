// The POSIX output file, the no-replace copy of a file, and the sweep of the temporary files that killed
// writers left.
#include "platform/output_file_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_system.h"
#include "platform/file_time_posix.h"
#include "platform/native_path_posix.h"
#include "platform/path_text.h"
#include "platform/temporary_files_posix.h"
#include "platform/temporary_names.h"

namespace kitvane::platform {
namespace {

std::atomic<bool> unnamedTemporariesAllowed{true};

// The first time this process writes into a folder, the temporary files that killed writers left there
// are removed, so a rerun cleans up after the run it completes. Files of running writers stay.
void RemoveLeftoverTemporaries(const std::string& nativeFolder) {
    if (!FirstWriteInto(nativeFolder))
        return;
    DIR* directory = ::opendir(nativeFolder.c_str());
    if (directory == nullptr)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        if (IsLeftoverTemporary(entry->d_name))
            ::unlinkat(::dirfd(directory), entry->d_name, 0);
    }
    ::closedir(directory);
}

// An unnamed file is published by a link through /proc, so it is used only when /proc is there.
bool UnnamedTemporariesUsable() {
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    return procMounted && unnamedTemporariesAllowed;
}

}  // namespace

std::unique_ptr<PosixOutputFile> PosixOutputFile::Create(const std::string& nativeDestination) {
    std::unique_ptr<PosixOutputFile> file(new PosixOutputFile(nativeDestination));
    const std::string folder = NativeFolderOf(nativeDestination);
    RemoveLeftoverTemporaries(folder);
#ifdef O_TMPFILE
    if (UnnamedTemporariesUsable()) {
        file->fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    }
#endif
    if (file->fd_ < 0) {
        file->temporaryName_ = TemporaryNameBeside(nativeDestination);
        file->fd_ = ::open(file->temporaryName_.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        if (file->fd_ < 0)
            return nullptr;
    }
    return file;
}

PosixOutputFile::~PosixOutputFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporaryName_.empty())
        ::unlink(temporaryName_.c_str());
}

bool PosixOutputFile::Write(const void* bytes, std::size_t count) {
    const auto* in = static_cast<const char*>(bytes);
    while (count > 0 && error_ == 0) {
        const ssize_t put = ::write(fd_, in, count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            error_ = put < 0 ? errno : ENOSPC;
            break;
        }
        in += put;
        count -= static_cast<std::size_t>(put);
    }
    return error_ == 0;
}

ssize_t PosixOutputFile::KernelCopyFrom(int sourceFd, off_t& offset, std::uint64_t count) {
    const auto most = static_cast<std::size_t>(std::min<std::uint64_t>(count, 1 << 30));
    while (error_ == 0) {
        const ssize_t copied = ::copy_file_range(sourceFd, &offset, fd_, nullptr, most, 0);
        if (copied >= 0)
            return copied;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            error_ = errno;
        return -1;
    }
    return -1;
}

// A named file is closed before it is published, so a write error that only the close reports (a
// network share) keeps it from its final name. An unnamed one needs its descriptor to be linked; a
// failing close then takes the published name away again.
bool PosixOutputFile::Commit(Mode mode) {
    if (error_ != 0 || committed_)
        return false;
    ApplyCarriedTime();
    if (!temporaryName_.empty()) {
        committed_ = CloseDescriptor() && PublishNamed(mode);
        return committed_;
    }
    const bool published = PublishUnnamed(mode);
    if (!CloseDescriptor() && published) {
        ::unlink(destination_.c_str());
        return false;
    }
    committed_ = published;
    return published;
}

std::string PosixOutputFile::ErrorText() const {
    return error_ == 0 ? std::string() : std::strerror(error_);
}

// After the last write, which sets the file's own time: the carried one replaces it only when the
// source had settled by then. A time that can't be set leaves the copy to be compared byte by byte.
void PosixOutputFile::ApplyCarriedTime() {
    struct stat own {};
    if (carriedTime_ == 0 || ::fstat(fd_, &own) != 0)
        return;
    const FileTime written = ModifiedTimeOf(own);
    if (written <= carriedTime_ || written - carriedTime_ < kSettlingSeconds * kFileTimeTicksPerSecond)
        return;
    const struct timespec times[2] = {
        {0, UTIME_OMIT},
        {static_cast<time_t>(carriedTime_ / kFileTimeTicksPerSecond),
         static_cast<long>(carriedTime_ % kFileTimeTicksPerSecond)}};
    ::futimens(fd_, times);
}

bool PosixOutputFile::CloseDescriptor() {
    const bool closed = ::close(fd_) == 0;
    if (!closed && error_ == 0)
        error_ = errno;
    fd_ = -1;
    return closed;
}

std::string PosixOutputFile::TemporaryNameBeside(const std::string& nativeDestination) {
    const std::string folder = NativeFolderOf(nativeDestination);
    const std::string name = nativeDestination.substr(nativeDestination.find_last_of('/') + 1);
    return folder + "/" + NewTemporaryNameFor(name);
}

// An unnamed file gets its name by a link through /proc; a link never replaces a file.
bool PosixOutputFile::PublishUnnamed(Mode mode) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    if (mode == Mode::NoReplace)
        return LinkOrFail(self, destination_, AT_SYMLINK_FOLLOW);
    const std::string staging = TemporaryNameBeside(destination_);
    if (!LinkOrFail(self, staging, AT_SYMLINK_FOLLOW))
        return false;
    return RenameOrDiscard(staging);
}

bool PosixOutputFile::PublishNamed(Mode mode) {
    if (mode == Mode::Replace)
        return RenameOrDiscard(temporaryName_);
    const bool linked = LinkOrFail(temporaryName_, destination_, 0);
    ::unlink(temporaryName_.c_str());
    return linked;
}

bool PosixOutputFile::LinkOrFail(const std::string& from, const std::string& to, int flags) {
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), flags) == 0)
        return true;
    error_ = errno;
    return false;
}

bool PosixOutputFile::RenameOrDiscard(const std::string& staging) {
    if (::rename(staging.c_str(), destination_.c_str()) == 0)
        return true;
    error_ = errno;
    ::unlink(staging.c_str());
    return false;
}

std::unique_ptr<OutputFile> CreateOutputFile(const std::string& destination) {
    return PosixOutputFile::Create(ToNativePath(destination));
}

// The copy of an open file, refused early when the name is taken: anything under it, even a dangling
// link, is kept. A refused copy still clears the folder of what killed writers left.
bool CopyFileNoReplace(const std::string& source, const std::string& destination) {
    const std::string nativeDestination = ToNativePath(destination);
    RemoveLeftoverTemporaries(NativeFolderOf(nativeDestination));
    struct stat existing {};
    if (::lstat(nativeDestination.c_str(), &existing) == 0)
        return false;
    const auto in = OpenForReading(source);
    return in != nullptr && CopyStreamNoReplace(*in, destination);
}

void SetUnnamedTemporaryFilesAllowed(bool allowed) {
    unnamedTemporariesAllowed = allowed;
}

}  // namespace kitvane::platform
