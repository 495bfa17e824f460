#pragma once
// What the sweep of leftover temporary files asks about processes: the pid in a temporary file's name
// tells whether its writer may still be writing it.

namespace kitvane::platform {

long CurrentProcessId();

// False only when no process with this pid exists; one that can't be queried may be running.
bool ProcessMayBeRunning(long pid);

}  // namespace kitvane::platform
