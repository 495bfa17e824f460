#include "cli/console_services.h"

#include <cstdio>
#include <iterator>
#include <ostream>

#include "platform/path_text.h"

namespace kitvane::cli {
namespace {

// A time left as people read it: "about 40 s", "about 3 min", "about 2 h 5 min".
std::string TimeLeftText(double seconds) {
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
    double size = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    for (; size >= 1024 && unit + 1 < std::size(kUnits); ++unit)
        size /= 1024;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", size, kUnits[unit]);
    return text;
}

void ConsoleServices::SetViewCaptions(const std::string& kits, const std::string& instruments) {
    kitsCaption_ = kits;
    instrumentsCaption_ = instruments;
}

void ConsoleServices::SetStatus(const std::string& text) {
    status_ = text;
    if (!verbose_)
        return;
    FinishProgress();
    err_ << platform::ForDisplay(text) << std::endl;
}

void ConsoleServices::AddMainRow(const std::string& text) {
    mainRows_.push_back(text);
    if (!echoMainRows_)
        return;
    FinishProgress();
    out_ << platform::ForDisplay(text) << std::endl;
}

void ConsoleServices::Trace(const std::string& line) {
    if (!trace_)
        return;
    FinishProgress();
    out_ << line << std::endl;
}

std::string ConsoleServices::MainRowText(int row) const {
    return row >= 0 && row < static_cast<int>(mainRows_.size()) ? mainRows_[static_cast<std::size_t>(row)]
                                                                : "";
}

void ConsoleServices::SetProgressRange(int count) {
    progressRange_ = count;
    DrawProgress();
}

void ConsoleServices::SetProgressPosition(int position) {
    progressPosition_ = position;
    DrawProgress();
}

bool ConsoleServices::StopRequested() const {
    return interrupted_ != nullptr && interrupted_->load();
}

void ConsoleServices::ShowMessage(const std::string& text) {
    FinishProgress();
    std::string lines = platform::ForDisplay(text);
    for (auto at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at))
        lines.erase(at, 1);
    err_ << lines << std::endl;
}

void ConsoleServices::ShowFileError(const std::string& description) {
    FinishProgress();
    err_ << "File error: " << platform::ForDisplay(description) << std::endl;
}

void ConsoleServices::SetCollectionProgress(const CollectionProgress& progress) {
    if (collection_.libraries == 0)
        collectionStart_ = std::chrono::steady_clock::now();
    collection_ = progress;
    DrawProgress();
}

std::string ConsoleServices::CollectionText() const {
    if (collection_.libraries == 0)
        return {};
    std::string text = "library " + std::to_string(collection_.library + 1) + "/" +
                       std::to_string(collection_.libraries) + ", " + SizeText(collection_.bytesDone) +
                       " of " + SizeText(collection_.bytesTotal);
    if (collection_.bytesDone > 0) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - collectionStart_;
        const double left = elapsed.count() *
                            static_cast<double>(collection_.bytesTotal - collection_.bytesDone) /
                            static_cast<double>(collection_.bytesDone);
        text += ", " + TimeLeftText(left) + " left";
    }
    return text + " | ";
}

void ConsoleServices::DrawProgress() {
    if (!showProgress_ || progressRange_ <= 0)
        return;
    const int percent = progressPosition_ * 100 / progressRange_;
    err_ << "\r" << CollectionText() << "[" << progressPosition_ << "/" << progressRange_ << "] " << percent
         << "%" << std::flush;
    progressShown_ = true;
}

void ConsoleServices::FinishProgress() {
    if (!progressShown_)
        return;
    err_ << "\r\033[K" << std::flush;
    progressShown_ = false;
}

}  // namespace kitvane::cli
