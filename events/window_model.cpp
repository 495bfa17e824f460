/*
 * Holds every value the main window shows and turns each forwarded event into changes to them.
 * Load and ChooseLibrary pass a LoadShown through Show. The selection handlers refill the waves
 * list and the status line. ProcessAll lends the model to a WindowRunReport, whose Changed calls
 * BeginRun, fills the lists row by row and ends with EndRun. The window redraws from the
 * accessors, and the list generation counters tell it when rows were replaced rather than
 * appended.
 */
#include "events/window_model.h"

#include <utility>

#include "batch/collection.h"
#include "events/collection_run.h"
#include "events/dialog_template.h"
#include "events/library_loading.h"
#include "events/selection_views.h"
#include "events/window_run_report.h"
#include "library/library_loader.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

// The member a check box shows.
template <typename SessionType>
auto& OptionOf(SessionType& session, OptionCheckBox which) {
    auto& options = session.options;
    // Every branch must name an int of the same type, since auto& is deduced from the returns.
    // AddLibrarySubfolder falls through to the library's member rather than an option.
    switch (which) {
        case OptionCheckBox::CopyLoops:
            return options.CopyLoops;
        case OptionCheckBox::CreateKeygroups:
            return options.CreateKeygroups;
        case OptionCheckBox::KitFolder:
            return options.KitFolder;
        case OptionCheckBox::BuildKit:
            return options.BuildKit;
        case OptionCheckBox::AddBPM:
            return options.AddBPM;
        case OptionCheckBox::OneShots:
            return options.OneShots;
        case OptionCheckBox::Expansion:
            return options.Expansion;
        case OptionCheckBox::AddLibrarySubfolder:
            break;
    }
    return session.library.AddLibrarySubfolder;
}

// Shows the window's wait cursor for as long as it lives.
class WaitCursor {
public:
    // Turning the cursor off in the destructor restores it however the guarded scope is left,
    // including by an exception.
    explicit WaitCursor(WindowHost& host) : host_(host) { host_.SetWaitCursor(true); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { host_.SetWaitCursor(false); }

private:
    WindowHost& host_;
};

}  // namespace

WindowModel::WindowModel(Session& session, SettingsProfile& profile, WindowHost& host)
    : session_(session), profile_(profile), host_(host) {
    LoadPersistedOptions(session_, profile_);
    // Set after the profile is read, so the group subfolder never comes from the stored options.
    session_.library.GroupSubfolder = "\\Groups\\";
}

WindowModel::~WindowModel() = default;

void WindowModel::Replace(ShownList& list, std::vector<std::string> rows) {
    list.rows = std::move(rows);
    list.selected = -1;
    // Bumping the generation tells the window to redraw the whole list, not to append to it.
    ++list.generation;
}

void WindowModel::Show(const LoadShown& shown) {
    kitsCaption_ = shown.kitsCaption;
    instrumentsCaption_ = shown.instrumentsCaption;
    Replace(main_, shown.rows);
    Replace(waves_, {});
    progress_ = 0;
    // A single library drops the drop-down. For a collection, a LoadShown without choices, such as
    // one from choosing a library, keeps the choices and selection already shown.
    if (session_.Collection.empty()) {
        libraryChoices_.clear();
        selectedLibrary_ = -1;
    } else if (!shown.libraryChoices.empty()) {
        libraryChoices_ = shown.libraryChoices;
        selectedLibrary_ = 0;
    }
}

void WindowModel::BeginRun() {
    // A collection run can begin once per library. Only the first Began clears the log and
    // switches to the log view, so the log spans every library of the run.
    if (!running_) {
        view_ = MainView::LastRun;
        lastRunLog_.clear();
        summaryShown_ = false;
    }
    running_ = true;
}

void WindowModel::EndRun() {
    running_ = false;
    // Copies the log so that ChooseView(LastRun) can show it again after the main list has moved
    // on to kits or instruments.
    lastRunLog_ = main_.rows;
    // During the run the waves list showed the program being made; after it, the log stands alone.
    Replace(waves_, {});
}

