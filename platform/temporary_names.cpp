#include "platform/temporary_names.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <set>

#include "platform/processes.h"

namespace kitvane::platform {
namespace {

constexpr std::string_view kTemporaryMark = ".kvtmp-";

// The temporary name for a file named name, made by process pid; random tells apart a process's files.
std::string TemporaryNameFor(std::string_view name, long pid, std::uint64_t random) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%s%ld-%016llx", kTemporaryMark.data(), pid,
                  static_cast<unsigned long long>(random));
    return "." + std::string(name) + suffix;
}

// The pid of the writer of a temporary file of ours, or none for any other name.
std::optional<long> WriterOfTemporary(std::string_view name) {
    const auto mark = name.rfind(kTemporaryMark);
    if (name.empty() || name.front() != '.' || mark == std::string_view::npos || mark < 2) {
        return std::nullopt;
    }
    const std::string_view tail = name.substr(mark + kTemporaryMark.size());
    const auto dash = tail.find('-');
    if (dash == std::string_view::npos || tail.size() - dash - 1 != 16)
        return std::nullopt;
    for (const char c : tail.substr(dash + 1)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    }
    long pid = 0;
    const auto [end, error] = std::from_chars(tail.data(), tail.data() + dash, pid);
    if (error != std::errc() || end != tail.data() + dash || pid <= 0)
        return std::nullopt;
    return pid;
}

}  // namespace

std::string NewTemporaryNameFor(std::string_view name) {
    // Samples are copied on a thread of their own while programs are written, so the generator is shared.
    static std::mutex guard;
    static std::mt19937_64 random{std::random_device{}()};
    std::uint64_t drawn = 0;
    {
        const std::lock_guard<std::mutex> lock(guard);
        drawn = random();
    }
    return TemporaryNameFor(name, CurrentProcessId(), drawn);
}

bool IsLeftoverTemporary(std::string_view name) {
    const auto writer = WriterOfTemporary(name);
    return writer && *writer != CurrentProcessId() && !ProcessMayBeRunning(*writer);
}

bool FirstWriteInto(const std::string& nativeFolder) {
    static std::mutex guard;
    static std::set<std::string> swept;
    const std::lock_guard<std::mutex> lock(guard);
    return swept.insert(nativeFolder).second;
}

}  // namespace kitvane::platform
