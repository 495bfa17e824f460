// The Windows output file, the no-replace copy of a file, and the sweep of the temporary files that
// killed writers left.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/byte_stream.h"
#include "platform/directory_listing_windows.h"
#include "platform/file_handle_windows.h"
#include "platform/file_system.h"
#include "platform/file_system_windows.h"
#include "platform/native_path_windows.h"
#include "platform/temporary_names.h"

namespace kitvane::platform {
namespace {

// The system's description of an error code, without its closing line end.
std::string SystemMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD length =
        ::FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? Narrowed(std::wstring_view(buffer, length)) : std::string();
    if (buffer != nullptr)
        ::LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        text = "Windows error " + std::to_string(code);
    return text;
}

// Removes from a folder (a system path ending in "\") the temporary files whose writers are gone,
// the first time this process writes into it. Files of running writers stay.
void RemoveLeftoverTemporaries(const std::wstring& folder) {
    if (!FirstWriteInto(Narrowed(folder)))
        return;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW& entry) {
        if (IsLeftoverTemporary(Narrowed(entry.cFileName)))
            ::DeleteFileW((folder + entry.cFileName).c_str());
    });
}

// A temporary file beside the destination, renamed to the destination at Commit: MoveFileExW replaces
// atomically on one volume and, without MOVEFILE_REPLACE_EXISTING, never replaces an existing file.
class WindowsOutputFile final : public OutputFile {
public:
    static std::unique_ptr<WindowsOutputFile> Create(const std::wstring& destination) {
        if (destination.empty())
            return nullptr;
        RemoveLeftoverTemporaries(FolderOf(destination));
        std::unique_ptr<WindowsOutputFile> file(new WindowsOutputFile(destination));
        file->handle_ = Handle(::CreateFileW(file->temporary_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file->handle_.valid())
            return nullptr;
        return file;
    }

    ~WindowsOutputFile() override {
        handle_.Close();
        if (!committed_)
            ::DeleteFileW(temporary_.c_str());
    }

    bool Write(const void* bytes, std::size_t count) override {
        const auto* in = static_cast<const char*>(bytes);
        while (count > 0 && error_ == 0) {
            const DWORD request = static_cast<DWORD>(std::min(count, kMaxTransfer));
            DWORD put = 0;
            if (!::WriteFile(handle_.get(), in, request, &put, nullptr)) {
                error_ = ::GetLastError();
            } else if (put == 0) {
                error_ = ERROR_DISK_FULL;
            }
            in += put;
            count -= put;
        }
        return error_ == 0;
    }

    // Fills the temporary file with a whole copy of the source, by the system's own copy. The copy gets
    // plain attributes, as any file written here does, not the source's read-only or hidden ones.
    bool CopyFrom(const std::wstring& source) {
        if (error_ != 0)
            return false;
        if (!handle_.Close() ||
            !::CopyFileExW(source.c_str(), temporary_.c_str(), nullptr, nullptr, nullptr, 0) ||
            !::SetFileAttributesW(temporary_.c_str(), FILE_ATTRIBUTE_NORMAL)) {
            error_ = ::GetLastError();
        }
        return error_ == 0;
    }

    bool Commit(Mode mode) override {
        if (error_ != 0 || committed_)
            return false;
        ApplyCarriedTime();
        if (!handle_.Close()) {
            error_ = ::GetLastError();
            return false;
        }
        committed_ = mode == Mode::Replace ? ReplaceDestination() : Publish(0);
        return committed_;
    }

    void CarryModifiedTime(FileTime sourceTime) override { carriedTime_ = sourceTime; }

    std::string ErrorText() const override { return error_ == 0 ? std::string() : SystemMessage(error_); }

private:
    // After the last write: the carried time replaces the file's own only when the source had settled
    // by now. A time that can't be set leaves the copy to be compared byte by byte. A copy made by
    // CopyFrom has its handle closed already and carries the source's time by itself.
    void ApplyCarriedTime() {
        if (carriedTime_ == 0 || !handle_.valid())
            return;
        FILETIME now{};
        ::GetSystemTimeAsFileTime(&now);
        const FileTime written = FileTimeOf(now);
        if (written <= carriedTime_ || written - carriedTime_ < kSettlingSeconds * kFileTimeTicksPerSecond)
            return;
        const FILETIME carried = FileTimeOf(carriedTime_);
        ::SetFileTime(handle_.get(), nullptr, nullptr, &carried);
    }

    explicit WindowsOutputFile(std::wstring destination)
        : destination_(std::move(destination)), temporary_(TemporaryNameBeside(destination_)) {}

    bool Publish(DWORD flags) {
        if (::MoveFileExW(temporary_.c_str(), destination_.c_str(), MOVEFILE_WRITE_THROUGH | flags))
            return true;
        error_ = ::GetLastError();
        return false;
    }

    // Windows refuses to rename over a file that another handle holds open, even one that allows its
    // deletion (this run reading the loop it rewrites, a player). Such a file is renamed aside, which
    // those handles allow, and deleted once the new file has its name; meanwhile the name is briefly free.
    // A file marked read-only is left as it is, as Windows leaves it (Wine would replace it).
    bool ReplaceDestination() {
        const DWORD attributes = ::GetFileAttributesW(destination_.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            error_ = ERROR_ACCESS_DENIED;
            return false;
        }
        if (Publish(MOVEFILE_REPLACE_EXISTING))
            return true;
        if ((error_ != ERROR_ACCESS_DENIED && error_ != ERROR_SHARING_VIOLATION) ||
            attributes == INVALID_FILE_ATTRIBUTES || IsDirectory(attributes)) {
            return false;
        }
        const std::wstring aside = TemporaryNameBeside(destination_);
        if (!::MoveFileExW(destination_.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH))
            return false;
        if (!Publish(0)) {
            ::MoveFileExW(aside.c_str(), destination_.c_str(), MOVEFILE_WRITE_THROUGH);
            return false;
        }
        error_ = 0;
        ::DeleteFileW(aside.c_str());
        return true;
    }

    static std::wstring TemporaryNameBeside(const std::wstring& destination) {
        const std::wstring folder = FolderOf(destination);
        return folder + Widened(NewTemporaryNameFor(Narrowed(destination.substr(folder.size()))));
    }

    std::wstring destination_;
    std::wstring temporary_;
    Handle handle_;
    DWORD error_ = 0;
    bool committed_ = false;
    FileTime carriedTime_ = 0;
};

}  // namespace

std::unique_ptr<OutputFile> CreateOutputFile(const std::string& destination) {
    return WindowsOutputFile::Create(SystemPath(destination));
}

bool CopyFileNoReplace(const std::string& source, const std::string& destination) {
    const std::wstring from = SystemPath(source);
    const std::wstring to = SystemPath(destination);
    if (from.empty() || to.empty())
        return false;
    RemoveLeftoverTemporaries(FolderOf(to));
    // Anything under the destination name, even a dangling link, is kept.
    if (::GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    // Only a file on a disk is copied: a pipe or a device would block the copy or never end.
    if (!OpenForReadingBytes(from).valid())
        return false;
    auto out = WindowsOutputFile::Create(to);
    return out != nullptr && out->CopyFrom(from) && out->Commit(OutputFile::Mode::NoReplace);
}

}  // namespace kitvane::platform
