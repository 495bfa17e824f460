// The native window under test: the real dialog, driven through its messages, compared with what the
// command line prints and writes for the same library.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "events/dialog_template.h"
#include "events/sample_playing.h"
#include "session/version.h"
#include "win32/registry_profile.h"
#include "win32/wide_text.h"
#include "cli/demo_library.h"
#include "convert/rerun_index.h"
#include "platform/file_system.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_behaviours.h"
#include "tests/win32/dialog_driver.h"

namespace kitvane {
namespace {

namespace c = control;
namespace fs = std::filesystem;
using testing::AnsweringSeams;
using testing::DialogDriver;
using testing::TempFolder;
using win32::Narrow;
using win32::Widen;

// The profile of this executable: Kitvane\<test executable's name>\Settings.
const std::wstring kSettingsKey = L"Software\\Kitvane\\" + win32::ApplicationName();
// Settings live in a Settings subkey. SetUp and TearDown delete the whole per-executable key above
// it.
const std::wstring kSectionKey = kSettingsKey + L"\\Settings";

// Runs the command line built beside this test and returns what it printed, line by line.
std::vector<std::wstring> CommandLineOutput(const std::vector<std::wstring>& arguments) {
    // The executable path and every argument are quoted, so paths with spaces or letters beyond
    // ASCII reach the command line as single arguments.
    std::wstring command = L"\"" + Widen(platform::ExecutableFolder()) + L"\\kitvane-cli.exe\"";
    for (const std::wstring& argument : arguments)
        command += L" \"" + argument + L"\"";
    // The pipe handles are inheritable so the child can write its standard output to the pipe. The
    // reading end is then made non-inheritable, so the child holds only the writing end.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    ::CreatePipe(&reading, &writing, &inherited, 0);
    ::SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writing;
    // Error output goes to the test's own error stream and is not part of the returned lines.
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                          nullptr, nullptr, &startup, &process);
    const DWORD startError = started ? 0 : ::GetLastError();
    ::CloseHandle(writing);
    std::string output;
    char buffer[4096];
    DWORD got = 0;
    // Reads until ReadFile fails or returns no bytes, which happens once the child has closed its
    // end.
    while (started && ::ReadFile(reading, buffer, sizeof buffer, &got, nullptr) && got > 0)
        output.append(buffer, got);
    ::CloseHandle(reading);
    EXPECT_TRUE(started) << "error " << startError << ": " << Narrow(command);
    // The wait comes after reading. A child that fills the pipe would otherwise block on its write
    // while this process waited for it to exit.
    if (started) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    }
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    // Lines are split at '\n' and a trailing '\r' is dropped. Text after the last newline is not
    // returned, so output "a\r\nb" gives just "a".
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(Widen(line));
    }
    return lines;
}

// Every file below a folder (path text), by its path relative to the folder, with its bytes; read
// through the core's file system, which takes paths of any length. The rerun index is left out: it
// records when each run wrote and checked, so no two runs write the same one.
void CollectFiles(const std::string& folder, const std::string& relative,
                  std::map<std::string, std::string>& files) {
    // Recurses into subfolders, keying each file by its relative path with backslashes, such as
    // "Sub\\File.xpm".
    for (const platform::DirectoryEntry& entry : platform::ListDirectory(folder)) {
        if (entry.name == kRerunIndexName)
            continue;
        const std::string path = folder + "\\" + entry.name;
        if (entry.status.isDirectory) {
            CollectFiles(path, relative + entry.name + "\\", files);
        } else {
            // A file that cannot be read is stored as empty text, so it compares equal to an empty
            // file.
            files[relative + entry.name] = platform::ReadWholeFile(path).value_or("");
        }
    }
}

std::map<std::string, std::string> FilesBelow(const std::string& folder) {
    std::map<std::string, std::string> files;
    CollectFiles(folder, "", files);
    return files;
}

// Removes a folder of any path length, which the temporary folder's own cleanup can't.
void RemoveTree(const std::string& folder) {
    for (const platform::DirectoryEntry& entry : platform::ListDirectory(folder)) {
        const std::string path = folder + "\\" + entry.name;
        if (entry.status.isDirectory) {
            RemoveTree(path);
        } else {
            ::DeleteFileW((L"\\\\?\\" + Widen(path)).c_str());
        }
    }
    ::RemoveDirectoryW((L"\\\\?\\" + Widen(folder)).c_str());
}

