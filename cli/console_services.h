/*
 * Implements WindowServices for a command-line run, with no window behind it. Rows for the main
 * and waves lists collect in vectors, and the command reads them back through MainRows and
 * WavesRows. Progress, cursor, control-enabling and message-pumping calls do nothing. Selections
 * start at -1 and change only when the command calls SelectMainRow or SelectWavesRow.
 */
#pragma once
// The window services for list and show: the main list and the waves list are kept in memory for the
// command to print; message boxes go to standard error.
#include <iosfwd>
#include <string>
#include <vector>

#include "session/window_services.h"

namespace kitvane::cli {

class ConsoleServices : public WindowServices {
public:
    explicit ConsoleServices(std::ostream& err) : err_(err) {}

    void SelectMainRow(int row) { selectedMainRow_ = row; }
    void SelectWavesRow(int row) { selectedWavesRow_ = row; }

    const std::vector<std::string>& MainRows() const { return mainRows_; }
    const std::vector<std::string>& WavesRows() const { return wavesRows_; }
    const std::string& Status() const { return status_; }
    const std::string& KitsCaption() const { return kitsCaption_; }
    const std::string& InstrumentsCaption() const { return instrumentsCaption_; }

    void CaptureControls() override {}
    void PushMembers() override {}
    void SetOutputInfo(const std::string&) override {}
    void SetViewCaptions(const std::string& kits, const std::string& instruments) override;
    void SetStatus(const std::string& text) override { status_ = text; }
    // Log lines go into the main list, so MainRows shows them mixed with ordinary rows in the
    // order of the calls.
    void AppendLog(const std::string& text) override { AddMainRow(text); }
    void AddMainRow(const std::string& text) override { mainRows_.push_back(text); }
    void ClearMainList() override { mainRows_.clear(); }
    void ClearWavesList() override { wavesRows_.clear(); }
    void AddWavesRow(const std::string& text) override { wavesRows_.push_back(text); }
    int SelectedMainRow() const override { return selectedMainRow_; }
    std::string MainRowText(int row) const override;
    int SelectedWavesRow() const override { return selectedWavesRow_; }
    void SetProgressRange(int) override {}
    void SetProgressPosition(int) override {}
    void EnableControls(bool) override {}
    void PumpMessages() override {}
    // Always false, because nothing in this class can request a stop; ClearStopRequest therefore
    // has nothing to clear.
    bool StopRequested() const override { return false; }
    void ClearStopRequest() override {}
    void ShowMessage(const std::string& text) override;
    void ShowFileError(const std::string& description) override;
    void SetWaitCursor(bool) override {}

private:
    // Held by reference, so the stream given to the constructor must outlive this object.
    std::ostream& err_;
    std::vector<std::string> mainRows_;
    std::vector<std::string> wavesRows_;
    std::string status_;
    // These captions are what the getters return until SetViewCaptions is called.
    std::string kitsCaption_ = "Kits";
    std::string instrumentsCaption_ = "Instruments";
    // -1 stands for no selection until the command selects a row.
    int selectedMainRow_ = -1;
    int selectedWavesRow_ = -1;
};

}  // namespace kitvane::cli
