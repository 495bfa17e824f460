#include "events/dialog_template.h"

#include "platform/file_system.h"
#include "text/path_operations.h"

namespace kitvane {
namespace {

using K = ControlKind;
namespace c = control;

// How controls follow a growing window. The library area on the left widens; its two lists share the
// extra width and take all the extra height, and the status line, the progress bar and Stop stay below
// them. The column on the right (banner, options, output) moves with the right edge; Close keeps the
// bottom right corner.
constexpr Growth kFixed{};
constexpr Growth kWiden{0, 100, 0, 0};
constexpr Growth kMoveRight{100, 0, 0, 0};
constexpr Growth kLeftHalf{0, 50, 0, 100};
constexpr Growth kRightHalf{50, 50, 0, 100};
constexpr Growth kRightHalfLabel{50, 50, 0, 0};
constexpr Growth kBelowWiden{0, 100, 100, 0};
constexpr Growth kBelowMoveRight{100, 0, 100, 0};

constexpr ControlSpec kControls[] = {
    // The library area, on the left.
    {c::kLibraryHeading, K::Heading, {7, 7, 338, 8}, "Drag And Drop Maschine Expansion Libraries", kWiden},
    {c::kLibraryExample, K::Text, {7, 19, 240, 8}, "Example: C:\\users\\public\\Documents\\Dark Pressure Library",
     kFixed},
    {c::kLibraryPath, K::Edit, {7, 30, 283, 14}, "", kWiden},
    {c::kLibraryBrowse, K::Button, {293, 30, 52, 14}, "Browse", kMoveRight},
    {c::kNone, K::Text, {7, 51, 45, 8}, "Library Name", kFixed},
    {c::kLibraryName, K::Edit, {56, 49, 110, 14}, "", kFixed},
    {c::kLibraries, K::DropDown, {172, 49, 118, 80}, "", kWiden},
    {c::kLibraryCount, K::Text, {296, 51, 49, 8}, "", kMoveRight},
    {c::kShowKits, K::FirstRadio, {7, 68, 44, 10}, "Kits", kFixed},
    {c::kShowInstruments, K::Radio, {53, 68, 68, 10}, "Instruments", kFixed},
    {c::kShowLastRun, K::Radio, {123, 68, 48, 10}, "Last run", kFixed},
    {c::kMainList, K::ListBox, {7, 81, 146, 235}, "", kLeftHalf},
    {c::kNone, K::Text, {176, 69, 169, 8}, "Waves in the Group", kRightHalfLabel},
    {c::kWavesList, K::ListBox, {158, 81, 187, 235}, "", kRightHalf},
    {c::kStatus, K::ReadOnlyEdit, {7, 320, 338, 14}, "", kBelowWiden},
    // The options, on the right.
    {c::kOptionsHeading, K::Heading, {352, 88, 241, 8}, "Options", kMoveRight},
    {c::kBuildKit, K::CheckBox, {352, 101, 104, 10}, "Build AKAI Drum Kits", kMoveRight},
    {c::kNone, K::Text, {462, 102, 40, 8}, "Kit Volume", kMoveRight},
    {c::kKitVolume, K::DropDown, {505, 100, 57, 59}, "", kMoveRight},
    {c::kKitFolder, K::CheckBox, {352, 115, 120, 10}, "Each Kit in Separate Folder", kMoveRight},
    {c::kOneShots, K::CheckBox, {352, 129, 120, 10}, "One-shot kits", kMoveRight},
    {c::kCopyLoops, K::CheckBox, {352, 143, 125, 10}, "Copy \\Loops\\ folder if exist", kMoveRight},
    {c::kAddBpm, K::CheckBox, {352, 157, 180, 10}, "Add AKAI BPM tag to WAV from loop name *", kMoveRight},
    {c::kCreateKeygroups, K::CheckBox, {352, 171, 180, 10}, "Build AKAI Keygroups from Instruments *",
     kMoveRight},
    {c::kNone, K::Text, {352, 187, 60, 8}, "Keygroup Volume", kMoveRight},
    {c::kKeygroupVolume, K::DropDown, {415, 185, 57, 59}, "", kMoveRight},
    {c::kNone, K::Text, {478, 187, 70, 8}, "Recommended 80%", kMoveRight},
    {c::kNone, K::Text, {352, 203, 60, 8}, "Note Release", kMoveRight},
    {c::kNoteRelease, K::DropDown, {415, 201, 57, 59}, "", kMoveRight},
    // The output area, below the options.
    {c::kOutputHeading, K::Heading, {352, 218, 241, 8}, "Output folder", kMoveRight, HeadingStyle::Centred},
    {c::kOutputFolder, K::Edit, {352, 230, 184, 14}, "", kMoveRight},
    {c::kOutputBrowse, K::Button, {540, 230, 53, 14}, "Browse", kMoveRight},
    {c::kAddLibrarySubfolder, K::CheckBox, {352, 248, 130, 10}, "Add \\<library name>\\ subfolder", kMoveRight},
    {c::kExpansion, K::CheckBox, {490, 248, 103, 10}, "MPC expansion", kMoveRight},
    {c::kProcessAll, K::Button, {417, 262, 111, 26}, "Process All", kMoveRight},
    {c::kOutputInfo, K::CentredText, {352, 292, 241, 8}, "", kMoveRight},
    {c::kRunSummary, K::CentredText, {352, 304, 241, 8}, "", kMoveRight},
    {c::kOpenOutput, K::Button, {417, 316, 111, 14}, "Open output folder", kMoveRight},
    // The bottom row: the run's progress with its Stop on the left, Close on the right.
    {c::kProgress, K::ProgressBar, {7, 338, 282, 14}, "", kBelowWiden},
    {c::kStop, K::Button, {293, 338, 52, 14}, "Stop", kBelowMoveRight},
    {c::kClose, K::Button, {521, 338, 72, 14}, "Close", kBelowMoveRight},
    // The banner, the version and the link above the options; the hidden developer buttons.
    {c::kNone, K::Banner, {352, 7, 241, 62}, "", kMoveRight},
    {c::kVersion, K::Text, {354, 73, 73, 8}, "", kMoveRight},
    {c::kGuideLink, K::Link, {440, 72, 84, 14}, "Guide and Updates", kMoveRight},
    {c::kLoadWav, K::HiddenButton, {354, 100, 50, 14}, "Load Wav", kMoveRight},
    {c::kLoadGroup, K::HiddenButton, {354, 118, 50, 14}, "Load MXgrp", kMoveRight},
    {c::kRiffTest, K::HiddenButton, {354, 136, 50, 14}, "Test", kMoveRight},
    {c::kHelp, K::HiddenButton, {354, 154, 50, 14}, "Help", kMoveRight},
};

int Share(int extra, int percent) {
    return extra * percent / 100;
}

}  // namespace

std::span<const ControlSpec> MainWindowControls() {
    return kControls;
}

PixelRect GrownRect(const PixelRect& atMinimum, const Growth& growth, int extraWidth, int extraHeight) {
    // The left edge moves by its share; the right edge by the shares of both moving and growing, so
    // controls that meet at the minimum size still meet.
    const int left = atMinimum.left + Share(extraWidth, growth.moveX);
    const int right = atMinimum.left + atMinimum.width + Share(extraWidth, growth.moveX + growth.growX);
    const int top = atMinimum.top + Share(extraHeight, growth.moveY);
    const int bottom = atMinimum.top + atMinimum.height + Share(extraHeight, growth.moveY + growth.growY);
    return {left, top, right - left, bottom - top};
}

std::string GuidePath(const std::string& executableFolder) {
    const std::string beside = executableFolder + "\\" + kGuideFile;
    const std::string shared = FolderOfPath(FolderOfPath(executableFolder)) + "\\share\\kitvane\\" + kGuideFile;
    if (!platform::PathExists(beside) && platform::PathExists(shared))
        return shared;
    return beside;
}

}  // namespace kitvane
