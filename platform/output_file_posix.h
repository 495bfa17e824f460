#pragma once
// The POSIX output file, declared here for the input stream, which copies into it by the kernel's own
// copy path.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/byte_stream.h"

namespace kitvane::platform {

// A file that is invisible until it is committed: an unnamed O_TMPFILE where the file system offers
// one, so that an interrupted write leaves nothing behind; otherwise a hidden temporary name.
class PosixOutputFile final : public OutputFile {
public:
    // Null when no file can be made in the destination's folder.
    static std::unique_ptr<PosixOutputFile> Create(const std::string& nativeDestination);
    ~PosixOutputFile() override;

    bool Write(const void* bytes, std::size_t count) override;
    // One kernel copy of up to count bytes from an open file at offset, which moves past them: the bytes
    // copied, 0 at the source's end, or -1 when the kernel can't copy between these files (nothing
    // recorded; the caller copies through memory) or the copy failed (the failure recorded).
    ssize_t KernelCopyFrom(int sourceFd, off_t& offset, std::uint64_t count);
    bool Failed() const { return error_ != 0; }
    bool Commit(Mode mode) override;
    void CarryModifiedTime(FileTime sourceTime) override { carriedTime_ = sourceTime; }
    std::string ErrorText() const override;

private:
    explicit PosixOutputFile(std::string destination) : destination_(std::move(destination)) {}

    void ApplyCarriedTime();
    bool CloseDescriptor();
    static std::string TemporaryNameBeside(const std::string& nativeDestination);
    bool PublishUnnamed(Mode mode);
    bool PublishNamed(Mode mode);
    bool LinkOrFail(const std::string& from, const std::string& to, int flags);
    bool RenameOrDiscard(const std::string& staging);

    std::string destination_;
    std::string temporaryName_;  // empty for an unnamed O_TMPFILE
    int fd_ = -1;
    int error_ = 0;
    bool committed_ = false;
    FileTime carriedTime_ = 0;
};

}  // namespace kitvane::platform
