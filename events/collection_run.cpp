#include "events/collection_run.h"

#include <algorithm>
#include <vector>

#include "batch/collection.h"
#include "library/library_loader.h"

namespace kitvane {
namespace {

// The window's services as a collection run shows them: the bar spans the whole collection, the status
// line names the library in work, messages become log lines, and the controls stay off between
// libraries. Everything else goes to the window as it is.
class CollectionRunServices final : public WindowServices {
public:
    CollectionRunServices(WindowServices& window, const Session& session)
        : window_(window), session_(session) {
        window_.SetProgressRange(kCollectionBarRange);
        window_.SetProgressPosition(0);
    }

    void SetProgressRange(int count) override {
        range_ = count;
        ShowBar();
    }
    void SetProgressPosition(int position) override {
        position_ = position;
        ShowBar();
    }
    void SetCollectionProgress(const CollectionProgress& progress) override {
        progress_ = progress;
        position_ = 0;
        ShowBar();
        window_.SetCollectionProgress(progress);
    }
    void SetStatus(const std::string& text) override {
        window_.SetStatus(session_.library.LibraryName + " (" + std::to_string(progress_.library + 1) +
                          " of " + std::to_string(progress_.libraries) + "): " + text);
    }
    void ShowMessage(const std::string& text) override {
        std::size_t start = 0;
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find("\r\n", start), text.size());
            if (end > start)
                window_.AppendLog(text.substr(start, end - start));
            start = end + 2;
        }
    }
    void EnableControls(bool) override {}

    void CaptureControls() override { window_.CaptureControls(); }
    void PushMembers() override { window_.PushMembers(); }
    void SetOutputInfo(const std::string& text) override { window_.SetOutputInfo(text); }
    void SetViewCaptions(const std::string& kits, const std::string& instruments) override {
        window_.SetViewCaptions(kits, instruments);
    }
    void AppendLog(const std::string& text) override { window_.AppendLog(text); }
    void AddMainRow(const std::string& text) override { window_.AddMainRow(text); }
    // The list holds the log of the whole collection: a library's run would clear it at its start and
    // take the account of the libraries before it (what they passed over) out of view.
    void ClearMainList() override {}
    void ClearWavesList() override { window_.ClearWavesList(); }
    void AddWavesRow(const std::string& text) override { window_.AddWavesRow(text); }
    int SelectedMainRow() const override { return window_.SelectedMainRow(); }
    std::string MainRowText(int row) const override { return window_.MainRowText(row); }
    int SelectedWavesRow() const override { return window_.SelectedWavesRow(); }
    void PumpMessages() override { window_.PumpMessages(); }
    bool StopRequested() const override { return window_.StopRequested(); }
    void ClearStopRequest() override { window_.ClearStopRequest(); }
    void ShowFileError(const std::string& description) override { window_.ShowFileError(description); }
    void SetWaitCursor(bool shown) override { window_.SetWaitCursor(shown); }
    void SetLibraryChoices(const std::vector<std::string>& names, int selected,
                           const std::string& count) override {
        window_.SetLibraryChoices(names, selected, count);
    }
    void Trace(const std::string& line) override { window_.Trace(line); }

private:
    // Each stage of a library starts a bar of its own from zero; the collection's bar keeps its place
    // until the stage passes it, so it never runs backwards.
    void ShowBar() {
        shown_ = std::max(shown_, CollectionBarPosition(progress_, position_, range_));
        window_.SetProgressPosition(shown_);
    }

    WindowServices& window_;
    const Session& session_;
    CollectionProgress progress_;
    int position_ = 0;
    int range_ = 0;
    int shown_ = 0;
};

RunOutcome CollectionOutcome(const std::vector<RunOutcome>& outcomes, bool stopped) {
    const auto any = [&](RunOutcome outcome) {
        return std::find(outcomes.begin(), outcomes.end(), outcome) != outcomes.end();
    };
    if (stopped || any(RunOutcome::Stopped))
        return RunOutcome::Stopped;
    if (any(RunOutcome::EndedByMissingTemplate))
        return RunOutcome::EndedByMissingTemplate;
    return any(RunOutcome::Finished) ? RunOutcome::Finished : RunOutcome::Refused;
}

}  // namespace

int CollectionBarPosition(const CollectionProgress& progress, int position, int range) {
    const double stageShare = range > 0 ? std::clamp(static_cast<double>(position) / range, 0.0, 1.0) : 0.0;
    double done = 0;
    if (progress.bytesTotal > 0) {
        done = (static_cast<double>(progress.bytesDone) +
                static_cast<double>(progress.libraryBytes) * stageShare) /
               static_cast<double>(progress.bytesTotal);
    } else if (progress.libraries > 0) {
        done = (progress.library + stageShare) / progress.libraries;
    }
    return static_cast<int>(std::min(done, 1.0) * kCollectionBarRange);
}

RunOutcome ProcessLoadedCollection(Session& session, WindowServices& ui) {
    ui.CaptureControls();
    if (session.library.OutputFolder.empty()) {
        ui.ShowMessage(kNoOutputFolderMessage);
        return RunOutcome::Refused;
    }
    const LibraryModel selected = session.library;
    ui.EnableControls(false);
    std::vector<RunOutcome> outcomes;
    ui.ClearMainList();
    {
        CollectionRunServices run(ui, session);
        outcomes = ProcessCollection(session, run, session.Collection);
    }
    session.library = selected;
    session.ListShowsLog = true;
    ui.PushMembers();
    UpdateOutputInfo(session.library, ui);
    ui.EnableControls(true);
    ui.SetProgressPosition(0);
    const RunOutcome outcome = CollectionOutcome(outcomes, ui.StopRequested());
    if (outcome == RunOutcome::Finished)
        ui.SetStatus(kAllDoneStatus);
    return outcome;
}

}  // namespace kitvane
