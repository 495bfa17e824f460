/*
 * Runs the built command line as a child process for end-to-end tests, and snapshots folders so
 * that two runs' outputs can be compared. RunCliProcess forks. The child sends its stdout and
 * stderr into two pipes and execs the binary, under an optional file-size limit. The parent polls
 * both pipes and gathers their bytes until both reach end of file, sending one signal once a line
 * count, a time or a file's existence is reached, then reaps the child for its status. TreeBelow
 * maps each entry below a folder to text of its kind and content, and TreeDifferences compares two
 * such maps by path.
 */
#include "tests/e2e/cli_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kitvane::testing {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The child: its output into the pipes, the limit set, then the command line itself.
[[noreturn]] void StartChild(const std::vector<std::string>& arguments, const CliControl& control, int out,
                             int err) {
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    if (control.fileSizeLimit) {
        // The soft and hard limits are both set, so the child cannot raise its own limit again.
        const rlimit limit{*control.fileSizeLimit, *control.fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as a full disk would
    }
    // The pointers point into the caller's strings, which live on because the child never returns
    // from here.
    std::vector<char*> argv{const_cast<char*>(KITVANE_CLI)};
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(KITVANE_CLI, argv.data());
    ::_exit(127);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

CliResult RunCliProcess(const std::vector<std::string>& arguments, const CliControl& control) {
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return {};
    // Taken before the fork, so a time limit counts from the child's launch.
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0)
        StartChild(arguments, control, out[1], err[1]);
    ::close(out[1]);
    ::close(err[1]);

    CliResult result;
    bool sentKill = false;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    // Counts the pipes not yet at end of file; that end comes only once every write end is closed,
    // which is why the parent closes its copies right after the fork.
    int open = 2;
    while (open > 0) {
        timespec wait{1, 0};
        if (control.killAfterTime && !sentKill) {
            // With a 5 s limit and 3.2 s gone, the wait is 1.8 s, as {1, 800000000}; past the
            // limit it is zero, so ppoll returns at once.
            const auto left =
                std::max(Clock::duration::zero(), start + *control.killAfterTime - Clock::now());
            const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            wait = {static_cast<time_t>(nanoseconds / 1000000000),
                    static_cast<long>(nanoseconds % 1000000000)};
        }
        // Overrides the time-based wait, since the file has to be looked for often.
        if (control.killOnceExists && !sentKill)
            wait = {0, 2000000};  // looks for the file every 2 ms
        ::ppoll(fds, 2, &wait, nullptr);
        for (auto& fd : fds) {
            if (fd.fd < 0 || fd.revents == 0)
                continue;
            char block[4096];
            const ssize_t got = ::read(fd.fd, block, sizeof block);
            // A read of 0 at end of file, or a failed read, retires that pipe for good.
            if (got <= 0) {
                ::close(fd.fd);
                fd.fd = -1;
                --open;
                continue;
            }
            (fd.fd == out[0] ? result.out : result.err).append(block, static_cast<std::size_t>(got));
        }
        // Counts every newline of stdout so far on each pass; a limit of 3 is met once the third
        // '\n' has arrived.
        const bool linesReached = control.killAfterLines && std::count(result.out.begin(), result.out.end(),
                                                                       '\n') >= *control.killAfterLines;
        const bool timeReached = control.killAfterTime && Clock::now() - start >= *control.killAfterTime;
        const bool fileExists = control.killOnceExists && fs::exists(*control.killOnceExists);
        // Only one signal is ever sent; after it the waits go back to 1 s until both pipes close.
        if (!sentKill && (linesReached || timeReached || fileExists)) {
            ::kill(child, control.killSignal);
            sentKill = true;
        }
    }
    int raw = 0;
    ::waitpid(child, &raw, 0);
    // A child ended by any signal counts as killed, with status -1.
    result.killed = WIFSIGNALED(raw);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

FileTree TreeBelow(const std::string& nativeFolder) {
    FileTree tree;
    std::error_code error;
    // In the error_code form, a folder that can't be read gives an empty tree rather than a throw.
    for (auto it = fs::recursive_directory_iterator(nativeFolder, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Relative keys with forward slashes let trees under different roots compare equal.
        const std::string relative = fs::relative(it->path(), nativeFolder).generic_string();
        // Not following links, so a link is recorded as its target text rather than as what it
        // points to.
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status)) {
            tree[relative] = "link " + fs::read_symlink(it->path()).string();
        } else if (fs::is_directory(status)) {
            tree[relative] = "folder";
        } else if (it->path().filename() == ".kitvane-index") {
            tree[relative] = "rerun index";  // it records times, which differ from run to run
        } else if (fs::is_regular_file(status)) {
            // The content is part of the value, so two trees differ wherever any file's bytes do.
            tree[relative] = "file " + ReadAll(it->path().string());
        } else {
            tree[relative] = "other";
        }
    }
    return tree;
}

std::vector<std::string> TreeDifferences(const FileTree& expected, const FileTree& actual) {
    std::vector<std::string> differences;
    // Reports missing and changed paths first, then every path only the actual tree has.
    for (const auto& [path, content] : expected) {
        const auto found = actual.find(path);
        if (found == actual.end()) {
            differences.push_back("missing: " + path);
        } else if (found->second != content) {
            differences.push_back("differs: " + path);
        }
    }
    for (const auto& [path, content] : actual) {
        if (!expected.contains(path))
            differences.push_back("extra: " + path);
    }
    return differences;
}

}  // namespace kitvane::testing
