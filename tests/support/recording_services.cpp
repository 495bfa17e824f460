/*
 * Implements each WindowServices call by appending a target and text to calls and, where the call
 * changes what the window shows, updating the model fields: rows, top row, status, captions,
 * progress, enabled state and library choices. A test can therefore check both the order of calls
 * and the surfaces they leave. The capture, push and pump hooks run after their call is recorded,
 * so anything a hook does appears after it in calls. The selected rows and the stop request are
 * fields the test sets; ClearStopRequest resets stopRequested to false.
 */
#include "tests/support/recording_services.h"

namespace kitvane::testing {

void RecordingServices::Record(const std::string& target, const std::string& text) {
    calls.push_back({target, text});
}

void RecordingServices::CaptureControls() {
    Record("capture");
    // The hook runs after the record, so its effects follow "capture" in calls.
    if (onCapture)
        onCapture();
}

void RecordingServices::PushMembers() {
    Record("push");
    if (onPush)
        onPush();
}

void RecordingServices::SetOutputInfo(const std::string& text) {
    Record("outputInfo", text);
    outputInfo = text;
}

void RecordingServices::SetViewCaptions(const std::string& kits, const std::string& instruments) {
    // Both captions go into one call joined by "|": kits "A" and instruments "B" record "A|B".
    Record("captions", kits + "|" + instruments);
    kitsCaption = kits;
    instrumentsCaption = instruments;
}

void RecordingServices::SetStatus(const std::string& text) {
    Record("status", text);
    status = text;
}

void RecordingServices::AppendLog(const std::string& text) {
    Record("log", text);
    mainRows.push_back(text);
    // AppendLog scrolls to the newest row: after three appends to an empty list mainTopRow is 2.
    // AddMainRow leaves the top row where it is.
    mainTopRow = static_cast<int>(mainRows.size()) - 1;
}

void RecordingServices::AddMainRow(const std::string& text) {
    Record("main", text);
    mainRows.push_back(text);
}

void RecordingServices::ClearMainList() {
    Record("clearMain");
    mainRows.clear();
    // Clearing also scrolls back to the top, so a later AddMainRow shows from row 0.
    mainTopRow = 0;
}

void RecordingServices::ClearWavesList() {
    Record("clearWaves");
    wavesRows.clear();
}

void RecordingServices::AddWavesRow(const std::string& text) {
    Record("waves", text);
    wavesRows.push_back(text);
}

std::string RecordingServices::MainRowText(int row) const {
    // A row out of range, including -1 for no selection, yields empty text.
    return row >= 0 && row < static_cast<int>(mainRows.size()) ? mainRows[static_cast<std::size_t>(row)] : "";
}

void RecordingServices::SetProgressRange(int count) {
    Record("progressRange", std::to_string(count));
    progressRange = count;
}

void RecordingServices::SetProgressPosition(int position) {
    Record("progressPosition", std::to_string(position));
    progressPosition = position;
}

void RecordingServices::EnableControls(bool enabled) {
    Record("enable", enabled ? "on" : "off");
    controlsEnabled = enabled;
}

void RecordingServices::PumpMessages() {
    Record("pump");
    ++pumpCount;
    if (onPump)
        onPump(pumpCount);
}

void RecordingServices::ClearStopRequest() {
    Record("clearStop");
    stopRequested = false;
}

void RecordingServices::ShowMessage(const std::string& text) {
    Record("message", text);
}

void RecordingServices::ShowFileError(const std::string& description) {
    Record("fileError", description);
}

void RecordingServices::SetWaitCursor(bool shown) {
    Record("waitCursor", shown ? "on" : "off");
}

void RecordingServices::SetLibraryChoices(const std::vector<std::string>& names, int selected,
                                          const std::string& count) {
    // Only the count goes into calls; the names and the selection are kept in fields alone.
    Record("libraries", count);
    libraryChoices = names;
    selectedLibrary = selected;
    libraryCount = count;
}

std::vector<std::string> RecordingServices::TextsOf(const std::string& target) const {
    std::vector<std::string> texts;
    for (const auto& call : calls) {
        if (call.target == target)
            texts.push_back(call.text);
    }
    return texts;
}

}  // namespace kitvane::testing