std::string WindowModel::OutputInfo() const {
    if (collectionRoots_.empty())
        return OutputInfoText(session_.library);
    // A selection of -1 falls back to the first root. For example, OutputFolder "Out" with root
    // "Drums" gives "Out\Drums\".
    const std::size_t selected = static_cast<std::size_t>(std::max(selectedLibrary_, 0));
    return session_.library.OutputFolder + "\\" + collectionRoots_[selected] + "\\";
}

std::string WindowModel::SummaryText() const {
    return RunSummaryText(session_.LastRun);
}

std::string WindowModel::LibraryCountText() const {
    return libraryChoices_.empty() ? "" : std::to_string(libraryChoices_.size()) + " libraries";
}

void WindowModel::Load(const std::vector<std::string>& folders) {
    // Known as loaded before the load speaks, so a window whose field loses the focus to the load's
    // message does not load the same folder again.
    libraryField_ = folders.empty() ? "" : WithoutTrailingBackslash(folders.front());
    // Set before the load as well as after it, so a focus change caused by a message box during
    // the load sees the folder as already loaded.
    loadedField_ = libraryField_;
    summaryShown_ = false;
    view_ = MainView::Kits;
    LoadShown shown;
    {
        // The cursor is restored when this block closes, before any message box below is shown.
        WaitCursor wait(host_);
        shown = LoadFolders(session_, folders);
    }
    // A load that produced no caption leaves the lists as they were and only shows its messages.
    if (!shown.kitsCaption.empty())
        Show(shown);
    // The field names what was loaded: the library, or the folder of a collection (the one that holds
    // the libraries dropped together).
    if (session_.Collection.empty()) {
        libraryField_ = session_.library.LibraryPath;
        collectionRoots_.clear();
    } else {
        // One dropped folder is the collection's own folder and stays as typed. Several dropped
        // libraries show their parent, taken from the first.
        libraryField_ = folders.size() == 1 ? libraryField_ : FolderOfPath(libraryField_);
        collectionRoots_ = CollectionRootNames(session_.Collection);
    }
    loadedField_ = libraryField_;
    for (const std::string& message : shown.messages)
        host_.ShowMessage(message);
}

void WindowModel::TypeLibraryField(const std::string& text) {
    libraryField_ = text;
}

void WindowModel::TypeLibraryName(const std::string& text) {
    session_.library.LibraryName = text;
}

void WindowModel::TypeOutputFolder(const std::string& text) {
    session_.library.OutputFolder = text;
}

void WindowModel::EnterLibraryField() {
    const std::string typed = WithoutTrailingBackslash(libraryField_);
    // Enter on the folder of a collection keeps the collection.
    if (typed.empty() || (typed == loadedField_ && !session_.Collection.empty()))
        return;
    Load({typed});
}

void WindowModel::LeaveLibraryField() {
    const std::string typed = WithoutTrailingBackslash(libraryField_);
    if (!typed.empty() && typed != loadedField_)
        Load({typed});
}

void WindowModel::EnterOutputFolder() {
    OnOutputFolderBrowsed(session_, profile_, session_.library.OutputFolder);
}

void WindowModel::ChooseOption(int ConversionOptions::*member, int index) {
    // The member pointer picks the drop-down's option, and the index is stored as is, without a
    // range check.
    session_.options.*member = index;
}

int WindowModel::OptionValue(OptionCheckBox which) const {
    return OptionOf(session_, which);
}

void WindowModel::ClickOption(OptionCheckBox which, int value) {
    // The member takes its value before the profile write, since OnOptionCheckBoxClicked stores
    // the member, not the argument.
    OptionOf(session_, which) = value;
    OnOptionCheckBoxClicked(session_, profile_, which);
}

void WindowModel::Drop(const std::vector<std::string>& folders) {
    // A run walks the library's lists; loading another library now would pull them from under it.
    if (running_) {
        status_ = kDropDuringRun;
        return;
    }
    if (!folders.empty())
        Load(folders);
}

void WindowModel::BrowseLibrary(const std::vector<std::string>& folders) {
    if (!folders.empty())
        Load(folders);
}

