#pragma once
// Everything a main window shows, and how each of its events changes that: the one place that decides
// what is true on screen. The Qt window and the native window draw this model and forward their events
// to it; tests drive it without a window. A window lends the model its boxes and its event loop
// (WindowHost); everything else it reads from here.
#include <optional>
#include <string>
#include <vector>

#include "batch/process_all.h"
#include "events/library_loading.h"
#include "events/settings_profile.h"
#include "session/session.h"

namespace kitvane {

// What the model asks of the window it lives in.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // A box with one OK button, and the platform's box for a file error.
    virtual void ShowMessage(const std::string& text) = 0;
    virtual void ShowFileError(const std::string& description) = 0;
    virtual void SetWaitCursor(bool shown) = 0;
    // During a run: draws the model as it stands, then handles the window's pending events without
    // waiting (a click on Stop among them).
    virtual void PumpMessages() = 0;
};

// What the main list shows: the library's kits, its instruments, or the last run's log.
enum class MainView { Kits = 0, Instruments = 1, LastRun = 2 };

// A list as it is shown. generation changes whenever the rows are replaced rather than added to, so a
// window can add only the new rows while a run writes its log.
struct ShownList {
    std::vector<std::string> rows;
    int selected = -1;
    unsigned generation = 0;
};

class WindowModel {
public:
    // The session and profile must outlive the model; the options are read from the profile.
    WindowModel(Session& session, SettingsProfile& profile, WindowHost& host);
    ~WindowModel();
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;

    // What the window shows.
    const Session& CurrentSession() const { return session_; }
    const std::string& LibraryField() const { return libraryField_; }
    const std::string& LibraryName() const { return session_.library.LibraryName; }
    const std::string& OutputFolder() const { return session_.library.OutputFolder; }
    const std::string& KitsCaption() const { return kitsCaption_; }
    const std::string& InstrumentsCaption() const { return instrumentsCaption_; }
    MainView View() const { return view_; }
    bool LastRunShown() const { return !lastRunLog_.empty() || running_; }  // the "Last run" choice
    const ShownList& MainList() const { return main_; }
    const ShownList& WavesList() const { return waves_; }
    const std::string& Status() const { return status_; }
    // The destination line: where a run would write (for a collection, the selected library's root).
    std::string OutputInfo() const;
    int ProgressPosition() const { return progress_; }  // 0 .. kRunBarRange
    bool Running() const { return running_; }
    bool StopRequested() const { return stopRequested_; }
    // After a finished or stopped run, until the next load or run: what it made, and where.
    bool SummaryShown() const { return summaryShown_; }
    std::string SummaryText() const;
    const std::string& OutputRoot() const { return session_.LastRun.OutputRoot; }
    // A collection's libraries in the drop-down, the one selected and their count; empty for one library.
    const std::vector<std::string>& LibraryChoices() const { return libraryChoices_; }
    int SelectedLibrary() const { return selectedLibrary_; }
    std::string LibraryCountText() const;

    // Events. Typing changes a field's text only; Enter and leaving the library field load what it
    // holds unless that is what was loaded last (so Enter keeps a collection).
    void TypeLibraryField(const std::string& text);
    void TypeLibraryName(const std::string& text);
    void TypeOutputFolder(const std::string& text);
    void EnterLibraryField();
    void LeaveLibraryField();
    void EnterOutputFolder();
    // A drop-down's choice (KitVolume, KeygroupVolume, NoteRelease), by index.
    void ChooseOption(int ConversionOptions::*member, int index);
    // A check box clicked to value: kept for the next start, or for the library subfolder the
    // destination line follows. OptionValue is what the box shows (2 for a stored third state).
    void ClickOption(OptionCheckBox which, int value);
    int OptionValue(OptionCheckBox which) const;
    void Drop(const std::vector<std::string>& folders);
    void BrowseLibrary(const std::vector<std::string>& folders);  // empty: the picker was cancelled
    void BrowseOutput(const std::optional<std::string>& folder);
    void ChooseLibrary(int index);
    void ChooseView(MainView view);
    void SelectMainRow(int row);
    void SelectWavesRow(int row);
    // Process All: a typed folder not yet loaded is loaded first; a run is refused when that fails.
    RunOutcome ProcessAll();
    // Stop, or a close request: the run ends after the program in progress.
    void Stop() { stopRequested_ = true; }

    // The sample the selected waves row stands for, to be played.
    std::optional<std::string> SelectedSample();
    // A sample that was to play did not: the status line says why (events/sample_playing.h).
    void SampleNotPlayed(const std::string& statusText) { status_ = statusText; }
    // A folder or page the window asked the system to open (the output, the guide) was not opened: the
    // status line names it, to be opened by hand.
    void NotOpened(const std::string& address);

private:
    friend class WindowRunReport;  // a run writes its log, status and bar here

    // Replaces a list's rows, none selected.
    static void Replace(ShownList& list, std::vector<std::string> rows);
    void Load(const std::vector<std::string>& folders);
    void Show(const LoadShown& shown);
    // The inputs off as a run begins (the main list shows its log from then on), and on as it ends.
    void BeginRun();
    void EndRun();

    Session& session_;
    SettingsProfile& profile_;
    WindowHost& host_;

    std::string libraryField_;
    std::string loadedField_;  // the field's text when it was loaded last
    std::string kitsCaption_ = "Kits";
    std::string instrumentsCaption_ = "Instruments";
    // Kits or Instruments is always the list session_.library.ShowInstruments names: a load and a
    // library chosen show Kits, as the loader sets it, and ChooseView sets both.
    MainView view_ = MainView::Kits;
    ShownList main_;
    ShownList waves_;
    std::vector<std::string> lastRunLog_;
    std::string status_;
    int progress_ = 0;
    bool running_ = false;
    bool stopRequested_ = false;
    bool summaryShown_ = false;
    std::vector<std::string> libraryChoices_;
    int selectedLibrary_ = -1;
    std::vector<std::string> collectionRoots_;  // each library's root name in a collection run
};

}  // namespace kitvane
