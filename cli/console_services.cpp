/*
 * Gives the console what a window provides: it keeps the view captions, returns a main-list row's
 * text, and prints messages and file errors on err_.
 */
#include "cli/console_services.h"

#include <ostream>

#include "platform/path_text.h"

namespace kitvane::cli {

void ConsoleServices::SetViewCaptions(const std::string& kits, const std::string& instruments) {
    kitsCaption_ = kits;
    instrumentsCaption_ = instruments;
}

std::string ConsoleServices::MainRowText(int row) const {
    // Rows out of range, negative ones included, give an empty text.
    return row >= 0 && row < static_cast<int>(mainRows_.size()) ? mainRows_[static_cast<std::size_t>(row)]
                                                                : "";
}

void ConsoleServices::ShowMessage(const std::string& text) {
    std::string lines = platform::ForDisplay(text);
    // Same CR LF handling as PrintMessage.
    for (auto at = lines.find("\r\n"); at != std::string::npos; at = lines.find("\r\n", at))
        lines.erase(at, 1);
    err_ << lines << std::endl;
}

void ConsoleServices::ShowFileError(const std::string& description) {
    err_ << "File error: " << platform::ForDisplay(description) << std::endl;
}

}  // namespace kitvane::cli
