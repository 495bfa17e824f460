/*
 * Runs the kitvane-cli commands. RunCommandLine picks list, show, convert or make-demo by the
 * first argument, and each command parses its options with CommandArguments. list and show resolve
 * one library through ChooseLibrary, load it into a fresh Session as a drop would, and print the
 * rows and status the window would show. convert loads one library or a collection and runs it
 * through Process All with a ConsoleReport, while make-demo writes a synthetic library under a
 * progress line. Every UsageError thrown on the way is caught in RunCommandLine and becomes the
 * usage exit status.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <ostream>

#include "batch/collection.h"
#include "batch/process_all.h"
#include "cli/command_options.h"
#include "cli/console_report.h"
#include "cli/demo_library.h"
#include "cli/library_arguments.h"
#include "events/library_loading.h"
#include "events/selection_views.h"
#include "library/enumeration.h"
#include "library/library_loader.h"
#include "library/library_search.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "session/session.h"
#include "session/version.h"
#include "text/path_operations.h"

namespace kitvane::cli {
namespace {

// Printed whole for --help, and after a usage error whose showUsage is set.
constexpr const char* kUsage =
    "Usage:\n"
    "  kitvane-cli convert LIBRARY... OUTPUT [options]\n"
    "                                                 load each LIBRARY, then Process All into OUTPUT\n"
    "  kitvane-cli list LIBRARY [--library ROW] [--instruments]\n"
    "                                                 print the view captions and the numbered library list\n"
    "  kitvane-cli show LIBRARY [--library ROW] (--kit ROW | --instrument ROW) [--wave ROW]\n"
    "                                                 print the waves list and the status line of a row\n"
    "  kitvane-cli make-demo FOLDER [--scale N | --shape real]\n"
    "                                                 write a synthetic demo library into FOLDER (--shape\n"
    "                                                 real: one of a real expansion's shape, 1 GiB)\n"
    "  kitvane-cli --help | --version\n"
    "\n"
    "convert options (defaults as the window has them at first start):\n"
    "  --no-drum-kits --no-loops --no-keygroups --no-bpm --no-one-shots --no-expansion\n"
    "  --kit-folder --no-library-subfolder\n"
    "  --library-name NAME  --kit-volume 100|90|80|75  --keygroup-volume 100|90|80|75\n"
    "  --release short|medium|long  --templates DIR  --verbose  --trace-wav  --full-check\n"
    "\n"
    "A LIBRARY is a library folder, or a folder that holds libraries at any depth. Several libraries are\n"
    "converted one after another, each into OUTPUT/<library name> (a second of one name into\n"
    "'<name> (2)'); list and show choose one of a folder's libraries with --library ROW. Rows are\n"
    "numbered from 0. Converting again into the same output writes only what changed: a file whose\n"
    "size and modification time are those the output's .kitvane-index lists is not opened again.\n"
    "--full-check compares every file instead, for a sample rewritten with its old size and time.\n"
    "\n"
    "Exit status: 0 finished, 1 usage error, 2 refused (a library, or a LIBRARY that names none; the\n"
    "others are converted all the same), 3 ended by a missing keygroup template, 130 interrupted.\n";

// Choice returns a value's index in these lists, so the order is what ApplyConvertOptions stores:
// --kit-volume 90 gives 1.
const std::vector<std::string> kVolumes{"100", "90", "80", "75"};
const std::vector<std::string> kReleases{"short", "medium", "long"};

// A fresh session, as the window has it at start-up.
Session NewSession() {
    Session session;
    // The template folder starts at the executable's folder; convert's --templates replaces it.
    session.TemplateFolder = platform::ExecutableFolder();
    return session;
}

// Loads the library at path (path text), as a drop would, a failure's message on err; none when it has
// no group folder.
std::optional<LoadShown> LoadForCommand(Session& session, const std::string& library, std::ostream& err) {
    LoadShown shown = LoadLibrary(session, library);
    // Messages are printed before the check, so a refused load still says why.
    for (const std::string& message : shown.messages)
        PrintMessage(err, message);
    // The load counts as refused when the session's groups folder doesn't exist after it.
    if (!platform::PathExists(session.library.GroupsFolder))
        return std::nullopt;
    return shown;
}

// Prints rows numbered from 0, as --kit, --instrument, --wave and --library take them.
void PrintNumberedRows(std::ostream& out, const std::vector<std::string>& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row)
        out << row << ": " << rows[row] << "\n";
}

// Throws a usage error unless row is below count: "--kit 9 is out of range: the library has kits 0 to 3".
void RequireRow(const std::string& option, int row, std::size_t count, const std::string& owner,
                const std::string& things) {
    // row is never negative here, since every caller takes it from Number with a low of 0.
    if (static_cast<std::size_t>(row) < count)
        return;
    // count - 1 is taken only when count is above 0; with count 0 the message reads "has no kits".
    const std::string range = count == 0 ? "no " + things : things + " 0 to " + std::to_string(count - 1);
    throw UsageError{option + " " + std::to_string(row) + " is out of range: " + owner + " has " + range,
                     false};
}

// The one library that LIBRARY names for list and show: the library itself, or the row --library chooses
// among those a folder holds. Empty when a folder's libraries were listed instead (list without
// --library), or when LIBRARY names none (its message printed; status says which).
struct ChosenLibrary {
    // Set only when exactly one library was chosen.
    std::optional<std::string> path;
    // kFinished when a folder's libraries were listed, kRefused when none was found, kUsageError
    // when a folder holds several and no --library chose one.
    int status = kFinished;
};

ChosenLibrary ChooseLibrary(const CommandArguments& parsed, const std::string& argument, bool listing,
                            std::ostream& out, std::ostream& err) {
    // No output folder is given here; an empty result means LIBRARY named no library, with its
    // message already on err.
    const LibraryArguments found = FindLibraryArguments({argument}, "", err);
    if (found.libraries.empty())
        return {std::nullopt, kRefused};
    const std::string folder = FolderArgument(argument);
    // Read before the folder check, so a malformed --library value is a usage error even when
    // LIBRARY is itself a library.
    const auto row = parsed.Number("--library", 0, 1 << 30);
    // When the first library found is the folder itself, LIBRARY names a library and --library has
    // nothing to choose from.
    if (found.libraries.front() == folder) {
        if (row)
            throw UsageError{
                argument + " is a library; --library ROW chooses among the libraries a folder holds", false};
        return {folder};
    }
    // Rows keep the order of found.libraries, so a ROW maps straight back to a path by index.
    std::vector<std::string> rows;
    for (const std::string& name : LibraryChoiceNames(found.libraries))
        rows.push_back(platform::ForDisplay(name));
    if (row) {
        RequireRow("--library", *row, rows.size(), argument, "libraries");
        return {found.libraries[static_cast<std::size_t>(*row)]};
    }
    if (listing) {
        out << "Libraries (" << rows.size() << ")\n";
        PrintNumberedRows(out, rows);
        return {};
    }
    err << "kitvane-cli: " << argument << " holds " << rows.size()
        << " libraries; choose one with --library ROW:\n";
    PrintNumberedRows(err, rows);
    return {std::nullopt, kUsageError};
}

int ListCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // --instruments is a flag and --library takes a value; any other "--" argument is a usage
    // error.
    const CommandArguments parsed(arguments, {"--instruments"}, {"--library"});
    const auto& positional = parsed.Positional(1, "LIBRARY");
    const ChosenLibrary chosen = ChooseLibrary(parsed, positional[0], true, out, err);
    // An empty path with status kFinished means the folder's libraries were listed instead.
    if (!chosen.path)
        return chosen.status;
    Session session = NewSession();
    std::optional<LoadShown> shown = LoadForCommand(session, *chosen.path, err);
    if (!shown)
        return kRefused;
    // The main list is rebuilt in the instruments view; without the flag the rows are those the
    // load returned.
    if (parsed.Has("--instruments")) {
        session.library.ShowInstruments = 1;
        shown->rows = LibraryListRows(session);
    }
    out << shown->kitsCaption << "\n" << shown->instrumentsCaption << "\n";
    std::vector<std::string> rows;
    for (const auto& row : shown->rows)
        rows.push_back(platform::ForDisplay(row));
    PrintNumberedRows(out, rows);
    return kFinished;
}

// Selects a main-list row (and a waves-list row) as a click would, then prints what the window shows.
int ShowCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const CommandArguments parsed(arguments, {}, {"--kit", "--instrument", "--wave", "--library"});
    const auto& positional = parsed.Positional(1, "LIBRARY and --kit ROW or --instrument ROW");
    const auto kit = parsed.Number("--kit", 0, 1 << 30);
    const auto instrument = parsed.Number("--instrument", 0, 1 << 30);
    // Both given or neither given is refused, since the main-list row comes from exactly one of
    // them.
    if (kit.has_value() == instrument.has_value())
        throw UsageError{"show takes one of --kit ROW and --instrument ROW"};
    // All row numbers are checked before ChooseLibrary looks for the library, so a malformed one
    // fails first.
    const auto wave = parsed.Number("--wave", 0, 1 << 30);
    const ChosenLibrary chosen = ChooseLibrary(parsed, positional[0], false, out, err);
    if (!chosen.path)
        return chosen.status;

    Session session = NewSession();
    std::optional<LoadShown> shown = LoadForCommand(session, *chosen.path, err);
    if (!shown)
        return kRefused;
    // Rows are checked against the loaded library: an instrument row against InstrumentList after
    // switching to the instruments view, a kit row against GroupList in the view the load left.
    if (instrument) {
        RequireRow("--instrument", *instrument, session.library.InstrumentList.size(), "the library",
                   "instruments");
        session.library.ShowInstruments = 1;
        shown->rows = LibraryListRows(session);
    } else {
        RequireRow("--kit", *kit, session.library.GroupList.size(), "the library", "kits");
    }
    const int mainRow = kit.value_or(instrument.value_or(0));
    // Selecting the main row first yields the waves rows that --wave is then checked against.
    SelectionShown selection = OnGroupSelected(session, shown->rows, mainRow);
    if (wave) {
        RequireRow("--wave", *wave, selection.wavesRows.size(), kit ? "the kit" : "the instrument", "waves");
        // When OnWaveSelected returns no status, the status of the main-row selection stays.
        if (auto status = OnWaveSelected(session, shown->rows, mainRow, *wave))
            selection.status = std::move(status);
    }
    for (const auto& row : selection.wavesRows)
        out << platform::ForDisplay(row) << "\n";
    // An absent status prints as an empty "status:" line.
    out << "status: " << platform::ForDisplay(selection.status.value_or("")) << "\n";
    return kFinished;
}

void ApplyConvertOptions(const CommandArguments& parsed, Session& session) {
    ConversionOptions& options = session.options;
    // The flags set every boolean outright, while the three choices keep the session's value when
    // absent; a choice outside its list throws here.
    options.BuildKit = !parsed.Has("--no-drum-kits");
    options.CopyLoops = !parsed.Has("--no-loops");
    options.CreateKeygroups = !parsed.Has("--no-keygroups");
    options.AddBPM = !parsed.Has("--no-bpm");
    options.OneShots = !parsed.Has("--no-one-shots");
    options.Expansion = !parsed.Has("--no-expansion");
    options.KitFolder = parsed.Has("--kit-folder");
    options.KitVolume = parsed.Choice("--kit-volume", kVolumes).value_or(options.KitVolume);
    options.KeygroupVolume = parsed.Choice("--keygroup-volume", kVolumes).value_or(options.KeygroupVolume);
    options.NoteRelease = parsed.Choice("--release", kReleases).value_or(options.NoteRelease);
    session.library.AddLibrarySubfolder = !parsed.Has("--no-library-subfolder");
    session.FullCheck = parsed.Has("--full-check");
}

// A collection's exit status: an interrupt first, then a library ended by a missing template, then any
// refused (a library, or a LIBRARY argument that named none).
int CollectionStatus(const std::vector<RunOutcome>& outcomes, bool anyRefused, bool interrupted) {
    const auto any = [&](RunOutcome outcome) {
        return std::find(outcomes.begin(), outcomes.end(), outcome) != outcomes.end();
    };
    // An interrupt outranks everything, even a library that already ended by a missing template.
    if (interrupted || any(RunOutcome::Stopped))
        return kInterrupted;
    if (any(RunOutcome::EndedByMissingTemplate))
        return kEndedByMissingTemplate;
    // Example: one library Refused and another EndedByMissingTemplate gives
    // kEndedByMissingTemplate; a LIBRARY that named nothing sets anyRefused even when every
    // library found finished.
    return anyRefused || any(RunOutcome::Refused) ? kRefused : kFinished;
}

int ConvertCommand(const std::vector<std::string>& arguments, const Terminal& terminal) {
    const CommandArguments parsed(
        arguments,
        {"--no-drum-kits", "--no-loops", "--no-keygroups", "--no-bpm", "--no-one-shots", "--no-expansion",
         "--kit-folder", "--no-library-subfolder", "--verbose", "--trace-wav", "--full-check"},
        {"--library-name", "--kit-volume", "--keygroup-volume", "--release", "--templates"});
    // The last positional argument is OUTPUT, every one before it a LIBRARY.
    const auto& positional = parsed.PositionalAtLeast(2, "LIBRARY... and OUTPUT");
    Session session = NewSession();
    ApplyConvertOptions(parsed, session);  // every option checked before any path is looked at
    const std::string output = FolderArgument(positional.back());
    // OUTPUT goes along with the LIBRARY arguments; an empty list means none of them named a
    // library.
    const LibraryArguments found =
        FindLibraryArguments({positional.begin(), positional.end() - 1}, output, terminal.err);
    if (found.libraries.empty())
        return kRefused;
    // A collection follows from the libraries found, not the arguments given: one folder holding
    // two libraries is a collection.
    const bool collection = found.libraries.size() > 1;
    if (collection && parsed.Has("--library-name"))
        throw UsageError{"--library-name names one library; each library of a collection keeps its own name"};

    if (const auto templates = parsed.Value("--templates"))
        session.TemplateFolder = FolderArgument(*templates);
    // The progress line is drawn only when standard error is a terminal; the same interrupt flag
    // is the report's stop request.
    ConsoleReport report(terminal.out, terminal.err,
                         {parsed.Has("--verbose"), parsed.Has("--trace-wav"), terminal.errIsTerminal,
                          terminal.interrupted});
    session.library.OutputFolder = output;
    std::vector<RunOutcome> outcomes;
    if (collection) {
        outcomes = ProcessCollection(session, report, found.libraries);
    } else {
        LibraryModel& library = session.library;
        library.LibraryPath = found.libraries.front();
        // Only the single-library path validates here; a failure is shown through the report and
        // returns kRefused before ProcessAll runs.
        const LoadFailure failure = ValidateLibrary(library);
        if (failure != LoadFailure::None) {
            report.ShowMessage(LoadFailureMessage(failure, library.LibraryPath));
            return kRefused;
        }
        // --library-name is applied only once the library has passed validation.
        if (const auto name = parsed.Value("--library-name"))
            library.LibraryName = *name;
        outcomes.push_back(ProcessAll(session, report));
    }
    // Clears any progress line still shown before the exit status is worked out.
    report.FinishProgress();
    // The flag is read here too, so an interrupt counts even when no outcome is Stopped.
    return CollectionStatus(outcomes, found.anyRefused,
                            terminal.interrupted != nullptr && terminal.interrupted->load());
}

// How far a demo library has been written, on standard error when it is a terminal: "37% of 7.6 MiB",
// redrawn as the percentage moves, and cleared at the end.
class DemoProgress {
public:
    // Drawing is on only when standard error is a terminal.
    DemoProgress(const Terminal& terminal, std::uint64_t size)
        : err_(terminal.err), shown_(terminal.errIsTerminal), size_(size) {}

    void Show(std::uint64_t written) {
        // Whole percent of the bytes written: 3 MiB of 8 MiB gives 37; a size of 0 counts as done.
        const int percent = size_ == 0 ? 100 : static_cast<int>(written * 100 / size_);
        // Redraws only when the whole percentage changes, not on every call.
        if (!shown_ || percent == percent_)
            return;
        percent_ = percent;
        err_ << "\r" << percent << "% of " << SizeText(size_) << std::flush;
    }

    void Finish() {
        // percent_ stays -1 until something was drawn, so nothing is cleared when standard error
        // isn't a terminal.
        if (percent_ >= 0)
            err_ << "\r\033[K" << std::flush;
    }

private:
    std::ostream& err_;
    bool shown_;
    std::uint64_t size_;
    int percent_ = -1;
};

// "at scale 3", or "of a real expansion's shape".
std::string DescriptionOf(const DemoShape& shape) {
    return shape.realExpansion ? "of a real expansion's shape" : "at scale " + std::to_string(shape.scale);
}

int MakeDemoCommand(const std::vector<std::string>& arguments, const Terminal& terminal) {
    const CommandArguments parsed(arguments, {}, {"--scale", "--shape"});
    const auto& positional = parsed.Positional(1, "FOLDER");
    // --scale defaults to 1 within 1 to 1000; --shape is demo or real, and real is index 1 in that
    // list.
    const DemoShape shape{parsed.Number("--scale", 1, 1000).value_or(1),
                          parsed.Choice("--shape", {"demo", "real"}).value_or(0) == 1};
    // Checked with Has, so even --scale 1 together with --shape real is refused.
    if (shape.realExpansion && parsed.Has("--scale"))
        throw UsageError{"--scale and --shape real can't be combined"};
    const std::string folder = FolderArgument(positional[0]);
    const std::string shownFolder = platform::ForDisplay(folder);
    const std::uint64_t size = DemoLibrarySize(shape);
    // The size check runs only when the free space is known; with no answer the write goes ahead.
    const std::optional<std::uint64_t> freeSpace = terminal.freeSpaceAt(folder);
    if (freeSpace && size > *freeSpace) {
        terminal.err << "kitvane-cli: the demo library " << DescriptionOf(shape) << " takes "
                     << SizeText(size) << ", more than the " << SizeText(*freeSpace)
                     << " free on the disk of " << shownFolder << "\n";
        return kRefused;
    }
    terminal.out << "Writing the demo library (" << SizeText(size) << ") into " << shownFolder << std::endl;
    DemoProgress progress(terminal, size);
    // The callback takes the bytes written so far and returns whether an interrupt has been
    // signalled.
    const DemoOutcome outcome = WriteDemoLibrary(folder, shape, [&](std::uint64_t written) {
        progress.Show(written);
        return terminal.interrupted != nullptr && terminal.interrupted->load();
    });
    // Cleared before any closing message, so that message doesn't share a line with the progress
    // text.
    progress.Finish();
    switch (outcome) {
        case DemoOutcome::Written:
            terminal.out << "Demo library written to " << shownFolder << "\n";
            return kFinished;
        case DemoOutcome::Stopped:
            terminal.err << "kitvane-cli: interrupted; the unfinished demo library was removed\n";
            return kInterrupted;
        // Failed falls through to the message after the switch.
        case DemoOutcome::Failed:
            break;
    }
    terminal.err << "kitvane-cli: could not write the demo library into " << shownFolder
                 << "; what was written of it was removed\n";
    return kRefused;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, const Terminal& terminal) {
    try {
        if (arguments.empty())
            throw UsageError{"no command given"};
        const std::string& command = arguments[0];
        // Help and version are recognised only as the first argument, and anything after them is
        // ignored.
        if (command == "--help" || command == "-h") {
            terminal.out << kUsage;
            return kFinished;
        }
        if (command == "--version") {
            // KITVANE_VERSION is pasted into the literal, so it has to expand to a string literal.
            terminal.out << "kitvane-cli " KITVANE_VERSION "\n";
            return kFinished;
        }
        if (command == "list")
            return ListCommand(arguments, terminal.out, terminal.err);
        if (command == "show")
            return ShowCommand(arguments, terminal.out, terminal.err);
        if (command == "convert")
            return ConvertCommand(arguments, terminal);
        if (command == "make-demo")
            return MakeDemoCommand(arguments, terminal);
        throw UsageError{"unknown command '" + command + "'"};
    } catch (const UsageError& error) {
        terminal.err << "kitvane-cli: " << error.text << "\n" << (error.showUsage ? kUsage : "");
        return kUsageError;
    }
}

}  // namespace kitvane::cli
