// The POSIX input stream over a file, and the whole content of a file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/byte_stream.h"
#include "platform/file_input_stream.h"
#include "platform/file_system.h"
#include "platform/file_time_posix.h"
#include "platform/output_file_posix.h"
#include "platform/path_text.h"

namespace kitvane::platform {
namespace {

// An open regular file, and its size and modification time when opened.
struct OpenedFile {
    int fd = -1;
    std::uint64_t size = 0;
    FileTime modified = 0;
};

// Opens a file for reading only when it is a regular file (a link to one included). A named pipe or a
// device would block the open or never end (/dev/zero), so it counts as unreadable. The descriptor
// keeps O_NONBLOCK, which regular files ignore.
OpenedFile OpenRegularFile(const std::string& nativePath) {
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {};
    }
    return {fd, static_cast<std::uint64_t>(info.st_size), ModifiedTimeOf(info)};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

// Reads at its own position with pread, so seeking costs no system call and the descriptor's offset is
// never used.
class PosixInputStream final : public FileInputStream {
public:
    explicit PosixInputStream(const OpenedFile& file)
        : fd_(file.fd), length_(file.size), modified_(file.modified) {}
    std::size_t Read(void* buffer, std::size_t count) override {
        std::size_t done = 0;
        auto* out = static_cast<char*>(buffer);
        while (done < count) {
            const ssize_t got =
                ::pread(fd_.get(), out + done, count - done, static_cast<off_t>(position_ + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                atEnd_ = got == 0;
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        position_ += done;
        return done;
    }
    std::uint64_t Length() const override { return length_; }
    FileTime ModifiedTime() const override { return modified_; }
    std::uint64_t CopyTo(OutputFile& out, std::uint64_t count) override;

private:
    // pread reads at the position itself: no offset to move.
    bool MoveTo(std::uint64_t) override { return true; }

    FileDescriptor fd_;
    std::uint64_t length_;
    FileTime modified_;
};

// Into a file of ours the kernel copies the range itself; into anything else, or where the kernel
// can't, the rest goes through memory.
std::uint64_t PosixInputStream::CopyTo(OutputFile& out, std::uint64_t count) {
    auto* file = dynamic_cast<PosixOutputFile*>(&out);
    std::uint64_t copied = 0;
    while (file != nullptr && copied < count) {
        auto offset = static_cast<off_t>(position_);
        const ssize_t done = file->KernelCopyFrom(fd_.get(), offset, count - copied);
        if (done > 0) {
            copied += static_cast<std::uint64_t>(done);
            position_ += static_cast<std::uint64_t>(done);
            continue;
        }
        if (done == 0) {
            atEnd_ = true;
            return copied;
        }
        if (file->Failed())
            return copied;
        file = nullptr;
    }
    return copied + InputStream::CopyTo(out, count - copied);
}

}  // namespace

std::unique_ptr<InputStream> OpenForReading(const std::string& path) {
    const OpenedFile file = OpenRegularFile(ToNativePath(path));
    return file.fd < 0 ? nullptr : std::make_unique<PosixInputStream>(file);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const OpenedFile file = OpenRegularFile(ToNativePath(path));
    FileDescriptor in(file.fd);
    if (!in.valid())
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(file.size));
    char block[1 << 16];
    while (true) {
        const ssize_t got = ::read(in.get(), block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(block, static_cast<std::size_t>(got));
    }
}

}  // namespace kitvane::platform
