#pragma once
// The behaviours both windows must show, written once: the Qt window's tests (under QTest) and the native
// window's (under Wine) each run them through an adapter of their own driver, so the two cannot drift.
#include <string>
#include <vector>

namespace kitvane::testing {

class TempFolder;

// A user at a window, as the behaviours need one. Paths are path text; texts come back as UTF-8 as the
// window shows them.
class WindowUser {
public:
    virtual ~WindowUser() = default;
    virtual void Drop(const std::string& folder) = 0;
    virtual void TypeAndEnter(int editId, const std::string& text) = 0;
    virtual void Click(int id) = 0;
    virtual void ClickRow(int listId, int row) = 0;
    // A drop-down's item chosen as a user chooses it.
    virtual void Choose(int dropDownId, int index) = 0;
    // Process All, returning once the run has ended.
    virtual void RunToTheEnd() = 0;
    // Process All with Stop clicked as soon as the run first takes the window's events; returns once
    // the run has ended.
    virtual void RunAndStopAtOnce() = 0;
    virtual std::vector<std::string> Rows(int listId) = 0;
    // Whether a list's last row shows whole, not scrolled out of view nor under a scroll bar.
    virtual bool LastRowInView(int listId) = 0;
    virtual std::vector<std::string> Items(int dropDownId) = 0;
    virtual int Selection(int dropDownId) = 0;
    virtual std::string TextOf(int id) = 0;
    virtual bool Shown(int id) = 0;
    virtual bool Enabled(int id) = 0;
    // The message boxes shown so far, their line breaks as "\n".
    virtual std::vector<std::string> Messages() = 0;
    // The folders opened in the system's file browser so far.
    virtual std::vector<std::string> OpenedFolders() = 0;
};

// The programs the demo library converts into, by their paths below the output root.
extern const std::vector<std::string> kDemoPrograms;
// The programs below a folder (path text of any length), by their paths below it with "/", sorted.
std::vector<std::string> ProgramsBelow(const std::string& folder);

// Writes a collection below temp: the demo library as "Collection\Démo Library" and, a level deeper,
// "Collection\Plus\Small Library" of one kit and one loop. Returns the collection's folder.
std::string WriteCollection(TempFolder& temp);

// Each behaviour runs on a window with output set as its output folder; library is a copy of the demo
// library, whose run writes into outputRoot.

// A load that fails after a good one says why, as the command line does, and clears the library.
void ExpectAFailedLoadToClearTheLibrary(WindowUser& user, const std::string& library, const std::string& missing);
// A run shows its log and then its summary, the waves list empty beside the log; a click on the log only
// selects; the views bring back the library and the log; the next load takes the summary away.
void ExpectARunsLogAndSummaryToLastUntilTheNextLoad(WindowUser& user, const std::string& library);
// Stop ends the run after the program in progress: "Stopped", what was made and where, the inputs back
// on; the next run finishes.
void ExpectStopToSayWhatWasMade(WindowUser& user, const std::string& library, const std::string& outputRoot);
// A collection: its libraries in the drop-down, the field naming its folder, the destination each
// library's root; Enter on the field keeps it; Process All converts every library, the end of its long
// log in view; afterwards the library chosen is shown again.
void ExpectACollectionToBeChosenFromKeptAndConvertedWhole(WindowUser& user, const std::string& collection,
                                                          const std::string& output);

}  // namespace kitvane::testing
