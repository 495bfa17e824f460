#pragma once
// The behaviours both windows must show, written once: the Qt window's tests (under QTest) and the native
// window's (under Wine) each run them through an adapter of their own driver, so the two cannot drift.
#include <string>
#include <vector>

namespace kitvane::testing {

// A user at a window, as the behaviours need one. Paths are path text; texts come back as UTF-8 as the
// window shows them.
class WindowUser {
public:
    virtual ~WindowUser() = default;
    virtual void Drop(const std::string& folder) = 0;
    virtual void TypeAndEnter(int editId, const std::string& text) = 0;
    virtual void Click(int id) = 0;
    // Process All, returning once the run has ended.
    virtual void RunToTheEnd() = 0;
    virtual std::vector<std::string> Rows(int listId) = 0;
    virtual std::string TextOf(int id) = 0;
    virtual bool Shown(int id) = 0;
    // The message boxes shown so far, their line breaks as "\n".
    virtual std::vector<std::string> Messages() = 0;
};

// Run on a window with an output folder set; library is a copy of the demo library, missing a path that
// does not exist. A load that fails says why, as the command line does, and clears the library; a run
// shows its log and then its summary; the views bring back the library and the log; the next load takes
// the summary away.
void ExpectAFailedLoadToClearTheLibrary(WindowUser& user, const std::string& library, const std::string& missing);
void ExpectARunsLogAndSummaryToLastUntilTheNextLoad(WindowUser& user, const std::string& library);

}  // namespace kitvane::testing
