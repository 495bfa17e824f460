/*
 * Tells the Windows sweep of leftover temporaries this process's pid and whether a pid may still
 * be running, counting any doubt as running.
 */
#include "platform/processes.h"

#include "platform/windows_headers.h"

namespace kitvane::platform {

long CurrentProcessId() {
    return static_cast<long>(::GetCurrentProcessId());
}

bool ProcessMayBeRunning(long pid) {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
        return ::GetLastError() != ERROR_INVALID_PARAMETER;  // denied: it exists
    DWORD code = 0;
    // An exited process can still be opened while handles to it remain, so its exit code decides;
    // a failed query counts as running.
    const bool running = !::GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    ::CloseHandle(process);
    return running;
}

}  // namespace kitvane::platform