void WindowModel::BrowseOutput(const std::optional<std::string>& folder) {
    OnOutputFolderBrowsed(session_, profile_, folder);
}

void WindowModel::ChooseLibrary(int index) {
    // Indexes outside the collection are ignored, including -1 from a drop-down with nothing
    // selected.
    if (index < 0 || static_cast<std::size_t>(index) >= session_.Collection.size())
        return;
    selectedLibrary_ = index;
    view_ = MainView::Kits;
    LoadShown shown;
    {
        WaitCursor wait(host_);
        shown = OnLibraryChosen(session_, index);
    }
    Show(shown);
    for (const std::string& message : shown.messages)
        host_.ShowMessage(message);
}

void WindowModel::ChooseView(MainView view) {
    view_ = view;
    // Restores the saved log without touching the session, and empties the waves list by hand with
    // a new generation, as Replace would.
    if (view == MainView::LastRun) {
        main_.rows = lastRunLog_;
        main_.selected = -1;
        ++main_.generation;
        waves_ = {{}, -1, waves_.generation + 1};
        return;
    }
    // Relies on Kits being 0 and Instruments 1, the values ShowInstruments uses.
    session_.library.ShowInstruments = static_cast<int>(view);
    Replace(main_, LibraryListRows(session_));
    Replace(waves_, {});
}

void WindowModel::SelectMainRow(int row) {
    main_.selected = row;
    // A row of the log is only selected, to be copied; it never replaces the log.
    if (view_ == MainView::LastRun || running_)
        return;
    // The group is looked up by row in the rows shown now, so those rows must be the library list,
    // not the log.
    const SelectionShown shown = OnGroupSelected(session_, main_.rows, row);
    Replace(waves_, shown.wavesRows);
    if (shown.status)
        status_ = *shown.status;
}

void WindowModel::SelectWavesRow(int row) {
    waves_.selected = row;
    if (view_ == MainView::LastRun || running_)
        return;
    if (const auto status = OnWaveSelected(session_, main_.rows, main_.selected, row))
        status_ = *status;
}

RunOutcome WindowModel::ProcessAll() {
    const std::string typed = WithoutTrailingBackslash(libraryField_);
    // A collection counts as loaded even though Loaded.Found may be false for it.
    const bool typedIsLoaded = typed == loadedField_ && (session_.Loaded.Found || !session_.Collection.empty());
    // An empty field is refused by the run itself, with its own message.
    if (!typed.empty() && !typedIsLoaded) {
        // Load shows its own messages, so a refused run adds none.
        Load({typed});
        if (!session_.Loaded.Found && session_.Collection.empty())
            return RunOutcome::Refused;
    }
    stopRequested_ = false;
    RunOutcome outcome = RunOutcome::Refused;
    WindowRunReport report(*this);
    if (!session_.Collection.empty()) {
        outcome = ProcessLoadedCollection(session_, report);
    } else {
        outcome = kitvane::ProcessAll(session_, report);
        // This outcome gets no EndRun from the report, so the model ends the run here and the
        // inputs come back.
        if (outcome == RunOutcome::EndedByMissingTemplate)
            EndRun();
        // The run listed the library again as it began: the views count what it found.
        kitsCaption_ = kitvane::KitsCaption(session_.library);
        instrumentsCaption_ = kitvane::InstrumentsCaption(session_.library);
    }
    // A refused run or one ended by a missing template leaves summaryShown_ as it was.
    if (outcome == RunOutcome::Finished || outcome == RunOutcome::Stopped)
        summaryShown_ = true;
    return outcome;
}

void WindowModel::NotOpened(const std::string& address) {
    status_ = NotOpenedText(address);
}

std::optional<std::string> WindowModel::SelectedSample() {
    // Rows of the log stand for no sample, so nothing plays while it is shown.
    if (view_ == MainView::LastRun)
        return std::nullopt;
    return SelectedSamplePath(session_, main_.rows, main_.selected, waves_.selected);
}

}  // namespace kitvane
