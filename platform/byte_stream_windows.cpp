// The Windows input stream over a file, and the whole content of a file.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/byte_stream.h"
#include "platform/file_handle_windows.h"
#include "platform/file_input_stream.h"
#include "platform/file_system.h"
#include "platform/native_path_windows.h"

namespace kitvane::platform {
namespace {

struct ReadResult {
    std::size_t done = 0;
    bool reachedEnd = false;  // the file ended; false when a read failed
};

// Reads up to count bytes, in as many calls as it takes; stops at the end or on the first failure.
ReadResult ReadUpTo(HANDLE handle, void* buffer, std::size_t count) {
    ReadResult result;
    auto* out = static_cast<char*>(buffer);
    while (result.done < count) {
        const DWORD request = static_cast<DWORD>(std::min(count - result.done, kMaxTransfer));
        DWORD got = 0;
        if (!::ReadFile(handle, out + result.done, request, &got, nullptr))
            break;
        if (got == 0) {
            result.reachedEnd = true;
            break;
        }
        result.done += got;
    }
    return result;
}

class WindowsInputStream final : public FileInputStream {
public:
    explicit WindowsInputStream(HANDLE handle) : handle_(handle), modified_(ModifiedTimeOf(handle)) {}
    // Only the file's end sets AtEnd: a failed read leaves it clear, so a copy cut short by a read error
    // is never taken for a whole one.
    std::size_t Read(void* buffer, std::size_t count) override {
        const ReadResult result = ReadUpTo(handle_.get(), buffer, count);
        position_ += result.done;
        if (result.reachedEnd)
            atEnd_ = true;
        return result.done;
    }
    std::uint64_t Length() const override {
        LARGE_INTEGER size{};
        return ::GetFileSizeEx(handle_.get(), &size) && size.QuadPart > 0
                   ? static_cast<std::uint64_t>(size.QuadPart)
                   : 0;
    }

    FileTime ModifiedTime() const override { return modified_; }

private:
    bool MoveTo(std::uint64_t position) override {
        LARGE_INTEGER distance{};
        distance.QuadPart = static_cast<LONGLONG>(position);
        return ::SetFilePointerEx(handle_.get(), distance, nullptr, FILE_BEGIN) != 0;
    }

    Handle handle_;
    FileTime modified_;
};

}  // namespace

std::unique_ptr<InputStream> OpenForReading(const std::string& path) {
    Handle in = OpenForReadingBytes(SystemPath(path));
    if (!in.valid())
        return nullptr;
    return std::make_unique<WindowsInputStream>(in.Release());
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const Handle in = OpenForReadingBytes(SystemPath(path));
    LARGE_INTEGER size{};
    if (!in.valid() || !::GetFileSizeEx(in.get(), &size))
        return std::nullopt;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char block[1 << 16];
    while (true) {
        DWORD got = 0;
        if (!::ReadFile(in.get(), block, sizeof block, &got, nullptr))
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(block, got);
    }
}

}  // namespace kitvane::platform