std::optional<DWORD> StoredDword(const std::wstring& name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    // RRF_RT_REG_DWORD restricts the read to DWORD values. A missing value, or one of another
    // type, gives nullopt, which tests use to show a value was never written.
    if (::RegGetValueW(HKEY_CURRENT_USER, kSectionKey.c_str(), name.c_str(), RRF_RT_REG_DWORD, nullptr,
                       &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<std::wstring> StoredString(const std::wstring& name) {
    // The value is read into a fixed buffer of 1024 wide characters. A longer string makes
    // RegGetValueW fail, which also gives nullopt.
    wchar_t value[1024];
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, kSectionKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(value);
}

void Store(const std::wstring& name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    // An ASSERT in a void helper returns from this helper only. The test calling it carries on.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kSectionKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                &key, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    ::RegCloseKey(key);
}

void StoreString(const std::wstring& name, const std::wstring& text) {
    // The size counts the terminating NUL, as REG_SZ data includes it: "E:" stores three wide
    // characters, six bytes.
    Store(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void StoreDword(const std::wstring& name, DWORD value) {
    Store(name, REG_DWORD, &value, sizeof value);
}

// Every test starts as a first start: nothing stored.
class NativeWindow : public ::testing::Test {
protected:
    // Deleting the whole key before and after each test makes every run a first start and leaves
    // nothing behind for the next one.
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey.c_str()); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKey.c_str()); }

    AnsweringSeams seams;
};

// A demo library at a path beyond 260 characters, with names beyond ASCII, and an output folder beside.
class NativeWindowWithLibrary : public NativeWindow {
protected:
    void SetUp() override {
        NativeWindow::SetUp();
        // The folder name with letters beyond ASCII, followed by two folders of 110 characters,
        // pushes the library's path past 260 characters. The assertion below checks this.
        const std::string deep =
            "Bibliothèque ünï 音楽\\" + std::string(110, 'a') + "\\" + std::string(110, 'b');
        library = temp.MakeFolder(deep + "\\Démo Library");
        // The demo library is written with default options. If it cannot be written, the fixture
        // stops the test here.
        ASSERT_EQ(cli::WriteDemoLibrary(library, {}), cli::DemoOutcome::Written);
        ASSERT_GT(library.size(), 260u);
        // The output folder sits beside the library under the same deep folder and is not created
        // here.
        output = temp.PathOf(deep + "\\Sortie");
    }
    void TearDown() override {
        // The long-path contents are removed here, before the TempFolder member is destroyed.
        RemoveTree(temp.Path());
        NativeWindow::TearDown();
    }
    // Where the window's run writes: the output folder and the library's name.
    std::string OutputRoot() const { return output + "\\Démo"; }

    TempFolder temp;
    std::string library;
    std::string output;
};

TEST_F(NativeWindow, FirstStartShowsTheTableAndTheDefaults) {
    DialogDriver::Run(seams, [](DialogDriver& user) {
        for (const ControlSpec& spec : MainWindowControls()) {
            // Controls with no id, links and empty captions are skipped. Every other control must
            // show exactly its template caption at first start.
            if (spec.id != c::kNone && spec.kind != ControlKind::Link && *spec.caption != '\0') {
                EXPECT_EQ(Narrow(user.TextOf(spec.id)), spec.caption) << spec.id;
            }
        }
        // The wide literal and KITVANE_VERSION are joined at compile time into one expected text.
        EXPECT_EQ(user.TextOf(c::kVersion), L"Version " KITVANE_VERSION);
        EXPECT_EQ(user.TextOf(c::kLibraryName), L"<library name>");
        EXPECT_EQ(user.TextOf(c::kOutputInfo), L"\\<library name>\\");
        const std::pair<int, bool> boxes[] = {{c::kBuildKit, true},   {c::kCreateKeygroups, true},
                                              {c::kKitFolder, false}, {c::kCopyLoops, true},
                                              {c::kAddBpm, true},     {c::kAddLibrarySubfolder, true},
                                              {c::kShowKits, true},   {c::kShowInstruments, false}};
        for (const auto& [id, checked] : boxes)
            EXPECT_EQ(user.IsChecked(id), checked) << id;
        // Selections are positions in each drop-down. Kit volume starts on its first entry,
        // keygroup volume on its third, and note release on the second of its three.
        EXPECT_EQ(user.Selection(c::kKitVolume), 0);
        EXPECT_EQ(user.Selection(c::kKeygroupVolume), 2);
        EXPECT_EQ(user.Selection(c::kNoteRelease), 1);
        EXPECT_EQ(::SendMessageW(user.Control(c::kNoteRelease), CB_GETCOUNT, 0, 0), 3);

        // The frame: icons, and the About item at the end of the system menu.
        EXPECT_NE(::SendMessageW(user.Window(), WM_GETICON, ICON_BIG, 0), 0);
        EXPECT_NE(::SendMessageW(user.Window(), WM_GETICON, ICON_SMALL, 0), 0);
        wchar_t item[64] = {};
        ::GetMenuStringW(::GetSystemMenu(user.Window(), FALSE), kAboutCommand, item, 64, MF_BYCOMMAND);
        EXPECT_STREQ(item, L"&About Kitvane...");
    });
}

TEST_F(NativeWindow, HeadingsAreBarsInTheColourOfTheirStyle) {
    DialogDriver::Run(seams, [](DialogDriver& user) {
        const std::pair<int, COLORREF> headings[] = {{c::kLibraryHeading, RGB(86, 152, 233)},
                                                     {c::kOptionsHeading, RGB(86, 152, 233)},
                                                     {c::kOutputHeading, RGB(192, 128, 128)}};
        for (const auto& [id, colour] : headings) {
            // What the display shows, once the window's thread has painted the bar.
            HWND heading = user.Control(id);
            ::InvalidateRect(heading, nullptr, FALSE);
            COLORREF shown = CLR_INVALID;
            for (int attempt = 0; attempt < 200 && shown != colour; ++attempt) {
                ::SendMessageW(user.Window(), WM_NULL, 0, 0);
                ::Sleep(25);
                HDC dc = ::GetDC(heading);
                shown = ::GetPixel(dc, 1, 1);
                ::ReleaseDC(heading, dc);
            }
            EXPECT_EQ(shown, colour) << id;
        }
    });
}

// A control's rectangle in its window's client area.
RECT PlaceOf(HWND control) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

SIZE SizeOf(const RECT& rect) {
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Every visible control lies inside the client area, and no two overlap.
void ExpectControlsInsideAndApart(HWND window) {
    RECT client;
    ::GetClientRect(window, &client);
    std::vector<std::pair<std::string, RECT>> shown;
    for (HWND child = ::GetWindow(window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        const std::string name = std::to_string(::GetDlgCtrlID(child)) + " " + Narrow(testing::WindowTextOf(child));
        const RECT place = PlaceOf(child);
        RECT inside;
        ::IntersectRect(&inside, &place, &client);
        EXPECT_TRUE(::EqualRect(&inside, &place)) << name << " lies outside the window";
        for (const auto& [otherName, other] : shown) {
            RECT overlap;
            EXPECT_FALSE(::IntersectRect(&overlap, &place, &other)) << name << " overlaps " << otherName;
        }
        shown.emplace_back(name, place);
    }
}

// Run twice by scripts/test-windows-dialog: at the system's scale of 100 % and of 150 %.
TEST_F(NativeWindow, FitsALaptopScreenAndGivesTheListsTheRoomItGains) {
    DialogDriver::Run(seams, [](DialogDriver& user) {
        HWND window = user.Window();
        HDC screen = ::GetDC(nullptr);
        // LOGPIXELSY of the screen gives the system's scale: 96 at 100 % and 144 at 150 %.
        const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        // When KITVANE_DIALOG_DPI is set in the environment, the test also confirms the system
        // really runs at that scale.
        if (const char* expected = std::getenv("KITVANE_DIALOG_DPI")) {
            EXPECT_EQ(dpi, std::atoi(expected)) << "the system's scale";
        }
        std::printf("At %d dots per inch:\n", dpi);
        // The controls hidden at start are shown without activation, so the bounds and overlap
        // checks cover them too.
        for (int id : kHiddenAtStartControls)
            ::ShowWindow(user.Control(id), SW_SHOWNA);

        // Asked to be smaller, it keeps its minimum size, which a laptop's screen holds whole.
        ::SetWindowPos(window, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT frame;
        ::GetWindowRect(window, &frame);
        // MulDiv scales pixels back to 100 %. For example, a frame 1500 pixels wide at 144 dots
        // per inch counts as 1000.
        const SIZE logical{::MulDiv(SizeOf(frame).cx, 96, dpi), ::MulDiv(SizeOf(frame).cy, 96, dpi)};
        std::printf("  the smallest window is %ld x %ld pixels, %ld x %ld at 100 %%\n", SizeOf(frame).cx,
                    SizeOf(frame).cy, logical.cx, logical.cy);
        // At 100 % the smallest window must fit 1240 by 680.
        EXPECT_LE(logical.cx, 1240);
        EXPECT_LE(logical.cy, 680);
        ExpectControlsInsideAndApart(window);

        // Enlarged, the lists take the room; Close keeps the bottom right corner.
        const RECT mainList = PlaceOf(user.Control(c::kMainList));
        const RECT wavesList = PlaceOf(user.Control(c::kWavesList));
        const RECT close = PlaceOf(user.Control(c::kClose));
        RECT client;
        ::GetClientRect(window, &client);
        // The window grows by 60 by 40. Each list gains the full 40 in height, the two lists share
        // the 60 in width, and Close keeps its distance from the bottom right corner.
        constexpr SIZE kGrowth{60, 40};
        ::SetWindowPos(window, nullptr, 0, 0, SizeOf(frame).cx + kGrowth.cx, SizeOf(frame).cy + kGrowth.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ExpectControlsInsideAndApart(window);
        EXPECT_EQ(SizeOf(PlaceOf(user.Control(c::kMainList))).cy, SizeOf(mainList).cy + kGrowth.cy);
        EXPECT_EQ(SizeOf(PlaceOf(user.Control(c::kWavesList))).cy, SizeOf(wavesList).cy + kGrowth.cy);
        // Only the sum of the two widths is checked, so the 60 pixels may be split between the
        // lists in any way.
        EXPECT_EQ(SizeOf(PlaceOf(user.Control(c::kMainList))).cx + SizeOf(PlaceOf(user.Control(c::kWavesList))).cx,
                  SizeOf(mainList).cx + SizeOf(wavesList).cx + kGrowth.cx);
        RECT grownClient;
        ::GetClientRect(window, &grownClient);
        const RECT grownClose = PlaceOf(user.Control(c::kClose));
        EXPECT_EQ(grownClient.right - grownClose.right, client.right - close.right);
        EXPECT_EQ(grownClient.bottom - grownClose.bottom, client.bottom - close.bottom);
    });
}

TEST_F(NativeWindowWithLibrary, DroppedLibraryListsWhatTheCommandLineShows) {
    DialogDriver::Run(seams, [this](DialogDriver& user) {
        // Drop sends the message, so the library is loaded by the time it returns.
        user.Drop({Widen(library)});
        EXPECT_EQ(user.TextOf(c::kLibraryPath), Widen(library));
        EXPECT_EQ(user.TextOf(c::kLibraryName), L"Démo");
        EXPECT_EQ(user.TextOf(c::kOutputInfo), L"\\Démo\\");

        // The first pass checks the kits view and the second the instruments view.
        // kShowInstruments is clicked only in the second pass and is not clicked back.
        for (const bool instruments : {false, true}) {
            std::vector<std::wstring> listed = CommandLineOutput(
                instruments ? std::vector<std::wstring>{L"list", Widen(library), L"--instruments"}
                            : std::vector<std::wstring>{L"list", Widen(library)});
            // The command line prints the kits caption first and the instruments caption second.
            // Each row follows as "index: text".
            ASSERT_GE(listed.size(), 2u);
            if (instruments)
                user.Click(c::kShowInstruments);
            EXPECT_EQ(user.TextOf(c::kShowKits), listed[0]);
            EXPECT_EQ(user.TextOf(c::kShowInstruments), listed[1]);
            // The command line numbers its rows.
            const std::vector<std::wstring> rows = user.Rows(c::kMainList);
            std::vector<std::wstring> numbered;
            for (std::size_t row = 0; row < rows.size(); ++row)
                numbered.push_back(std::to_wstring(row) + L": " + rows[row]);
            // The window's rows, numbered from 0, must match the command line's lines from the
            // third one on.
            EXPECT_EQ(numbered, std::vector<std::wstring>(listed.begin() + 2, listed.end()));

            // Each row, and its first wave, as the command line's show prints them.
            for (std::size_t row = 0; row < rows.size(); ++row) {
                const std::wstring rowText = std::to_wstring(row);
                const std::wstring which = instruments ? L"--instrument" : L"--kit";
                user.SelectRow(c::kMainList, static_cast<int>(row));
                std::vector<std::wstring> shown = user.Rows(c::kWavesList);
                // The command line's show output ends with "status: " and the status text, so the
                // window's wave rows get the same line appended.
                shown.push_back(L"status: " + user.TextOf(c::kStatus));
                EXPECT_EQ(shown, CommandLineOutput({L"show", Widen(library), which, rowText})) << row;
                // A row without waves has no wave to select, so only the row itself is compared.
                if (user.Rows(c::kWavesList).empty())
                    continue;
                user.SelectRow(c::kWavesList, 0);
                // Selecting a wave changes only the status. The wave rows stay the same, so only
                // the last line is replaced.
                shown.back() = L"status: " + user.TextOf(c::kStatus);
                EXPECT_EQ(shown,
                          CommandLineOutput({L"show", Widen(library), which, rowText, L"--wave", L"0"}))
                    << row;
            }
        }
    });
}

TEST_F(NativeWindowWithLibrary, EnterLoadsATypedLibraryAndNeitherEnterNorEscapeCloses) {
    const INT_PTR closedAs = DialogDriver::Run(seams, [this](DialogDriver& user) {
        // Typed and entered, the library loads as a drop would.
        user.FocusOn(c::kLibraryPath);
        user.TypeInto(c::kLibraryPath, Widen(library));
        // PressKey posts the keys and settles, so the library has loaded by the time it returns.
        user.PressKey(VK_RETURN);
        EXPECT_EQ(user.TextOf(c::kShowKits), L"Kits (4)");
        EXPECT_EQ(user.Rows(c::kMainList).size(), 4u);
        // Enter in the output field takes the folder as a confirmed browse does.
        user.FocusOn(c::kOutputFolder);
        user.TypeInto(c::kOutputFolder, L"E:\\Out\\");
        user.PressKey(VK_RETURN);
        // The trailing backslash is dropped. Enter stores the folder under OutLib, as a confirmed
        // browse does.
        EXPECT_EQ(user.TextOf(c::kOutputFolder), L"E:\\Out");
        EXPECT_EQ(StoredString(L"OutLib"), L"E:\\Out");

        // Neither key closes the window or presses a button, whichever control has the focus.
        seams.nextFolder = L"F:\\Picked";
        for (const int focused : {c::kLibraryPath, c::kOutputFolder, c::kKitFolder, c::kMainList, c::kKitVolume,
                                  c::kOutputBrowse, c::kClose}) {
            for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
                user.FocusOn(focused);
                user.PressKey(key);
                EXPECT_TRUE(::IsWindowVisible(user.Window())) << focused << " " << key;
            }
        }
        EXPECT_EQ(user.TextOf(c::kOutputFolder), L"E:\\Out");
        // Space presses the focused button; Alt+F4 closes the window, as a close request.
        user.FocusOn(c::kOutputBrowse);
        // Space on the focused Browse button presses it, which takes the queued folder.
        user.PressKey(VK_SPACE);
        EXPECT_EQ(user.TextOf(c::kOutputFolder), L"F:\\Picked");
        user.FocusOn(c::kLibraryPath);
        user.PressAltKey(VK_F4);
        user.Settle();  // the close request that Alt+F4 posts
        EXPECT_FALSE(::IsWindow(user.Window()));
    });
    // Closing with Alt+F4 ends the window as a cancel.
    EXPECT_EQ(closedAs, IDCANCEL);
}

TEST_F(NativeWindowWithLibrary, TypedPathsAreFollowedLoadedAndNeverRunUnloaded) {
    DialogDriver::Run(seams, [this](DialogDriver& user) {
        // The destination line follows the output field and the library name as they are typed.
        user.TypeInto(c::kOutputFolder, L"E:\\Typed");
        // The library part shows the placeholder "<library name>" until a library is loaded.
        EXPECT_EQ(user.TextOf(c::kOutputInfo), L"E:\\Typed\\<library name>\\");

        // A library path typed and left with Tab is loaded; the focus goes on.
        user.FocusOn(c::kLibraryPath);
        user.TypeInto(c::kLibraryPath, Widen(library));
        user.PressKey(VK_TAB);
        EXPECT_TRUE(user.WaitForText(c::kShowKits, L"Kits (4)")) << Narrow(user.TextOf(c::kShowKits));
        // Tab both loads the library and moves the focus on to the next control, the library
        // Browse button.
        EXPECT_EQ(user.FocusedControl(), c::kLibraryBrowse);
        EXPECT_EQ(user.TextOf(c::kOutputInfo), L"E:\\Typed\\Démo\\");
        user.TypeInto(c::kLibraryName, L"Mine");
        EXPECT_EQ(user.TextOf(c::kOutputInfo), L"E:\\Typed\\Mine\\");
        EXPECT_TRUE(seams.messages.empty());

        // Process All on a typed folder that is not the loaded library loads it first, and refuses to run
        // when that fails, with the load's own message.
        user.TypeInto(c::kLibraryPath, Widen(temp.MakeFolder("Nothing here")));
        user.TypeInto(c::kOutputFolder, Widen(output));
        user.Click(c::kProcessAll);
        ASSERT_EQ(seams.messages.size(), 1u);
        EXPECT_TRUE(seams.messages[0].starts_with(L"Can't find Groups or Kits sub-folder"))
            << Narrow(seams.messages[0]);
        EXPECT_FALSE(::IsWindowVisible(user.Control(c::kRunSummary)));
    });
    // Checked after the window has closed: the refused run wrote nothing to the output folder.
    EXPECT_TRUE(platform::ListDirectory(output).empty());
}

TEST_F(NativeWindowWithLibrary, DoubleClickOrSpaceOnAPadOrKeygroupPlaysItsSample) {
    // With playReport set, each play posts kNoSoundOutputText back to the window, which shows it
    // in the status line.
    seams.playReport = kNoSoundOutputText;  // the window shows what the player says
    DialogDriver::Run(seams, [this](DialogDriver& user) {
        user.Drop({Widen(library)});
        user.SelectRow(c::kMainList, 0);
        // The double click on row 1 of the kit's pads plays the first recorded sample and also
        // selects that row.
        user.DoubleClickRow(c::kWavesList, 1);
        EXPECT_EQ(::SendMessageW(user.Control(c::kWavesList), LB_GETCURSEL, 0, 0), 1);
        user.Click(c::kShowInstruments);
        user.SelectRow(c::kMainList, 0);
        user.SelectRow(c::kWavesList, 1);
        user.FocusOn(c::kWavesList);
        // Space on the focused waves list plays the selected keygroup row, which is the second
        // recorded sample.
        user.PressKey(VK_SPACE);
        EXPECT_TRUE(user.WaitForText(c::kStatus, Widen(kNoSoundOutputText))) << Narrow(user.TextOf(c::kStatus));
        EXPECT_EQ(::SendMessageW(user.Control(c::kWavesList), LB_GETCURSEL, 0, 0), 1);
        // Space elsewhere plays nothing.
        user.FocusOn(c::kMainList);
        // Space with the main list focused must not add a third sample, as the size check after
        // the run shows.
        user.PressKey(VK_SPACE);
    });
    ASSERT_EQ(seams.playedSamples.size(), 2u);
    for (const std::string& sample : seams.playedSamples) {
        // Samples are passed as full paths inside the library, and each must be a readable file.
        EXPECT_TRUE(sample.starts_with(library + "\\")) << sample;
        EXPECT_TRUE(platform::ReadWholeFile(sample).has_value()) << sample;
    }
    EXPECT_NE(seams.playedSamples[0], seams.playedSamples[1]);
}

// Records, when the window takes a probe message out of its queue, which input controls are enabled.
struct EnabledProbe {
    // The fields are static because the hook is a plain callback with no context of its own. The
    // test sets the window and clears the results before installing the hook.
    static inline HWND window = nullptr;
    static inline std::vector<bool> enabled;
    static inline bool stopShown = false;
    static constexpr WPARAM kMarker = 0x6B76;

    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        // Only taking the probe marker triggers a recording, so a single posted probe records one
        // snapshot.
        if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_NULL &&
            message->wParam == kMarker) {
            // One flag is recorded per run-locked control, followed by the main list, the waves
            // list and Stop, in that order.
            for (int id : kRunLockedControls)
                enabled.push_back(::IsWindowEnabled(::GetDlgItem(window, id)) != FALSE);
            for (int id : {c::kMainList, c::kWavesList, c::kStop})
                enabled.push_back(::IsWindowEnabled(::GetDlgItem(window, id)) != FALSE);
            stopShown = ::IsWindowVisible(::GetDlgItem(window, c::kStop)) != FALSE;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

TEST_F(NativeWindowWithLibrary, ProcessAllWritesWhatTheCommandLineWrites) {
    // Read here on the window's thread before Run starts, because the hook must be installed on
    // that thread.
    DWORD uiThread = ::GetCurrentThreadId();
    DialogDriver::Run(seams, [this, uiThread](DialogDriver& user) {
        user.Drop({Widen(library)});
        user.TypeInto(c::kOutputFolder, Widen(output));
        EnabledProbe::window = user.Window();
        EnabledProbe::enabled.clear();
        HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, EnabledProbe::Hook, nullptr, uiThread);
        // In the queue behind the click: a probe and a drop, which the run's first pump takes.
        user.PostClick(c::kProcessAll);
        ::PostMessageW(user.Window(), WM_NULL, EnabledProbe::kMarker, 0);
        // This drop also waits in the queue during the run. The check below shows the run did not
        // load it.
        user.PostDrop({Widen(temp.Path())});
        ASSERT_TRUE(user.WaitForText(c::kStatus, L"All Done!"));
        ::UnhookWindowsHookEx(hook);

        // During the run every input was off, both lists and Stop on, and Stop shown; after it, all
        // inputs are on again and Stop is gone.
        std::vector<bool> expected(std::size(kRunLockedControls), false);
        // The expected snapshot is every run-locked control off, followed by both lists and Stop
        // on.
        expected.insert(expected.end(), {true, true, true});
        EXPECT_EQ(EnabledProbe::enabled, expected);
        EXPECT_TRUE(EnabledProbe::stopShown);
        EXPECT_FALSE(::IsWindowVisible(user.Control(c::kStop)));
        for (int id : kRunLockedControls)
            EXPECT_TRUE(::IsWindowEnabled(user.Control(id))) << id;

        // What was made, and the button that opens it.
        EXPECT_TRUE(::IsWindowVisible(user.Control(c::kRunSummary)));
        // These counts come from the demo library.
        EXPECT_EQ(user.TextOf(c::kRunSummary), L"3 kits, 4 instruments, 4 loops, 1 one-shot kit");
        user.Click(c::kOpenOutput);
        // Open Output opens the output root, which is the output folder followed by the library's
        // name.
        EXPECT_EQ(seams.openedAddresses, std::vector<std::wstring>{Widen(OutputRoot())});
        ExpectControlsInsideAndApart(user.Window());
        // The drop during the run was not loaded.
        EXPECT_EQ(user.TextOf(c::kLibraryPath), Widen(library));

        const std::string byCommandLine = temp.PathOf("by command line");
        const std::vector<std::wstring> log =
            CommandLineOutput({L"convert", Widen(library), Widen(byCommandLine)});
        // The command line's convert log must equal the main list's rows after the run.
        EXPECT_EQ(user.Rows(c::kMainList), log);
        const auto written = FilesBelow(OutputRoot());
        // Comparing the sizes first gives a readable count on mismatch. The maps themselves are
        // compared as a bool, so a failure does not print every file's bytes.
        EXPECT_EQ(written.size(), FilesBelow(byCommandLine + "\\Démo").size());
        EXPECT_TRUE(written == FilesBelow(byCommandLine + "\\Démo")) << "the files differ";
        // The programs written must be exactly the demo library's programs.
        EXPECT_EQ(testing::ProgramsBelow(OutputRoot()), testing::kDemoPrograms);
    });
}

TEST_F(NativeWindowWithLibrary, ClosingDuringARunStopsItAfterTheFirstProgram) {
    const INT_PTR closedAs = DialogDriver::Run(seams, [this](DialogDriver& user) {
        user.Drop({Widen(library)});
        user.TypeInto(c::kOutputFolder, Widen(output));
        // The close request waits in the queue behind the click: the run's first pump takes it.
        user.PostClick(c::kProcessAll);
        ::PostMessageW(user.Window(), WM_CLOSE, 0, 0);
    });
    // A close during a run ends the window as a cancel. Only the first kit program gets written,
    // and the Keygroups folder stays empty.
    EXPECT_EQ(closedAs, IDCANCEL);
    EXPECT_EQ(testing::ProgramsBelow(OutputRoot()), std::vector<std::string>{"Kits/Basic Kit.xpm"});
    EXPECT_TRUE(FilesBelow(OutputRoot() + "\\Keygroups").empty());
}

// Process All again, once the status line has shown the run's end.
void RunAgain(DialogDriver& user) {
    // Clearing the status first means the wait below cannot match the end of an earlier run.
    user.TypeInto(c::kStatus, L"");
    // The click is posted, so this thread stays free to watch the status while the window's thread
    // runs.
    user.PostClick(c::kProcessAll);
    ASSERT_TRUE(user.WaitForText(c::kStatus, L"All Done!"));
}

// The One-shot kits and MPC expansion boxes, turned off with Space, are stored and the next run makes
// neither one-shot kits nor Expansion.xml.
TEST_F(NativeWindow, SpaceOnTheOneShotAndExpansionBoxesTurnsThemOff) {
    // This test uses its own short-path folder. One of the demo's drum waves is copied into
    // "Samples/One Shots/Hit.wav" so that the run has a one-shot kit to make.
    TempFolder temp;
    const std::string library = temp.PathOf("Démo Library");
    ASSERT_EQ(cli::WriteDemoLibrary(library, {}), cli::DemoOutcome::Written);
    const auto drums = FilesBelow(library + "\\Samples\\Drums");
    // Takes the first file ending in ".wav" in the map's path order.
    const auto wav = std::find_if(drums.begin(), drums.end(),
                                  [](const auto& file) { return file.first.ends_with(".wav"); });
    ASSERT_NE(wav, drums.end());
    temp.WriteFile("Démo Library/Samples/One Shots/Hit.wav", wav->second);
    DialogDriver::Run(seams, [&](DialogDriver& user) {
        user.Drop({Widen(library)});
        user.TypeInto(c::kOutputFolder, Widen(temp.PathOf("On")));
        RunAgain(user);
        EXPECT_NE(user.TextOf(c::kRunSummary).find(L"one-shot kit"), std::wstring::npos);
        EXPECT_TRUE(platform::PathExists(temp.PathOf("On\\Démo\\Expansion.xml")));

        // Each box is focused and toggled with Space through the dialog manager, and must be
        // unchecked afterwards.
        for (const int box : {c::kOneShots, c::kExpansion}) {
            user.FocusOn(box);
            user.PressKey(VK_SPACE);
            EXPECT_FALSE(user.IsChecked(box)) << box;
        }
        user.TypeInto(c::kOutputFolder, Widen(temp.PathOf("Off")));
        RunAgain(user);
        EXPECT_EQ(user.TextOf(c::kRunSummary).find(L"one-shot kit"), std::wstring::npos)
            << Narrow(user.TextOf(c::kRunSummary));
        EXPECT_TRUE(platform::PathExists(temp.PathOf("Off\\Démo")));
        EXPECT_FALSE(platform::PathExists(temp.PathOf("Off\\Démo\\Expansion.xml")));
    });
    // Read after the window has closed: both boxes were stored as 0.
    EXPECT_EQ(StoredDword(L"OneShots"), 0u);
    EXPECT_EQ(StoredDword(L"Expansion"), 0u);
}

TEST_F(NativeWindow, OptionsRoundTripThroughTheRegistry) {
    // The queued folder answers the click on the output Browse button.
    seams.nextFolder = L"D:\\";
    DialogDriver::Run(seams, [](DialogDriver& user) {
        user.Click(c::kKitFolder);
        user.Click(c::kCopyLoops);
        user.Click(c::kOutputBrowse);
        EXPECT_EQ(user.TextOf(c::kOutputInfo), L"D:\\<library name>\\");
        // Typed by hand: used by the next run, never stored.
        user.TypeInto(c::kOutputFolder, L"E:\\Typed");
        user.Click(c::kClose);
    });
    // Only the boxes that were clicked and the confirmed browse are stored. "D:\\" is stored
    // without its trailing backslash, as "D:".
    EXPECT_EQ(StoredDword(L"KitFolder"), 1u);
    EXPECT_EQ(StoredDword(L"CopyLoops"), 0u);
    EXPECT_EQ(StoredString(L"OutLib"), L"D:");
    EXPECT_FALSE(StoredDword(L"AddBPM").has_value());  // written only by its own box

    DialogDriver::Run(seams, [](DialogDriver& user) {
        // The second run reads back what the first stored. Add BPM was never stored and keeps its
        // default, checked. The output field shows the stored folder, not the typed one.
        EXPECT_TRUE(user.IsChecked(c::kKitFolder));
        EXPECT_FALSE(user.IsChecked(c::kCopyLoops));
        EXPECT_TRUE(user.IsChecked(c::kAddBpm));
        EXPECT_EQ(user.TextOf(c::kOutputFolder), L"D:");
    });
}

TEST_F(NativeWindow, ValuesStoredByOtherWritersAreReadAsQtSettingsReadThem) {
    StoreDword(L"KitFolder", 7);            // not a check box value: cleared
    StoreString(L"CreateKeygroups", L"0");  // a number stored as text
    StoreString(L"OutLib", L"@@Out");       // a leading "@" is stored doubled
    DialogDriver::Run(seams, [](DialogDriver& user) {
        EXPECT_FALSE(user.IsChecked(c::kKitFolder));
        EXPECT_FALSE(user.IsChecked(c::kCreateKeygroups));
        EXPECT_EQ(user.TextOf(c::kOutputFolder), L"@Out");
    });
    // A picked folder that begins with "@" is stored with that "@" doubled.
    seams.nextFolder = L"@Elsewhere";
    DialogDriver::Run(seams, [](DialogDriver& user) { user.Click(c::kOutputBrowse); });
    EXPECT_EQ(StoredString(L"OutLib"), L"@@Elsewhere");
}

TEST_F(NativeWindow, AboutBoxAndGuideLink) {
    DialogDriver::Run(seams, [](DialogDriver& user) {
        ::PostMessageW(user.Window(), WM_SYSCOMMAND, kAboutCommand, 0);
        HWND about = user.WaitForWindow(L"About Kitvane");
        ASSERT_NE(about, nullptr);
        // 1100 and 1102 are the About box's control ids, checked for the version line and the
        // notice line.
        EXPECT_EQ(testing::WindowTextOf(::GetDlgItem(about, 1100)), L"Kitvane, Version " KITVANE_VERSION);
        EXPECT_EQ(testing::WindowTextOf(::GetDlgItem(about, 1102)),
                  L"Copyright 2026 The Kitvane developers. Licence: MIT.");
        ::PostMessageW(about, WM_COMMAND, IDOK, 0);

        // A click on the link's text.
        HWND link = user.Control(c::kGuideLink);
        ::PostMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        ::PostMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        ::SendMessageW(user.Window(), WM_NULL, 0, 0);  // both handled
    });
    // The click on the link opens guide.html beside the executable through openInShell, recorded
    // exactly once.
    ASSERT_EQ(seams.openedAddresses.size(), 1u);
    const std::wstring guide = Widen(platform::ExecutableFolder()) + L"\\guide.html";
    EXPECT_EQ(seams.openedAddresses[0], guide);
    // The guide itself must exist beside the executable.
    EXPECT_TRUE(fs::exists(fs::path(guide)));
}

TEST_F(NativeWindow, BrowseOpensTheSystemsFolderPicker) {
    seams.realFolderPicker = true;
    DialogDriver::Run(seams, [](DialogDriver& user) {
        // Posted, because the real picker stays open until it is answered and this thread must
        // stay free to answer it.
        user.PostClick(c::kLibraryBrowse);
        HWND picker = user.WaitForWindow(win32::kFolderPickerTitle);
        ASSERT_NE(picker, nullptr);
        // Cancelled, it loads nothing.
        ::PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
        ::SendMessageW(user.Window(), WM_NULL, 0, 0);
        // A cancelled picker leaves the path empty and the kits caption without a count.
        EXPECT_EQ(user.TextOf(c::kLibraryPath), L"");
        EXPECT_EQ(user.TextOf(c::kShowKits), L"Kits");
    });
}

TEST_F(NativeWindowWithLibrary, AFolderWithoutGroupsIsRefusedInTheSystemsMessageBox) {
    // The system's real message box is shown instead of a recorded message, and it is found by its
    // caption, "Kitvane".
    seams.realMessageBoxes = true;
    const std::string empty = temp.MakeFolder("Nothing here");
    DialogDriver::Run(seams, [&empty](DialogDriver& user) {
        // Posted, so the box can open while this thread goes on to find it.
        user.PostDrop({Widen(empty)});
        HWND box = user.WaitForWindow(L"Kitvane");
        ASSERT_NE(box, nullptr);
        const std::wstring expected =
            L"Can't find Groups or Kits sub-folder in the entered path\r\n" + Widen(empty) +
            L"\\Kits\r\n\r\nThis app works on each Expansion " +
            L"library separate, you need to drop a path to a Single Expansion Library " + L"to convert it";
        EXPECT_TRUE(user.WaitForText(::GetDlgItem(box, 0xFFFF), expected))
            << Narrow(testing::WindowTextOf(::GetDlgItem(box, 0xFFFF)));
        // The window's thread takes a sent message before a posted one, even inside the box's own loop,
        // so the caption is waited for rather than read once.
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        // After OK, the failed load shows a count of zero kits.
        EXPECT_TRUE(user.WaitForText(c::kShowKits, L"Kits (0)")) << Narrow(user.TextOf(c::kShowKits));
    });
}

// The behaviours both windows share (tests/support/window_behaviours.h), run on the native window.
class NativeUser final : public testing::WindowUser {
public:
    // Adapts the driver to the shared behaviours' WindowUser calls. seams_ is read for the
    // recorded messages and the opened folders.
    NativeUser(DialogDriver& driver, const AnsweringSeams& seams) : driver_(driver), seams_(seams) {}

    void Drop(const std::string& folder) override { driver_.Drop({Widen(folder)}); }
    // Acts as a user would: focus the field, type, then press Enter, which settles before
    // returning.
    void TypeAndEnter(int editId, const std::string& text) override {
        driver_.FocusOn(editId);
        driver_.TypeInto(editId, Widen(text));
        driver_.PressKey(VK_RETURN);
    }
    void Click(int id) override { driver_.Click(id); }
    void ClickRow(int listId, int row) override { driver_.SelectRow(listId, row); }
    // With the keyboard: the arrow keys on the focused drop-down.
    void Choose(int dropDownId, int index) override {
        driver_.FocusOn(dropDownId);
        // Steps one arrow key at a time from the current selection, so going from 2 to 0 presses
        // Up twice.
        for (int at = driver_.Selection(dropDownId); at != index; at += at < index ? 1 : -1)
            driver_.PressKey(at < index ? VK_DOWN : VK_UP);
    }
    void RunToTheEnd() override { RunUntil(L"All Done!", false); }
    // The click on Stop waits in the queue behind the click that starts the run: the run's first pump
    // takes it.
    void RunAndStopAtOnce() override { RunUntil(L"Stopped", true); }
    std::vector<std::string> Rows(int listId) override { return Narrowed(driver_.Rows(listId)); }
    bool LastRowInView(int listId) override {
        HWND list = driver_.Control(listId);
        const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
        RECT row{};
        RECT client{};
        // A count of zero or less also covers LB_ERR. The last row counts as in view when its
        // rectangle lies within the list's client area from top to bottom.
        if (count <= 0 || ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(count - 1),
                                          reinterpret_cast<LPARAM>(&row)) == LB_ERR)
            return false;
        ::GetClientRect(list, &client);
        return row.top >= client.top && row.bottom <= client.bottom;
    }
    std::vector<std::string> Items(int dropDownId) override {
        std::vector<std::wstring> items;
        HWND box = driver_.Control(dropDownId);
        const LRESULT count = ::SendMessageW(box, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // One extra character holds the NUL that CB_GETLBTEXT writes, and the resize below
            // drops it.
            std::wstring item(static_cast<std::size_t>(::SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            ::SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
            item.resize(item.size() - 1);
            items.push_back(item);
        }
        return Narrowed(items);
    }
    int Selection(int dropDownId) override { return driver_.Selection(dropDownId); }
    std::string TextOf(int id) override { return Narrow(driver_.TextOf(id)); }
    bool Shown(int id) override { return ::IsWindowVisible(driver_.Control(id)) != FALSE; }
    bool Enabled(int id) override { return ::IsWindowEnabled(driver_.Control(id)) != FALSE; }
    std::vector<std::string> OpenedFolders() override { return Narrowed(seams_.openedAddresses); }
    std::vector<std::string> Messages() override {
        std::vector<std::string> messages;
        for (const std::wstring& message : seams_.messages) {
            std::string text = Narrow(message);
            // Erasing the '\r' of each "\r\n" leaves plain '\n' line ends. The search resumes at
            // the remaining '\n', which cannot start another match.
            for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
                text.erase(at, 1);
            messages.push_back(text);
        }
        return messages;
    }

private:
    static std::vector<std::string> Narrowed(const std::vector<std::wstring>& texts) {
        std::vector<std::string> narrowed;
        for (const std::wstring& text : texts)
            narrowed.push_back(Narrow(text));
        return narrowed;
    }
    void RunUntil(const std::wstring& status, bool stopAtOnce) {
        // The status is cleared first, so the wait cannot see the end of an earlier run.
        driver_.TypeInto(c::kStatus, L"");
        driver_.PostClick(c::kProcessAll);
        if (stopAtOnce)
            driver_.PostClick(c::kStop);
        // An ASSERT here returns only from RunUntil. The shared behaviour that called it goes on.
        ASSERT_TRUE(driver_.WaitForText(c::kStatus, status)) << Narrow(driver_.TextOf(c::kStatus));
    }

    DialogDriver& driver_;
    const AnsweringSeams& seams_;
};

TEST_F(NativeWindowWithLibrary, SharedBehaviourAFailedLoadClearsTheLibrary) {
    DialogDriver::Run(seams, [this](DialogDriver& driver) {
        NativeUser user(driver, seams);
        // The second path names a folder that does not exist, so loading it fails.
        testing::ExpectAFailedLoadToClearTheLibrary(user, library, temp.PathOf("no such library"));
    });
}

TEST_F(NativeWindowWithLibrary, SharedBehaviourARunsLogAndSummaryLastUntilTheNextLoad) {
    DialogDriver::Run(seams, [this](DialogDriver& driver) {
        // The output folder is set before the shared behaviour starts its run.
        driver.TypeInto(c::kOutputFolder, Widen(output));
        NativeUser user(driver, seams);
        testing::ExpectARunsLogAndSummaryToLastUntilTheNextLoad(user, library);
    });
}

TEST_F(NativeWindowWithLibrary, SharedBehaviourStopSaysWhatWasMade) {
    DialogDriver::Run(seams, [this](DialogDriver& driver) {
        driver.TypeInto(c::kOutputFolder, Widen(output));
        NativeUser user(driver, seams);
        testing::ExpectStopToSayWhatWasMade(user, library, OutputRoot());
    });
}

// A collection, and the same written by the command line from the same folder.
TEST_F(NativeWindow, SharedBehaviourACollectionIsChosenFromKeptAndConvertedWholeAsTheCommandLineDoes) {
    TempFolder temp;
    // The collection and the window's output folder both sit in the test's own temporary folder.
    const std::string collection = testing::WriteCollection(temp);
    const std::string output = temp.PathOf("Sortie");
    DialogDriver::Run(seams, [&](DialogDriver& driver) {
        driver.TypeInto(c::kOutputFolder, Widen(output));
        NativeUser user(driver, seams);
        testing::ExpectACollectionToBeChosenFromKeptAndConvertedWhole(user, collection, output);
        ExpectControlsInsideAndApart(driver.Window());

        const std::string byCommandLine = temp.PathOf("by command line");
        // The command line converts the same collection, and its whole output tree must match what
        // the window wrote.
        CommandLineOutput({L"convert", Widen(collection), Widen(byCommandLine)});
        EXPECT_TRUE(FilesBelow(output) == FilesBelow(byCommandLine)) << "the files differ";
    });
}

}  // namespace
}  // namespace kitvane
