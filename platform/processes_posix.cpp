#include "platform/processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace kitvane::platform {

long CurrentProcessId() {
    return static_cast<long>(::getpid());
}

// A process that this one may not signal exists all the same.
bool ProcessMayBeRunning(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace kitvane::platform
