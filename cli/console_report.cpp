/*
 * Prints a conversion run on the console through the RunLog callbacks: log rows go to out_, while
 * messages, file errors and, with verbose, status changes go to err_. A one-line progress text is
 * redrawn on err_ in place. Each path that prints a full line first calls FinishProgress to erase
 * the progress line, and the Row and Status changes redraw it afterwards, so log lines and
 * progress text don't share a line. The time left is estimated from start_, set when the report is
 * built.
 */
#include "cli/console_report.h"

#include <cstdio>
#include <iterator>
#include <ostream>

#include "platform/path_text.h"

namespace kitvane::cli {
namespace {

// A time left as people read it: "about 40 s", "about 3 min", "about 2 h 5 min".
std::string TimeLeftText(double seconds) {
    // Seconds and minutes are both rounded: 59.6 s gives 60 and so "about 1 min"; 3725 s gives 62
    // min, "about 1 h 2 min".
    const auto whole = static_cast<long long>(seconds + 0.5);
    if (whole < 60)
        return "about " + std::to_string(whole) + " s";
    const long long minutes = (whole + 30) / 60;
    if (minutes < 60)
        return "about " + std::to_string(minutes) + " min";
    return "about " + std::to_string(minutes / 60) + " h " + std::to_string(minutes % 60) + " min";
}

}  // namespace

std::string SizeText(std::uint64_t bytes) {
    if (bytes < 1024)
        return std::to_string(bytes) + " bytes";
    constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB"};
    // 1536 bytes gives "1.5 KiB"; the loop stops at PiB, so larger sizes show as more than 1024
    // PiB.
    double size = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    for (; size >= 1024 && unit + 1 < std::size(kUnits); ++unit)
        size /= 1024;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", size, kUnits[unit]);
    return text;
}

void ConsoleReport::Changed(Change change) {
    switch (change) {
        case Change::Row:
            FinishProgress();
            // Only the newest row is printed; each Row change adds one.
            out_ << platform::ForDisplay(Rows().back().text) << std::endl;
            DrawProgress();
            break;
        case Change::Status:
            if (!options_.verbose)
                break;
            FinishProgress();
            err_ << platform::ForDisplay(Status()) << std::endl;
            DrawProgress();
            break;
        case Change::Progress:
            DrawProgress();
            break;
        case Change::Ended:
            FinishProgress();
            // Only a stopped run gets a closing line here.
            if (State() == RunState::Stopped) {
                const RunSummary& made = Made();
                const bool nothing = made.Kits + made.Instruments + made.Loops + made.OneShotKits == 0;
                err_ << "kitvane-cli: interrupted; "
                     << (nothing ? std::string("nothing was written")
                             : "written before the stop into " + platform::ForDisplay(made.OutputRoot) +
                                   ": " + RunSummaryText(made))
                     << std::endl;
            }
            break;
        case Change::ProgramSamples:
        case Change::Began:
            break;
    }
}

bool ConsoleReport::StopRequested() const {
    return options_.interrupted != nullptr && options_.interrupted->load();
}

void PrintMessage(std::ostream& err, const std::string& text) {
    std::string lines = platform::ForDisplay(text);
    // The CR of each CR LF pair is erased; the search resumes at the same place, which now holds
    // the LF.
    for (auto at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at))
        lines.erase(at, 1);
    err << lines << std::endl;
}

void ConsoleReport::ShowMessage(const std::string& text) {
    FinishProgress();
    PrintMessage(err_, text);
}

void ConsoleReport::ShowFileError(const std::string& description) {
    FinishProgress();
    err_ << "File error: " << platform::ForDisplay(description) << std::endl;
}

void ConsoleReport::Trace(const std::string& line) {
    if (!options_.trace)
        return;
    FinishProgress();
    out_ << line << std::endl;
}

std::string ConsoleReport::ProgressText() const {
    std::string text;
    if (InCollection())
        text = "library " + std::to_string(Library().index + 1) + "/" + std::to_string(Library().count) + ", ";
    text += SizeText(Done()) + " of " + SizeText(ToDo());
    // Elapsed time is scaled by what is left per byte done: 10 s for 1 GiB of 3 GiB gives 20 s
    // left; skipped at nothing done and when finished.
    if (Done() > 0 && Done() < ToDo()) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
        const double left =
            elapsed.count() * static_cast<double>(ToDo() - Done()) / static_cast<double>(Done());
        text += ", " + TimeLeftText(left) + " left";
    }
    // Whole percent, 0 when there is nothing to do.
    const std::uint64_t percent = ToDo() == 0 ? 0 : Done() * 100 / ToDo();
    return text + " | " + std::to_string(percent) + "%";
}

void ConsoleReport::DrawProgress() {
    if (!options_.showProgress || State() != RunState::Running)
        return;
    const std::string text = ProgressText();
    // An unchanged text is not redrawn, so frequent Progress changes don't flood the terminal.
    if (progressShown_ && text == progressDrawn_)
        return;
    // Carriage return plus the ANSI erase-line sequence overwrite the previous progress text in
    // place.
    err_ << "\r\033[K" << text << std::flush;
    progressDrawn_ = text;
    progressShown_ = true;
}

void ConsoleReport::FinishProgress() {
    if (!progressShown_)
        return;
    err_ << "\r\033[K" << std::flush;
    progressShown_ = false;
}

}  // namespace kitvane::cli
