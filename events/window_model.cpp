#include "events/window_model.h"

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

}  // namespace

// The surfaces the load, selection and run events write to, kept in the model. The window never sees
// them: it draws the model.
class WindowModel::Surfaces final : public WindowServices {
public:
    explicit Surfaces(WindowModel& model) : m_(model) {}

    void CaptureControls() override {
        if (m_.view_ != MainView::LastRun)
            m_.session_.library.ShowInstruments = static_cast<int>(m_.view_);
    }
    void PushMembers() override {}
    void SetOutputInfo(const std::string&) override {}
    void SetViewCaptions(const std::string& kits, const std::string& instruments) override {
        m_.kitsCaption_ = kits;
        m_.instrumentsCaption_ = instruments;
    }
    void SetStatus(const std::string& text) override { m_.status_ = text; }
    void AppendLog(const std::string& text) override { m_.main_.rows.push_back(text); }
    void AddMainRow(const std::string& text) override { m_.main_.rows.push_back(text); }
    void ClearMainList() override { Clear(m_.main_); }
    void ClearWavesList() override { Clear(m_.waves_); }
    void AddWavesRow(const std::string& text) override { m_.waves_.rows.push_back(text); }
    int SelectedMainRow() const override { return m_.main_.selected; }
    std::string MainRowText(int row) const override {
        const auto& rows = m_.main_.rows;
        return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : "";
    }
    int SelectedWavesRow() const override { return m_.waves_.selected; }
    void SetProgressRange(int count) override { range_ = count; }
    void SetProgressPosition(int position) override {
        m_.progress_ = range_ > 0 ? static_cast<int>(static_cast<long long>(position) * kRunBarRange / range_) : 0;
    }
    // A run switches the inputs off as it begins: the main list shows its log from then on.
    void EnableControls(bool enabled) override {
        if (!enabled && !m_.running_) {
            m_.view_ = MainView::LastRun;
            m_.lastRunLog_.clear();
            m_.summaryShown_ = false;
        }
        m_.running_ = !enabled;
        if (enabled)
            m_.lastRunLog_ = m_.main_.rows;
    }
    void PumpMessages() override { m_.host_.PumpMessages(); }
    bool StopRequested() const override { return m_.stopRequested_; }
    void ClearStopRequest() override { m_.stopRequested_ = false; }
    void ShowMessage(const std::string& text) override { m_.host_.ShowMessage(text); }
    void ShowFileError(const std::string& description) override { m_.host_.ShowFileError(description); }
    void SetWaitCursor(bool shown) override { m_.host_.SetWaitCursor(shown); }
    void SetLibraryChoices(const std::vector<std::string>& names, int selected, const std::string&) override {
        m_.libraryChoices_ = names;
        m_.selectedLibrary_ = selected;
    }

private:
    static void Clear(ShownList& list) {
        list.rows.clear();
        list.selected = -1;
        ++list.generation;
    }

    WindowModel& m_;
    int range_ = kRunBarRange;
};

WindowModel::WindowModel(Session& session, SettingsProfile& profile, WindowHost& host)
    : session_(session), profile_(profile), host_(host), surfaces_(std::make_unique<Surfaces>(*this)) {
    LoadPersistedOptions(session_, profile_);
    session_.library.GroupSubfolder = "\\Groups\\";
}

WindowModel::~WindowModel() = default;

std::string WindowModel::OutputInfo() const {
    if (collectionRoots_.empty())
        return OutputInfoText(session_.library);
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
    loadedField_ = libraryField_;
    summaryShown_ = false;
    view_ = MainView::Kits;
    LoadFolders(session_, *surfaces_, folders);
    // The field names what was loaded: the library, or the folder of a collection (the one that holds
    // the libraries dropped together).
    if (session_.Collection.empty()) {
        libraryField_ = session_.library.LibraryPath;
        collectionRoots_.clear();
    } else {
        libraryField_ = folders.size() == 1 ? libraryField_ : FolderOfPath(libraryField_);
        collectionRoots_ = CollectionRootNames(session_.Collection);
    }
    loadedField_ = libraryField_;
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
    OnOutputFolderBrowsed(session_, profile_, *surfaces_, session_.library.OutputFolder);
}

void WindowModel::ChooseOption(int ConversionOptions::*member, int index) {
    session_.options.*member = index;
}

int WindowModel::OptionValue(OptionCheckBox which) const {
    return OptionOf(session_, which);
}

void WindowModel::ClickOption(OptionCheckBox which, int value) {
    OptionOf(session_, which) = value;
    OnOptionCheckBoxClicked(session_, profile_, *surfaces_, which);
}

void WindowModel::Drop(const std::vector<std::string>& folders) {
    // A run walks the library's lists; loading another library now would pull them from under it.
    if (running_) {
        status_ = kDropDuringRun;
        return;
    }
    Load(folders);
}

void WindowModel::BrowseLibrary(const std::vector<std::string>& folders) {
    if (!folders.empty())
        Load(folders);
}

void WindowModel::BrowseOutput(const std::optional<std::string>& folder) {
    OnOutputFolderBrowsed(session_, profile_, *surfaces_, folder);
}

void WindowModel::ChooseLibrary(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= session_.Collection.size())
        return;
    selectedLibrary_ = index;
    view_ = MainView::Kits;
    OnLibraryChosen(session_, *surfaces_, index);
}

void WindowModel::ChooseView(MainView view) {
    view_ = view;
    if (view == MainView::LastRun) {
        main_.rows = lastRunLog_;
        main_.selected = -1;
        ++main_.generation;
        waves_ = {{}, -1, waves_.generation + 1};
        return;
    }
    session_.library.ShowInstruments = static_cast<int>(view);
    FillLibraryList(session_, *surfaces_);
}

void WindowModel::SelectMainRow(int row) {
    main_.selected = row;
    // A row of the log is only selected, to be copied; it never replaces the log.
    if (view_ != MainView::LastRun && !running_)
        OnGroupSelected(session_, *surfaces_);
}

void WindowModel::SelectWavesRow(int row) {
    waves_.selected = row;
    if (view_ != MainView::LastRun && !running_)
        OnWaveSelected(session_, *surfaces_);
}

RunOutcome WindowModel::ProcessAll() {
    const std::string typed = WithoutTrailingBackslash(libraryField_);
    const bool typedIsLoaded = typed == loadedField_ && (session_.Loaded.Found || !session_.Collection.empty());
    // An empty field is refused by the run itself, with its own message.
    if (!typed.empty() && !typedIsLoaded) {
        Load({typed});
        if (!session_.Loaded.Found && session_.Collection.empty())
            return RunOutcome::Refused;
    }
    stopRequested_ = false;
    RunOutcome outcome = RunOutcome::Refused;
    if (!session_.Collection.empty()) {
        outcome = ProcessLoadedCollection(session_, *surfaces_);
    } else {
        WindowRunReport report(*surfaces_);
        outcome = kitvane::ProcessAll(session_, report);
        if (outcome == RunOutcome::EndedByMissingTemplate)
            surfaces_->EnableControls(true);
    }
    if (outcome == RunOutcome::Finished || outcome == RunOutcome::Stopped)
        summaryShown_ = true;
    return outcome;
}

std::optional<std::string> WindowModel::SelectedSample() {
    if (view_ == MainView::LastRun)
        return std::nullopt;
    return SelectedSamplePath(session_, *surfaces_);
}

}  // namespace kitvane
