/*
 * Converts a run's progress reports into changes to the model. WindowRunReport writes into the
 * model's private lists, status and bar as friend, and forwards message boxes and the event pump
 * to the window's host. Stop is read from the model's flag, which Stop() raises between pumps.
 */
#include "events/window_run_report.h"

#include "events/window_model.h"

namespace kitvane {

int RunBarPosition(std::uint64_t done, std::uint64_t toDo) {
    if (toDo == 0)
        return 0;
    return static_cast<int>(static_cast<double>(std::min(done, toDo)) / static_cast<double>(toDo) * kRunBarRange);
}

void WindowRunReport::ShowMessage(const std::string& text) {
    // Within a collection run, messages become log lines rather than boxes, so one library's
    // message does not halt the libraries after it.
    if (InCollection())
        AddMessageLines(text);
    else
        model_.host_.ShowMessage(text);
}

void WindowRunReport::ShowFileError(const std::string& description) {
    model_.host_.ShowFileError(description);
}

void WindowRunReport::PumpMessages() {
    model_.host_.PumpMessages();
}

bool WindowRunReport::StopRequested() const {
    return model_.stopRequested_;
}

void WindowRunReport::Changed(Change change) {
    switch (change) {
        case Change::Began:
            model_.BeginRun();
            WindowModel::Replace(model_.main_, {});
            WindowModel::Replace(model_.waves_, {});
            samplesShown_ = 0;
            model_.progress_ = 0;
            break;
        case Change::Row:
            // Appends only the newest row, so the main list keeps pace with the report one Row
            // change per added row.
            model_.main_.rows.push_back(Rows().back().text);
            break;
        case Change::Status:
            model_.status_ = Status();
            break;
        case Change::ProgramSamples:
            // A list shorter than what has been shown means a new program began. The waves list is
            // replaced, then every new sample is appended from the counter onward.
            if (ProgramSamples().size() < samplesShown_) {
                WindowModel::Replace(model_.waves_, {});
                samplesShown_ = 0;
            }
            for (; samplesShown_ < ProgramSamples().size(); ++samplesShown_)
                model_.waves_.rows.push_back(ProgramSamples()[samplesShown_]);
            break;
        case Change::Progress:
            model_.progress_ = RunBarPosition(Done(), ToDo());
            break;
        case Change::Ended:
            model_.EndRun();
            // The bar is emptied after EndRun has saved the log, so a finished run leaves no
            // partly filled bar.
            model_.progress_ = 0;
            break;
    }
}

}  // namespace kitvane
