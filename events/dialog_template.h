#pragma once
// The main window's controls as a table: id, kind, rectangle in dialog units, caption and how the control
// follows the window as it grows, with the window's fixed texts and lists. Both windows, the Qt one and
// the native Windows one, are made from it. Dialog units become pixels through the base units of the
// dialog font, so the layout keeps its proportions with whatever font the platform gives the window.
#include <span>
#include <string>

namespace kitvane {

// Control ids of the main window that code refers to.
namespace control {
inline constexpr int kClose = 1;
inline constexpr int kLoadWav = 1000;
inline constexpr int kLoadGroup = 1001;
inline constexpr int kLibraryPath = 1002;
inline constexpr int kMainList = 1004;
inline constexpr int kWavesList = 1005;
inline constexpr int kOutputFolder = 1006;
inline constexpr int kOutputBrowse = 1007;
inline constexpr int kProcessAll = 1008;
inline constexpr int kAddLibrarySubfolder = 1009;
inline constexpr int kLibraryName = 1010;
inline constexpr int kProgress = 1011;
inline constexpr int kLibraryBrowse = 1013;
inline constexpr int kGuideLink = 1015;
inline constexpr int kHelp = 1017;
inline constexpr int kOutputInfo = 1018;
inline constexpr int kStatus = 1019;
inline constexpr int kKitVolume = 1020;
inline constexpr int kCopyLoops = 1021;
inline constexpr int kCreateKeygroups = 1022;
inline constexpr int kShowKits = 1023;
inline constexpr int kShowInstruments = 1024;
inline constexpr int kKeygroupVolume = 1025;
inline constexpr int kNoteRelease = 1026;
inline constexpr int kKitFolder = 1027;
inline constexpr int kVersion = 1028;
inline constexpr int kBuildKit = 1029;
inline constexpr int kOptionsHeading = 1030;
inline constexpr int kOutputHeading = 1031;
inline constexpr int kLibraryHeading = 1032;
inline constexpr int kRiffTest = 1033;
inline constexpr int kAddBpm = 1034;
inline constexpr int kOneShots = 1035;
inline constexpr int kExpansion = 1036;
inline constexpr int kStop = 1037;
inline constexpr int kOpenOutput = 1038;
inline constexpr int kLibraries = 1039;
inline constexpr int kLibraryCount = 1040;
inline constexpr int kRunSummary = 1041;
inline constexpr int kShowLastRun = 1042;
inline constexpr int kLibraryExample = 1043;
inline constexpr int kNone = 0;  // static texts and the banner, which nothing addresses
}  // namespace control

enum class ControlKind {
    Heading,        // a coloured header bar
    Text,           // static text, left-aligned
    CentredText,    // static text, centred
    Edit,           // single-line edit field
    ReadOnlyEdit,   // single-line edit field the user can't change
    Button,         // push button; none is the default, so Enter in a field never presses one
    HiddenButton,   // a button that exists but is never shown
    FirstRadio,     // first radio button of a group
    Radio,          // further radio button of the same group
    CheckBox,       // two-state check box
    ListBox,        // unsorted single-selection list that reports selection changes
    DropDown,       // drop-down list; the rectangle's height is that of the open list
    ProgressBar,    // progress bar
    Banner,         // the picture, shown at its own size
    Link,           // a link, sized to fit its caption
};

// A rectangle in dialog units.
struct DialogRect {
    int left;
    int top;
    int width;
    int height;
};

// How a control follows the window when it is larger than its minimum size: the share of the extra width
// by which its left edge moves and its width grows, and the same for the extra height, in percent. The
// lists share the extra room; the controls beside and below them move along.
struct Growth {
    int moveX = 0;
    int growX = 0;
    int moveY = 0;
    int growY = 0;
};

// A rectangle in pixels.
struct PixelRect {
    int left;
    int top;
    int width;
    int height;
};

// Where a control placed at atMinimum lies when the window is extraWidth and extraHeight pixels larger
// than its minimum size.
PixelRect GrownRect(const PixelRect& atMinimum, const Growth& growth, int extraWidth, int extraHeight);

// A heading's static style, which picks its bar colour (its text is centred whatever the style).
enum class HeadingStyle { Left, Centred, Right };

struct ControlSpec {
    int id;
    ControlKind kind;
    DialogRect dialogUnits;
    const char* caption;
    Growth growth = {};
    HeadingStyle headingStyle = HeadingStyle::Left;
};

// The controls in creation (and tab) order.
std::span<const ControlSpec> MainWindowControls();

// The size of the window's client area in dialog units: its minimum size, and its size at start.
inline constexpr int kMainWindowWidth = 600;
inline constexpr int kMainWindowHeight = 358;
// The banner's picture, in pixels.
inline constexpr int kBannerWidth = 370;
inline constexpr int kBannerHeight = 100;

inline constexpr const char* kMainWindowTitle = "Kitvane - Maschine Expansion to AKAI MPC & Force";
// The title of the window's message boxes: the product's name, not the executable's.
inline constexpr const char* kMessageBoxTitle = "Kitvane";
inline constexpr const char* kAboutItem = "&About Kitvane...";
// The About item's command id in the system menu; the platform keeps the low four bits of a system
// command for itself.
inline constexpr unsigned kAboutCommand = 0x0010;
// The guide that the link opens: beside the executable (the build tree, the Windows folder), or, once
// installed on Linux, in <prefix>/share/kitvane while the executable lies in <prefix>/lib/kitvane.
inline constexpr const char* kGuideFile = "guide.html";
// The guide's path text for the executable in executableFolder: the first of the two places that holds
// it, or the place beside the executable when neither does.
std::string GuidePath(const std::string& executableFolder);
inline constexpr const char* kDropDuringRun = "A run is in progress: the dropped folder was not loaded";
// The status line when nothing opened a folder or page the window asked the system to open.
inline std::string NotOpenedText(const std::string& address) {
    return "Can't open " + address;
}

// The drop-down lists' items, in order: both volume lists, and the note release list.
inline constexpr const char* kVolumeItems[] = {"100%", "90%", "80%", "75%"};
inline constexpr const char* kReleaseItems[] = {"Short", "Medium", "Long"};

// The controls that a run switches off: every input, but neither list, the status line, the progress
// bar, the link nor the Stop button.
inline constexpr int kRunLockedControls[] = {
    control::kProcessAll,     control::kKitVolume,
    control::kClose,          control::kAddLibrarySubfolder,
    control::kLibraryBrowse,  control::kOutputBrowse,
    control::kOutputFolder,   control::kLibraryName,
    control::kLibraryPath,    control::kCopyLoops,
    control::kKitFolder,      control::kShowInstruments,
    control::kShowKits,       control::kCreateKeygroups,
    control::kBuildKit,       control::kAddBpm,
    control::kKeygroupVolume, control::kNoteRelease,
    control::kOneShots,       control::kExpansion,
    control::kLibraries,      control::kShowLastRun,
};

// Controls that start hidden: Stop shows only during a run (while the locked controls are off); the
// summary of a run and the button that opens its output show once a run has finished, until the next
// run starts; the list of a collection's libraries and their count show only while several are loaded;
// the choice of the last run's log shows once there is one.
inline constexpr int kHiddenAtStartControls[] = {
    control::kStop,      control::kRunSummary,   control::kOpenOutput,
    control::kLibraries, control::kLibraryCount, control::kShowLastRun,
};
inline constexpr int kShownDuringRunControls[] = {control::kStop};
inline constexpr int kShownAfterRunControls[] = {control::kRunSummary, control::kOpenOutput};
inline constexpr int kShownWithCollectionControls[] = {control::kLibraries, control::kLibraryCount};

}  // namespace kitvane
