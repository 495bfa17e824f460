/*
 * Runs RunCommandLine with argument vectors and string streams in place of the console, then
 * checks the returned status and the exact text written to standard output and standard error.
 * RunCli wraps one plain run into an Outcome. Tests that need a terminal flag, an interrupt flag
 * or a free-space probe call RunCommandLine directly with a longer braced options list, in the
 * order out, err, terminal, interrupt, free space. Each test builds its libraries inside a
 * TempFolder, so the paths in the expected messages come from that folder. Several tests first run
 * make-demo to get a library to convert, so they rely on make-demo finishing.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "cli/demo_library.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "session/version.h"
#include "tests/support/temp_folder.h"

namespace kitvane::cli {
namespace {

using testing::TempFolder;

// One run's result: the status it returned and all the text written to each stream, kept whole so
// a test can compare exact strings.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Only the two streams are named, so the run has no terminal, no interrupt flag and no free-space
// probe of the test's own.
Outcome RunCli(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const int status = RunCommandLine(arguments, {out, err});
    return {status, out.str(), err.str()};
}

// Kits are rows of their paths relative to the Groups folder, so a kit in a subfolder shows as
// Vintage\Kit 2.mxgrp. Both captions are printed before the rows, whichever list is asked for.
TEST(CommandLine, ListPrintsCaptionsThenRows) {
    TempFolder temp;
    temp.WriteFile("Lib/Groups/Kit 1.mxgrp");
    temp.WriteFile("Lib/Groups/Vintage/Kit 2.mxgrp");
    temp.WriteFile("Lib/Samples/Instruments/Keys/E-Piano/EP A2.wav");
    // The argument is passed in native form, as a shell would pass it. The expected text is
    // written with backslashes and goes through ForDisplay, the form in which the command prints
    // paths.
    const std::string library = platform::ToNativePath(temp.PathOf("Lib"));

    const Outcome kits = RunCli({"list", library});
    EXPECT_EQ(kits.status, kFinished);
    EXPECT_EQ(kits.out,
              platform::ForDisplay("Kits (2)\nInstruments (1)\n0: Kit 1.mxgrp\n1: Vintage\\Kit 2.mxgrp\n"));

    // A trailing slash on LIBRARY is accepted. --instruments replaces the kit rows with instrument
    // rows and leaves the captions alone: Samples/Instruments/Keys/E-Piano becomes "Keys -
    // E-Piano" with its one wav.
    const Outcome instruments = RunCli({"list", library + "/", "--instruments"});
    EXPECT_EQ(instruments.status, kFinished);
    EXPECT_EQ(instruments.out, "Kits (2)\nInstruments (1)\n0: Keys - E-Piano [1 wavs]\n");
}

// Each LIBRARY that names no library gets a message of its own, naming it as it was given.
TEST(CommandLine, LibraryArgumentsThatNameNoLibraryAreToldApart) {
    TempFolder temp;
    temp.MakeFolder("Nothing");
    temp.WriteFile("Notes.txt", "not a library");
    // A trailing slash is kept on the prefix so that each message must echo the argument exactly
    // as it was typed, slash and all.
    const std::string given = platform::ToNativePath(temp.Path()) + "/";
    const struct {
        std::string argument;
        std::string message;
    } cases[] = {
        {given + "Missing", given + "Missing does not exist\n"},
        {given + "Notes.txt", given + "Notes.txt is a file, not a library folder\n"},
        {given + "Nothing", given + "Nothing is not a library (it holds no Groups or Kits folder), nor a "
                                    "folder that holds libraries\n"},
    };
    // Every command that takes a LIBRARY must refuse each bad argument in the same way, so each
    // case runs through list, show and convert.
    for (const auto& c : cases) {
        for (const std::vector<std::string>& command : {std::vector<std::string>{"list", c.argument},
                                                        {"show", c.argument, "--kit", "0"},
                                                        {"convert", c.argument, given + "Out"}}) {
            const Outcome outcome = RunCli(command);
            // The status is kRefused, not kUsageError: the command line is well formed, and only
            // the folder it names is unusable.
            EXPECT_EQ(outcome.status, kRefused) << command[0] << " " << c.argument;
            EXPECT_EQ(outcome.err, "kitvane-cli: " + c.message) << command[0];
            EXPECT_EQ(outcome.out, "") << command[0];
        }
    }
}

// A folder of libraries: list lists them, show and list choose one with --library, and a row out of range
// is refused with the range.
TEST(CommandLine, ListAndShowOnAFolderOfLibraries) {
    TempFolder temp;
    temp.WriteFile("All/One Library/Groups/Kit 1.mxgrp");
    temp.WriteFile("All/Vendor/Two/Kits/Kit A.mxgrp");
    temp.WriteFile("All/Vendor/Two/Kits/Kit B.mxgrp");
    const std::string all = platform::ToNativePath(temp.PathOf("All"));
    const std::string two = platform::ToNativePath(temp.PathOf("All/Vendor/Two"));
    // Named as the window's drop-down names them.
    const std::string libraries = "0: One Library\n1: Two\n";

    // Two libraries at different depths (One Library directly, Two under Vendor) are each listed
    // by their own folder name.
    const Outcome listed = RunCli({"list", all});
    EXPECT_EQ(listed.status, kFinished);
    EXPECT_EQ(listed.out, "Libraries (2)\n" + libraries);
    // Row 1 is Two. It holds only a Kits folder, which serves as its group folder.
    EXPECT_EQ(RunCli({"list", all, "--library", "1"}).out,
              "Kits (2)\nInstruments (0)\n0: Kit A.mxgrp\n1: Kit B.mxgrp\n");
    EXPECT_EQ(RunCli({"show", all, "--library", "0", "--kit", "0"}).status, kFinished);

    // show works on a single library, so without --library this is a usage error, and the message
    // lists the rows to choose from.
    const Outcome unchosen = RunCli({"show", all, "--kit", "0"});
    EXPECT_EQ(unchosen.status, kUsageError);
    EXPECT_EQ(unchosen.err,
              "kitvane-cli: " + all + " holds 2 libraries; choose one with --library ROW:\n" + libraries);

    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } outOfRange[] = {
        {{"show", all, "--library", "2", "--kit", "0"},
         "--library 2 is out of range: " + all + " has libraries 0 to 1"},
        {{"show", all, "--library", "1", "--kit", "2"},
         "--kit 2 is out of range: the library has kits 0 to 1"},
        {{"show", all, "--library", "1", "--instrument", "0"},
         "--instrument 0 is out of range: the library has no instruments"},
        {{"list", temp.PathOf("All/Vendor/Two"), "--library", "0"},
         temp.PathOf("All/Vendor/Two") +
             " is a library; --library ROW chooses among the libraries a folder holds"},
    };
    // Each case names the range it broke. For example, Two has Kit A and Kit B, so --kit 2 is
    // refused with "0 to 1".
    for (const auto& c : outOfRange) {
        const Outcome outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.status, kUsageError) << c.message;
        EXPECT_EQ(outcome.err, "kitvane-cli: " + c.message + "\n");
        EXPECT_EQ(outcome.out, "");
    }
}

// Several LIBRARY arguments: two libraries of one name, and one argument that names none. Both libraries
// are converted, each into a root of its own whatever --no-library-subfolder says; the status says one
// was refused.
TEST(CommandLine, ConvertsACollectionAndSaysWhichWereRefused) {
    // Both folders hold a library called Deep Library, and their outputs must not merge, so the
    // second one's root becomes "Deep (2)".
    TempFolder temp;
    temp.WriteFile("A/Deep Library/Groups/Kit.mxgrp");
    // The samples are not RIFF files. With drum kits and keygroups turned off they are still
    // copied byte for byte under Loops.
    temp.WriteFile("A/Deep Library/Samples/Loops/Beat.wav", "not a riff file");
    temp.WriteFile("B/Deep Library/Groups/Kit.mxgrp");
    temp.WriteFile("B/Deep Library/Samples/Loops/Fill.wav", "not a riff file");
    const Outcome outcome =
        RunCli({"convert", platform::ToNativePath(temp.PathOf("A")), platform::ToNativePath(temp.PathOf("B")),
                platform::ToNativePath(temp.PathOf("Missing")), platform::ToNativePath(temp.PathOf("Out")),
                "--no-drum-kits", "--no-keygroups", "--no-library-subfolder"});
    // Two libraries were converted, but one argument named nothing, so the run as a whole reports
    // kRefused.
    EXPECT_EQ(outcome.status, kRefused);
    EXPECT_NE(outcome.err.find("Missing does not exist"), std::string::npos);
    EXPECT_EQ(testing::ReadFileBytes(temp.PathOf("Out/Deep/Loops/Beat.wav")), "not a riff file");
    EXPECT_EQ(testing::ReadFileBytes(temp.PathOf("Out/Deep (2)/Loops/Fill.wav")), "not a riff file");
    // The log must begin with A's header, so the arguments are worked through in the order they
    // were given.
    EXPECT_EQ(
        outcome.out.find(platform::ForDisplay("****Library: " + temp.PathOf("A\\Deep Library") + "****\n")),
        0u);

    // A single --library-name with two library arguments is a usage error.
    EXPECT_EQ(
        RunCli({"convert", platform::ToNativePath(temp.PathOf("A")), platform::ToNativePath(temp.PathOf("B")),
                platform::ToNativePath(temp.PathOf("Out")), "--library-name", "X"})
            .status,
        kUsageError);
}

// The interrupt flag is already set before either run starts, so each run is stopped at its first
// check.
TEST(CommandLine, AnInterruptStopsConvertAndMakeDemoWithStatus130) {
    TempFolder temp;
    const std::string library = platform::ToNativePath(temp.PathOf("Demo"));
    std::ostringstream ignored;
    ASSERT_EQ(RunCommandLine({"make-demo", library}, {ignored, ignored}), kFinished);
    const std::atomic<bool> interrupted{true};
    std::ostringstream out, err;
    // Convert must stop before writing any keygroup and before printing the finished banner.
    const int status = RunCommandLine({"convert", library, platform::ToNativePath(temp.PathOf("Out"))},
                                      {out, err, false, &interrupted});
    EXPECT_EQ(status, kInterrupted);
    EXPECT_EQ(out.str().find("****FINISHED****"), std::string::npos);
    EXPECT_EQ(out.str().find("Keygroup:"), std::string::npos);

    std::ostringstream demoErr;
    const std::string demo = temp.PathOf("Stopped Demo");
    EXPECT_EQ(
        RunCommandLine({"make-demo", platform::ToNativePath(demo)}, {ignored, demoErr, false, &interrupted}),
        kInterrupted);
    // An interrupted make-demo removes its half-written folder and reports that on standard error.
    EXPECT_EQ(demoErr.str(), "kitvane-cli: interrupted; the unfinished demo library was removed\n");
    EXPECT_FALSE(platform::StatusOf(demo).exists);
}

// make-demo says how much it will write, and refuses before writing anything when the disk of its
// folder has less free space than that (when the free space is unknown, it goes ahead).
TEST(CommandLine, MakeDemoAnnouncesItsSizeAndRefusesOneTooBigForTheDisk) {
    // The free space probed is set around the announced size: half of it and one byte short are
    // refused, exactly the size is enough, and an unknown amount lets the run go ahead.
    const std::uint64_t size = DemoLibrarySize({.scale = 2});
    const std::vector<std::pair<std::optional<std::uint64_t>, int>> cases{
        {size / 2, kRefused}, {size - 1, kRefused}, {size, kFinished}, {std::nullopt, kFinished}};
    for (const auto& [freeSpace, expected] : cases) {
        TempFolder temp;
        const std::string demo = temp.PathOf("New/Demo");
        std::string measured;
        // The probe records the path it was asked about. freeSpace is taken by an init-capture,
        // which copies the structured binding's value into the lambda.
        const auto freeSpaceAt = [&, freeSpace = freeSpace](const std::string& path) {
            measured = path;
            return freeSpace;
        };
        std::ostringstream out, err;
        const int status = RunCommandLine({"make-demo", platform::ToNativePath(demo), "--scale", "2"},
                                          {out, err, false, nullptr, freeSpaceAt});
        const std::string free = freeSpace ? std::to_string(*freeSpace) : "unknown";
        EXPECT_EQ(status, expected) << free;
        // The probe is asked about the demo's own path, even though neither New nor New/Demo
        // exists yet.
        EXPECT_EQ(measured, demo);
        if (expected == kRefused) {
            EXPECT_EQ(out.str(), "");
            EXPECT_NE(
                err.str().find("kitvane-cli: the demo library at scale 2 takes 8.3 MiB, more than the "),
                std::string::npos)
                << err.str();
            // A refusal comes before any writing, so not even the parent folder New is created.
            EXPECT_FALSE(platform::StatusOf(temp.PathOf("New")).exists) << free;
        } else {
            // On success the size is announced before writing starts and the destination is
            // confirmed afterwards, both on standard output.
            EXPECT_EQ(out.str(), "Writing the demo library (8.3 MiB) into " + platform::ForDisplay(demo) +
                                     "\nDemo library written to " + platform::ForDisplay(demo) + "\n");
        }
    }
}

// On a terminal, the percentage written so far is redrawn on standard error, and cleared at the end.
TEST(CommandLine, MakeDemoShowsItsProgressOnATerminal) {
    TempFolder temp;
    std::ostringstream out, err;
    // The third option marks standard error as a terminal. Only then is progress drawn.
    ASSERT_EQ(RunCommandLine({"make-demo", platform::ToNativePath(temp.PathOf("Demo"))}, {out, err, true}),
              kFinished);
    const std::string shown = err.str();
    // rfind with position 0 checks that the text starts with the first frame. Each frame begins
    // with a carriage return so the next one overwrites it.
    EXPECT_EQ(shown.rfind("\r0% of 2.1 MiB\r", 0), 0u) << shown;
    // The last frames count up to 100%. Then "\033[K" erases the line, so nothing of the progress
    // stays on screen.
    const std::string end = "\r99% of 2.1 MiB\r100% of 2.1 MiB\r\033[K";
    ASSERT_GE(shown.size(), end.size());
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end);
}

// On a terminal, the progress line of a collection says which library is in work and how many bytes of
// the libraries are done; the time left comes once one library is.
TEST(CommandLine, ACollectionShowsItsProgressOnATerminal) {
    TempFolder temp;
    temp.WriteFile("All/One/Groups/Kit.mxgrp");
    // Each library holds 2048 bytes, so the collection holds 4096 bytes, shown as 4.0 KiB. After
    // the first library the progress reads 2.0 KiB.
    temp.WriteFile("All/One/Samples/Loops/Beat.wav", std::string(2048, 'b'));
    temp.WriteFile("All/Two/Groups/Kit.mxgrp");
    temp.WriteFile("All/Two/Samples/Loops/Fill.wav", std::string(2048, 'f'));
    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine({"convert", platform::ToNativePath(temp.PathOf("All")),
                              platform::ToNativePath(temp.PathOf("Out")), "--no-drum-kits", "--no-keygroups"},
                             {out, err, true}),
              kFinished);
    const std::string shown = err.str();
    // The total is known before the first line is drawn, so no line may show a total of 0 bytes.
    EXPECT_EQ(shown.find("of 0 bytes"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\033[Klibrary 1/2, 0 bytes of 4.0 KiB | 0%"), std::string::npos) << shown;
    // The time estimate ("about") appears only on the second library's line, once one library is
    // done and has been timed.
    EXPECT_NE(shown.find("\r\033[Klibrary 2/2, 2.0 KiB of 4.0 KiB, about "), std::string::npos) << shown;
    // The library counter never runs past the number of libraries.
    EXPECT_EQ(shown.find("library 3/2"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\033[Klibrary 2/2, 4.0 KiB of 4.0 KiB | 100%"), std::string::npos) << shown;
    EXPECT_TRUE(shown.ends_with("\r\033[K")) << shown;
}

// The WAV reader's trace of every measured sample joins the run's log on standard output only when asked.
TEST(CommandLine, TraceWavPrintsTheWalkOfEveryMeasuredSample) {
    TempFolder temp;
    const std::string library = platform::ToNativePath(temp.PathOf("Demo"));
    std::ostringstream ignored;
    ASSERT_EQ(RunCommandLine({"make-demo", library}, {ignored, ignored}), kFinished);
    // The same demo is converted once without the trace and once with it, into separate folders.
    // The trace's header lines must appear exactly when --trace-wav is given.
    for (const bool trace : {false, true}) {
        std::vector<std::string> arguments{"convert", library,
                                           platform::ToNativePath(temp.PathOf(trace ? "Traced" : "Quiet"))};
        if (trace)
            arguments.push_back("--trace-wav");
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.status, kFinished);
        EXPECT_NE(outcome.out.find("****FINISHED****"), std::string::npos);
        EXPECT_EQ(outcome.out.find("RIFF Type: 'WAVE'\nChunk: 'fmt ', Size: 16\n") != std::string::npos,
                  trace);
    }
}

TEST(CommandLine, UsageErrors) {
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{}, {"frobnicate"}, {"list"}, {"list", "a", "--x"}}) {
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.status, kUsageError);
        EXPECT_NE(outcome.err.find("Usage:"), std::string::npos);
    }
    // --help is a request, not a mistake, so it finishes normally. --version prints the program
    // name and the compiled-in version.
    EXPECT_EQ(RunCli({"--help"}).status, kFinished);
    EXPECT_EQ(RunCli({"--version"}).out, "kitvane-cli " KITVANE_VERSION "\n");
}

}  // namespace
}  // namespace kitvane::cli
