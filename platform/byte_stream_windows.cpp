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

// Reads up to count bytes, in as many calls as it takes; stops at the end or on the first failure.
std::size_t ReadUpTo(HANDLE handle, void* buffer, std::size_t count) {
    std::size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    while (done < count) {
        const DWORD request = static_cast<DWORD>(std::min(count - done, kMaxTransfer));
        DWORD got = 0;
        if (!::ReadFile(handle, out + done, request, &got, nullptr) || got == 0)
            break;
        done += got;
    }
    return done;
}

class WindowsInputStream final : public FileInputStream {
public:
    explicit WindowsInputStream(HANDLE handle) : handle_(handle) {}
    std::size_t Read(void* buffer, std::size_t count) override {
        const std::size_t done = ReadUpTo(handle_.get(), buffer, count);
        position_ += done;
        if (done < count)
            atEnd_ = true;
        return done;
    }
    std::uint64_t Length() const override {
        LARGE_INTEGER size{};
        return ::GetFileSizeEx(handle_.get(), &size) && size.QuadPart > 0
                   ? static_cast<std::uint64_t>(size.QuadPart)
                   : 0;
    }

private:
    bool MoveTo(std::uint64_t position) override {
        LARGE_INTEGER distance{};
        distance.QuadPart = static_cast<LONGLONG>(position);
        return ::SetFilePointerEx(handle_.get(), distance, nullptr, FILE_BEGIN) != 0;
    }

    Handle handle_;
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
