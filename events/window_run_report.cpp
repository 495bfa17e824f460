#include "events/window_run_report.h"

namespace kitvane {

int RunBarPosition(std::uint64_t done, std::uint64_t toDo) {
    if (toDo == 0)
        return 0;
    return static_cast<int>(static_cast<double>(std::min(done, toDo)) / static_cast<double>(toDo) * kRunBarRange);
}

void WindowRunReport::ShowMessage(const std::string& text) {
    if (InCollection())
        AddMessageLines(text);
    else
        ui_.ShowMessage(text);
}

void WindowRunReport::Changed(Change change) {
    switch (change) {
        case Change::Began:
            ui_.EnableControls(false);
            ui_.ClearMainList();
            ui_.ClearWavesList();
            samplesShown_ = 0;
            ui_.SetProgressRange(kRunBarRange);
            ui_.SetProgressPosition(0);
            break;
        case Change::Row:
            if (Rows().back().heading)
                ui_.AddMainRow(Rows().back().text);
            else
                ui_.AppendLog(Rows().back().text);
            break;
        case Change::Status:
            ui_.SetStatus(Status());
            break;
        case Change::ProgramSamples:
            if (ProgramSamples().size() < samplesShown_) {
                ui_.ClearWavesList();
                samplesShown_ = 0;
            }
            for (; samplesShown_ < ProgramSamples().size(); ++samplesShown_)
                ui_.AddWavesRow(ProgramSamples()[samplesShown_]);
            break;
        case Change::Progress:
            ui_.SetProgressPosition(RunBarPosition(Done(), ToDo()));
            break;
        case Change::Ended:
            ui_.EnableControls(true);
            ui_.SetProgressPosition(0);
            break;
    }
}

}  // namespace kitvane
