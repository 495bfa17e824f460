#pragma once
// File times on POSIX: nanoseconds since the epoch.
#include <sys/stat.h>

#include "platform/file_time.h"

namespace kitvane::platform {

inline FileTime ModifiedTimeOf(const struct stat& info) {
    return static_cast<FileTime>(info.st_mtim.tv_sec) * kFileTimeTicksPerSecond +
           static_cast<FileTime>(info.st_mtim.tv_nsec);
}

}  // namespace kitvane::platform
