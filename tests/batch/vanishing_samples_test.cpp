// Samples that vanish between the scan and the copy: another program deletes them while a run drains
// the message queue. The run finishes as on a good day; what vanished is neither copied nor measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "batch/process_all.h"
#include "cli/demo_library.h"
#include "library/enumeration.h"
#include "library/library_loader.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "tests/support/recording_report.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xml_check.h"

namespace kitvane {
namespace {

namespace fs = std::filesystem;

// The slice ends of every filled layer of a program: a vanished sample has 0.
std::vector<std::string> SliceEndsOf(const std::string& program) {
    std::string problem;
    const auto root = testing::ParseXml(testing::ReadFileBytes(program), problem);
    std::vector<std::string> ends;
    // A parse failure becomes a single entry that is not "0", so the caller's all-zero check fails
    // and shows the problem.
    if (!root)
        return {"not well-formed: " + problem};
    // Only layers with a sample name are collected; empty layer slots are skipped.
    for (const auto* instrument : root->Child("Program")->Child("Instruments")->Children("Instrument")) {
        for (const auto* layer : instrument->Child("Layers")->Children("Layer")) {
            if (!layer->Child("SampleName")->text.empty())
                ends.push_back(layer->Child("SliceEnd")->text);
        }
    }
    return ends;
}

TEST(VanishingSamples, ARunGoesOnWhenSamplesVanishBetweenScanAndCopy) {
    testing::TempFolder temp;
    const std::string library = temp.PathOf("Kitvane Demo Library");
    // The demo library is validated but not listed here; the run does its own scan before the
    // samples vanish.
    ASSERT_EQ(cli::WriteDemoLibrary(library, {}), cli::DemoOutcome::Written);
    Session session;
    // The shipped templates beside the executable.
    session.TemplateFolder = platform::ExecutableFolder();
    testing::RecordingReport ui;
    session.library.LibraryPath = library;
    ASSERT_EQ(ValidateLibrary(session.library), LoadFailure::None);
    session.library.OutputFolder = temp.PathOf("Out");

    // After the first drum program every drum sample goes; after the first loop the other loops and
    // every instrument sample go, long after the scan that listed them.
    const auto remove = [&](const char* relative) {
        // remove_all on a path that is already gone just removes nothing, so repeated removals do
        // no harm.
        fs::remove_all(platform::ToNativePath(library + "\\" + relative));
    };
    ui.onPump = [&](int) {
        // Keys on the latest log line only. Each removal fires at the first pump after that line
        // is logged, and again at every pump while it stays last.
        const std::string last = ui.TextsOf("log").back();
        // Basic Kit is already written, so its samples are copied; the other kits lose theirs.
        if (last == "Basic Kit.mxgrp")
            remove("Samples\\Drums");
        // Once the first loop is tagged, the remaining loops vanish before they are tagged, and
        // the instrument samples vanish before the keygroup stage runs.
        if (last == "Beat 01 [120].wav > 120 BPM") {
            for (const char* loop : {"Samples\\Loops\\Drums\\Beat 02 [90].wav", "Samples\\Loops\\Melodic",
                                     "Samples\\Loops\\Texture.wav"})
                remove(loop);
            remove("Samples\\Instruments");
        }
    };

    // The run still finishes normally despite the missing files.
    EXPECT_EQ(ProcessAll(session, ui), RunOutcome::Finished);

    // The not-found lines follow all the stage lines. Kit samples are named by their group-file
    // references, with forward slashes; loops and instrument samples are named relative to their
    // own folders, with backslashes.
    EXPECT_EQ(ui.TextsOf("log"),
              (std::vector<std::string>{
                  "Basic Kit.mxgrp", "Internal Sounds.mxgrp", "Vintage\\Analog\\Deep Kit.mxgrp",
                  "Vintage\\Velocity Kit.mxgrp", "\\Samples\\Loops\\*.* -> Loops\\*.*",
                  // Loops that vanished before they could be tagged say so.
                  "Beat 01 [120].wav > 120 BPM", "Beat 02 [90].wav NO BMP", "Arp Line [128].wav NO BMP",
                  "Texture.wav NO BMP", "Keygroup: Gravel", "Keygroup: Velvet", "Keygroup: Sub Bass",
                  "Keygroup: Soft Piano", "One Shots\\Stabs\\Stabs.xpm",
                  // What vanished is listed, as the group file or the folder names it.
                  "Deep Kit: Samples/Drums/Kick/Kick Deep.wav not found",
                  "Deep Kit: Samples/Drums/Snare/Rim Click.wav not found",
                  "Deep Kit: Samples/Drums/Perc/G\xC3\xBC" "iro Scrape.wav not found",
                  "Deep Kit: Samples/Drums/Snare/Snare Tape.wav not found",
                  "Velocity Kit: Samples/Drums/Snare/Snare Layer V20.wav not found",
                  "Velocity Kit: Samples/Drums/Snare/Snare Layer V50.wav not found",
                  "Velocity Kit: Samples/Drums/Snare/Snare Layer V90.wav not found",
                  "Velocity Kit: Samples/Drums/Snare/Snare Layer V120.wav not found",
                  "Velocity Kit: Samples/Drums/Kick/Kick Layer V40.wav not found",
                  "Velocity Kit: Samples/Drums/Kick/Kick Layer V110.wav not found",
                  "Velocity Kit: Samples/Drums/Perc/Cowbell.wav not found",
                  "Loops: Drums\\Beat 02 [90].wav not found", "Loops: Melodic\\Arp Line [128].wav not found",
                  "Loops: Texture.wav not found", "Gravel: Bass\\Duo Basses\\Gravel C1.wav not found",
                  "Gravel: Bass\\Duo Basses\\Gravel G1.wav not found",
                  "Gravel: Bass\\Duo Basses\\Gravel C2.wav not found",
                  "Velvet: Bass\\Duo Basses\\Velvet V1 C1.wav not found",
                  "Velvet: Bass\\Duo Basses\\Velvet V4 C1.wav not found",
                  "Velvet: Bass\\Duo Basses\\Velvet V8 C1.wav not found",
                  "Velvet: Bass\\Duo Basses\\Velvet V12 C1.wav not found",
                  "Velvet: Bass\\Duo Basses\\Velvet C2.wav not found", "Sub Bass: Bass\\Sub Bass\\Sub_C1.wav not found",
                  "Sub Bass: Bass\\Sub Bass\\Sub_G1.wav not found", "Sub Bass: Bass\\Sub Bass\\Sub_C2.wav not found",
                  "Soft Piano: Keys\\Soft Piano Samples\\Soft Piano C2.wav not found",
                  "Soft Piano: Keys\\Soft Piano Samples\\Soft Piano E2.wav not found",
                  "Soft Piano: Keys\\Soft Piano Samples\\Soft Piano G#2.wav not found",
                  "Soft Piano: Keys\\Soft Piano Samples\\Soft Piano C3 soft.wav not found",
                  "Soft Piano: Keys\\Soft Piano Samples\\Soft Piano C3 hard.wav not found",
                  "Soft Piano: Keys\\Soft Piano Samples\\Soft Piano C4.wav not found", "****FINISHED****"}));
    // The not-found lines sit under the last heading. No file errors are recorded, so a vanished
    // sample counts only as not found.
    EXPECT_EQ(ui.TextsOf("heading").back(), "****Not converted****");
    EXPECT_TRUE(ui.TextsOf("fileError").empty());
    // The output root's name differs from the library folder's name.
    const std::string root = temp.PathOf("Out\\Kitvane Demo");
    // The only copied samples are Basic Kit's, the one tagged loop and the one-shot stabs. Deep
    // Kit and Velocity Kit programs are written without samples.
    EXPECT_EQ(testing::FilesBelow(root),
              (std::set<std::string>{
                  ".kitvane-index", "Expansion.xml", "Expansion.png",
                  "Kits/Basic Kit.xpm", "Kits/[Previews]/Basic Kit.xpm.wav", "Kits/Kick Round.wav",
                  "Kits/Snare Crisp.wav", "Kits/ClosedHH Tight.wav", "Kits/OpenHH Long.wav",
                  "Kits/Clap Wide.wav", "Kits/Tom Low.wav", "Kits/Shaker Soft.wav", "Kits/Sweep Up.wav",
                  "Kits/Crash Dusk.wav", "Kits/Ride\xC2\xA0Midtown.wav",
                  "Vintage/Analog/Deep Kit.xpm", "Vintage/Velocity Kit.xpm",
                  "Vintage/[Previews]/Velocity Kit.xpm.wav", "Loops/Drums/Beat 01 [120].wav",
                  "Keygroups/Bass/Gravel.xpm", "Keygroups/Bass/Velvet.xpm", "Keygroups/Bass/Sub Bass.xpm",
                  "Keygroups/Keys/Soft Piano.xpm", "One Shots/Stabs/Stabs.xpm", "One Shots/Stabs/Stab Amber.wav",
                  "One Shots/Stabs/Stab Cobalt.wav", "One Shots/Stabs/Stab Dusk.wav"}));
    // The six programs whose samples all vanished keep their filled layers, but every slice end is
    // 0 because nothing could be measured.
    for (const char* program :
         {"Vintage\\Analog\\Deep Kit.xpm", "Vintage\\Velocity Kit.xpm", "Keygroups\\Bass\\Gravel.xpm",
          "Keygroups\\Bass\\Velvet.xpm", "Keygroups\\Bass\\Sub Bass.xpm", "Keygroups\\Keys\\Soft Piano.xpm"}) {
        const std::vector<std::string> ends = SliceEndsOf(root + "\\" + program);
        EXPECT_FALSE(ends.empty()) << program;
        // std::count returns a signed difference, so the size is cast to match.
        EXPECT_EQ(std::count(ends.begin(), ends.end(), "0"), static_cast<long>(ends.size())) << program;
    }
}

}  // namespace
}  // namespace kitvane
