/*
 * Drives the main dialog through WindowDriver. It covers the first-start captions and defaults,
 * how stored settings are shown and written, the folder pickers, the guide link and the about box.
 * Tests built on LoadedWindowTest start with the demo library already dropped and cover listing,
 * selection, Process All, refusal, closing, keys and drops during a run. The driver stands in for
 * both the user and the dialogs: it answers pickers from nextFolders or nextFile and records
 * picker starts, message-box texts and opened URLs. DuringNextPump lets a test act while a run is
 * still going.
 */
#include "window/kitvane_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "platform/path_text.h"
#include "session/version.h"
#include "tests/support/temp_folder.h"
#include "tests/window/loaded_window.h"
#include "tests/window/window_test_support.h"
#include "window/dialog_units.h"

namespace kitvane {
namespace {

namespace c = control;
using testing::TempFolder;
using testing::WindowDriver;

using testing::kDemoGroupRows;
using testing::kDemoPrograms;
using testing::LoadedWindowTest;
using testing::Native;
using testing::ProgramsBelow;

// A fresh window reads its settings from the empty temporary folder the test main sets up, so each
// caption and default here is the first-start one.
TEST(MainWindow, FirstStartShowsCaptionsAndDefaults) {
    WindowDriver driver;
    CKitvaneDlg& window = driver.Window();
    EXPECT_EQ(window.windowTitle(), "Kitvane - Maschine Expansion to AKAI MPC & Force");
    const struct {
        int id;
        std::string text;
    } captions[] = {
        {c::kLibraryHeading, "Drag And Drop Maschine Expansion Libraries"},
        {c::kLibraryBrowse, "Browse"},
        {c::kShowKits, "Kits"},
        {c::kShowInstruments, "Instruments"},
        {c::kOptionsHeading, "Options"},
        {c::kBuildKit, "Build AKAI Drum Kits"},
        {c::kCreateKeygroups, "Build AKAI Keygroups from Instruments *"},
        {c::kKitFolder, "Each Kit in Separate Folder"},
        // Paths in captions take this system's form.
        {c::kCopyLoops, platform::ForDisplay("Copy \\Loops\\ folder if exist")},
        {c::kAddBpm, "Add AKAI BPM tag to WAV from loop name *"},
        {c::kOutputHeading, "Output folder"},
        {c::kOutputBrowse, "Browse"},
        {c::kAddLibrarySubfolder, platform::ForDisplay("Add \\<library name>\\ subfolder")},
        {c::kProcessAll, "Process All"},
        {c::kClose, "Close"},
        {c::kVersion, "Version " KITVANE_VERSION},
        {c::kLibraryPath, ""},
        {c::kLibraryName, "<library name>"},
        {c::kOutputFolder, ""},
        {c::kStatus, ""},
        // The info line reads the empty output folder, the initial name and a final separator.
        {c::kOutputInfo, "/<library name>/"},
    };
    // The id is streamed with each failure, so a wrong caption names its control.
    for (const auto& caption : captions)
        EXPECT_EQ(driver.TextOf(caption.id).toStdString(), caption.text) << caption.id;
#ifndef Q_OS_WIN
    // The example is a library folder in this user's home, not a Windows path.
    EXPECT_EQ(driver.TextOf(c::kLibraryExample), "Example: " + QDir::homePath() + "/Dark Pressure Library");
#endif

    // Kit Folder is the only box that starts unchecked.
    const struct {
        int id;
        bool checked;
    } boxes[] = {{c::kBuildKit, true},  {c::kCreateKeygroups, true}, {c::kKitFolder, false},
                 {c::kCopyLoops, true}, {c::kAddBpm, true},          {c::kAddLibrarySubfolder, true}};
    for (const auto& box : boxes)
        EXPECT_EQ(driver.Control<QCheckBox>(box.id)->isChecked(), box.checked) << box.id;

    // Each drop-down's items must match exactly and in order. The default selection is 100% for
    // kits but 80% for keygroups, and Medium for note release.
    const struct {
        int id;
        QStringList items;
        QString selected;
    } dropDowns[] = {{c::kKitVolume, {"100%", "90%", "80%", "75%"}, "100%"},
                     {c::kKeygroupVolume, {"100%", "90%", "80%", "75%"}, "80%"},
                     {c::kNoteRelease, {"Short", "Medium", "Long"}, "Medium"}};
    for (const auto& dropDown : dropDowns) {
        auto* box = driver.Control<QComboBox>(dropDown.id);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        EXPECT_EQ(items, dropDown.items);
        EXPECT_EQ(box->currentText(), dropDown.selected);
    }
    EXPECT_TRUE(driver.Control<QRadioButton>(c::kShowKits)->isChecked());
    EXPECT_EQ(driver.Control<QProgressBar>(c::kProgress)->value(), 0);
    EXPECT_FALSE(driver.Shown(c::kShowLastRun));
    EXPECT_TRUE(driver.Rows(c::kMainList).isEmpty());
}

// Only direct children that are visible labels or buttons count, and the banner is skipped. A
// sizeHint wider than the control would mean a cut caption. Requiring more than 20 such controls
// keeps the loop from passing by finding none.
TEST(MainWindow, EveryCaptionFitsItsControl) {
    WindowDriver driver;
    CKitvaneDlg& window = driver.Window();
    int captions = 0;
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool captioned =
            qobject_cast<QLabel*>(control) != nullptr || qobject_cast<QAbstractButton*>(control) != nullptr;
        if (!captioned || !control->isVisible() || control->objectName() == "banner")
            continue;
        ++captions;
        EXPECT_LE(control->sizeHint().width(), control->width())
            << control->property("text").toString().toStdString();
    }
    EXPECT_GT(captions, 20);
}

// These four buttons must exist with their captions though they are never shown; the Test
// command's test below clicks one directly.
TEST(MainWindow, DeveloperButtonsExistHidden) {
    WindowDriver driver;
    const struct {
        int id;
        const char* caption;
    } hidden[] = {
        {c::kLoadWav, "Load Wav"}, {c::kLoadGroup, "Load MXgrp"}, {c::kRiffTest, "Test"}, {c::kHelp, "Help"}};
    for (const auto& button : hidden) {
        auto* control = driver.Control<QPushButton>(button.id);
        ASSERT_NE(control, nullptr) << button.id;
        EXPECT_EQ(control->text(), button.caption);
        EXPECT_FALSE(control->isVisible()) << button.id;
    }
}

// Stored values of the wrong kind or range. Backslashes in the output path are shown as slashes.
// KitFolder 7 shows unchecked and becomes 0 in the session. CopyLoops 0 unchecks its box. A
// non-number for AddBPM leaves that box checked. BuildKit is checked whatever is stored.
TEST(MainWindow, StoredValuesAreShownAsACheckBoxCanShowThem) {
    WindowDriver driver;
    QSettings settings;
    settings.setValue("Settings/OutLib", "\\data\\Out");
    settings.setValue("Settings/KitFolder", 7);
    settings.setValue("Settings/CopyLoops", 0);
    settings.setValue("Settings/AddBPM", "not a number");
    settings.setValue("Settings/BuildKit", 0);  // written, but the box is on at every start
    driver.Window();
    EXPECT_EQ(driver.TextOf(c::kOutputFolder), "/data/Out");
    EXPECT_EQ(driver.TextOf(c::kOutputInfo), "/data/Out/<library name>/");
    EXPECT_FALSE(driver.Control<QCheckBox>(c::kKitFolder)->isChecked());
    EXPECT_EQ(driver.Window().CurrentSession().options.KitFolder, 0);
    EXPECT_FALSE(driver.Control<QCheckBox>(c::kCopyLoops)->isChecked());
    EXPECT_TRUE(driver.Control<QCheckBox>(c::kAddBpm)->isChecked());
    EXPECT_TRUE(driver.Control<QCheckBox>(c::kBuildKit)->isChecked());
}

// Each box is clicked twice. The first click stores afterClick: 0 for boxes that start checked,
// and 1 for Kit Folder, which starts unchecked. The second click stores the opposite, so the
// stored value follows the box on every click.
TEST(MainWindow, CheckBoxClicksWriteTheirValues) {
    WindowDriver driver;
    const struct {
        int id;
        const char* value;
        int afterClick;
    } boxes[] = {{c::kCopyLoops, "CopyLoops", 0},
                 {c::kCreateKeygroups, "CreateKeygroups", 0},
                 {c::kKitFolder, "KitFolder", 1},
                 {c::kBuildKit, "BuildKit", 0},
                 {c::kAddBpm, "AddBPM", 0}};
    for (const auto& box : boxes) {
        driver.Click(box.id);
        // The key is the value's name under "Settings/", the same form the stored-values test
        // writes.
        EXPECT_EQ(QSettings().value(QStringLiteral("Settings/%1").arg(box.value)).toInt(), box.afterClick)
            << box.value;
        driver.Click(box.id);
        EXPECT_EQ(QSettings().value(QStringLiteral("Settings/%1").arg(box.value)).toInt(),
                  1 - box.afterClick);
    }
    // The library-subfolder box changes the info line and writes nothing.
    const QStringList before = QSettings().allKeys();
    // Unchecking the subfolder box drops the "<library name>/" part, leaving only the empty output
    // folder and "/".
    driver.Click(c::kAddLibrarySubfolder);
    EXPECT_EQ(driver.TextOf(c::kOutputInfo), "/");
    EXPECT_EQ(QSettings().allKeys(), before);
}

TEST(MainWindow, OutputBrowseStoresThePickedFolder) {
    TempFolder temp;
    WindowDriver driver;
    // The picker answers with a trailing slash. Both the stored and the shown folder must lack it.
    const QString picked = QString::fromStdString(Native(temp.Path())) + "/";
    // Only one answer is queued, so the second Browse below finds none and acts as a cancelled
    // picker.
    driver.nextFolders = {picked};
    driver.Click(c::kOutputBrowse);
    EXPECT_EQ(QSettings().value("Settings/OutLib").toString().toStdString(), temp.Path());
    EXPECT_EQ(driver.TextOf(c::kOutputFolder).toStdString(), Native(temp.Path()));
    EXPECT_EQ(driver.TextOf(c::kOutputInfo).toStdString(), Native(temp.Path()) + "/<library name>/");

    // A cancelled picker keeps the folder, and a typed folder is not stored.
    driver.TypeInto(c::kOutputFolder, "/typed");
    driver.Click(c::kOutputBrowse);
    EXPECT_EQ(driver.TextOf(c::kOutputFolder), "/typed");
    EXPECT_EQ(QSettings().value("Settings/OutLib").toString().toStdString(), temp.Path());
    // Each picker opened at the output folder the field held; the library's beside the typed library.
    EXPECT_EQ(driver.pickerStarts, (QStringList{"", "/typed"}));
    driver.TypeInto(c::kLibraryPath, "/Libraries/Dark Pressure Library");
    driver.Click(c::kLibraryBrowse);
    // The library picker opens at the typed library's parent folder.
    EXPECT_EQ(driver.pickerStarts.last(), "/Libraries");
}

TEST(MainWindow, GuideLinkOpensTheShippedGuide) {
    WindowDriver driver;
    auto* link = driver.Control<QLabel>(c::kGuideLink);
    // The link's tooltip holds the guide's address, a local file that must exist and be named
    // guide.html.
    const QUrl address(link->toolTip());
    EXPECT_TRUE(address.isLocalFile());
    EXPECT_TRUE(QFileInfo(address.toLocalFile()).isFile()) << address.toString().toStdString();
    EXPECT_EQ(address.fileName(), "guide.html");
    // Clicking the caption hands the address to the browser.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    ASSERT_EQ(driver.openedUrls.size(), 1u);
    EXPECT_EQ(driver.openedUrls[0], address);
}

TEST(MainWindow, ContextMenuShowsTheAboutBox) {
    WindowDriver driver;
    CKitvaneDlg& window = driver.Window();
    QString aboutText;
    // The context menu and the about dialog each run their own modal loop. The checks are
    // therefore queued on zero-delay timers that fire inside those loops. The inner timer reads
    // and accepts the about dialog, which lets the action's trigger return so the menu can be
    // closed.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "&About Kitvane...");
        QTimer::singleShot(0, [&] {
            auto* about = window.findChild<QDialog*>("aboutDialog");
            ASSERT_NE(about, nullptr);
            for (auto* label : about->findChildren<QLabel*>())
                aboutText += label->text();
            about->accept();
        });
        menu->actions()[0]->trigger();
        menu->close();
    });
    // The event carries a local point and its global equivalent and is sent directly, opening the
    // menu as a right click would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), window.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&window, &event);
    EXPECT_TRUE(aboutText.contains("Version " KITVANE_VERSION));
    EXPECT_TRUE(aboutText.contains("Licence: MIT"));
}

// With the demo library dropped, four kits and four instruments are counted into the view
// captions. The library name shows as Demo, and no message box appeared.
TEST_F(LoadedWindowTest, DropListsTheLibrary) {
    EXPECT_EQ(driver.Rows(c::kMainList), kDemoGroupRows);
    EXPECT_EQ(driver.TextOf(c::kShowKits), "Kits (4)");
    EXPECT_EQ(driver.TextOf(c::kShowInstruments), "Instruments (4)");
    EXPECT_EQ(driver.TextOf(c::kLibraryPath), library);
    EXPECT_EQ(driver.TextOf(c::kLibraryName), "Demo");
    EXPECT_EQ(driver.Control<QProgressBar>(c::kProgress)->value(), 0);
    EXPECT_TRUE(driver.messages.empty());
}

// The volume chosen before the drop survives it. Of the two dropped folders, the empty one raises
// one message naming the Kits subfolder it lacks, and the last folder, the library, is loaded.
TEST_F(LoadedWindowTest, DropKeepsChoicesNotYetCapturedAndLoadsTheLastFolder) {
    driver.ChooseItem(c::kKitVolume, 3);
    TempFolder other;
    const QString notALibrary = QString::fromStdString(Native(other.MakeFolder("Empty")));
    driver.Drop({notALibrary, library});
    EXPECT_EQ(driver.Control<QComboBox>(c::kKitVolume)->currentText(), "75%");
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_TRUE(driver.messages[0].startsWith("Can't find Groups or Kits sub-folder in the entered path\n" +
                                              notALibrary + "/Kits\n\n"))
        << driver.messages[0].toStdString();
    EXPECT_EQ(driver.TextOf(c::kLibraryPath), library);
    EXPECT_EQ(driver.Rows(c::kMainList), kDemoGroupRows);
}

// Row 3 shows the group's file path in the status line and lists its pads, which start with
// "VEL:[". Selecting a pad puts its velocities in the status. Row 1 is a group with no wave files,
// listed as one explanatory row.
TEST_F(LoadedWindowTest, SelectingAGroupAndAPadShowsTheirDetails) {
    driver.ClickRow(c::kMainList, 3);
    const QStringList pads = driver.Rows(c::kWavesList);
    EXPECT_EQ(driver.TextOf(c::kStatus), library + "/Groups/Vintage/Velocity Kit.mxgrp");
    ASSERT_FALSE(pads.isEmpty());
    EXPECT_TRUE(pads[0].startsWith("VEL:[")) << pads[0].toStdString();
    driver.ClickRow(c::kWavesList, 0);
    EXPECT_TRUE(driver.TextOf(c::kStatus).startsWith("Velocities: "))
        << driver.TextOf(c::kStatus).toStdString();

    // A group of the host's internal sounds only.
    driver.ClickRow(c::kMainList, 1);
    EXPECT_EQ(driver.Rows(c::kWavesList),
              QStringList{"There are no Waves. Kit is with Maschine internal sounds."});
}

// An instrument's status ends with "wavs]", and its waves fill the second list.
TEST_F(LoadedWindowTest, ViewButtonsSwitchTheList) {
    driver.Click(c::kShowInstruments);
    const QStringList instruments = driver.Rows(c::kMainList);
    ASSERT_EQ(instruments.size(), 4);
    driver.ClickRow(c::kMainList, 0);
    EXPECT_TRUE(driver.TextOf(c::kStatus).endsWith("wavs]")) << driver.TextOf(c::kStatus).toStdString();
    EXPECT_FALSE(driver.Rows(c::kWavesList).isEmpty());

    // Clicking the view already chosen lists it again, without a selection.
    driver.Click(c::kShowInstruments);
    // Clicking the view already chosen lists the same rows again, with the selection cleared.
    EXPECT_EQ(driver.Rows(c::kMainList), instruments);
    EXPECT_TRUE(driver.Control<QListWidget>(c::kMainList)->selectedItems().isEmpty());
    driver.Click(c::kShowKits);
    EXPECT_EQ(driver.Rows(c::kMainList), kDemoGroupRows);
}

// Item 3 sets the kit volume to 75% with no other command. During the run's pump, Process All,
// Close and the library path must be disabled while both lists stay enabled.
TEST_F(LoadedWindowTest, ProcessAllWritesThePrograms) {
    driver.ChooseItem(c::kKitVolume, 3);
    bool lockedDuringRun = false;
    testing::DuringNextPump([&] {
        lockedDuringRun = !driver.Control<QWidget>(c::kProcessAll)->isEnabled() &&
                          !driver.Control<QWidget>(c::kClose)->isEnabled() &&
                          !driver.Control<QWidget>(c::kLibraryPath)->isEnabled() &&
                          driver.Control<QWidget>(c::kMainList)->isEnabled() &&
                          driver.Control<QWidget>(c::kWavesList)->isEnabled();
    });
    driver.Click(c::kProcessAll);

    EXPECT_TRUE(lockedDuringRun);
    // The whole demo is written, then the status reads All Done! and the progress bar returns to
    // 0.
    EXPECT_EQ(ProgramsBelow(OutputRoot()), kDemoPrograms);
    EXPECT_EQ(driver.TextOf(c::kStatus), "All Done!");
    EXPECT_TRUE(driver.Control<QWidget>(c::kProcessAll)->isEnabled());
    // The kit file must contain 0.750000, proving the 75% choice reached the written program.
    EXPECT_EQ(driver.Control<QProgressBar>(c::kProgress)->value(), 0);
    // The volume chosen without any command reached the programs.
    EXPECT_NE(testing::ReadFileBytes(temp.PathOf("out\\Demo\\Kits\\Basic Kit.xpm")).find("0.750000"),
              std::string::npos);
}

// Clearing the field is enough for the refusal. The button stays enabled because no run began.
TEST_F(LoadedWindowTest, ProcessAllWithoutOutputFolderIsRefused) {
    driver.TypeInto(c::kOutputFolder, "");
    driver.Click(c::kProcessAll);
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0], "Please set the output folder first");
    EXPECT_TRUE(driver.Control<QWidget>(c::kProcessAll)->isEnabled());
}

// Closing from inside the run's pump rejects and hides the dialog and sets the model's stop
// request. The list never gets its FINISHED row. Only the first kit was written, because the run
// ended at the next group.
TEST_F(LoadedWindowTest, ClosingDuringARunStopsItAndClosesTheWindow) {
    CKitvaneDlg& window = driver.Window();
    testing::DuringNextPump([&] { window.close(); });
    driver.Click(c::kProcessAll);

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_TRUE(window.Model().StopRequested());
    EXPECT_FALSE(driver.Rows(c::kMainList).contains("****FINISHED****"));
    // The first program was written before the close; the run ended at the next group.
    EXPECT_EQ(ProgramsBelow(OutputRoot()), std::vector<std::string>{"Kits/Basic Kit.xpm"});
}

// Return, Enter and Escape are each pressed in five controls, including the main list and the
// Process All button. The Escape sent during the run must neither close the window nor request a
// stop, and the run still writes every demo program.
TEST_F(LoadedWindowTest, EnterAndEscapeNeverCloseTheWindow) {
    CKitvaneDlg& window = driver.Window();
    for (const int id : {c::kLibraryPath, c::kOutputFolder, c::kLibraryName, c::kMainList, c::kProcessAll}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            driver.PressKey(id, key);
            EXPECT_TRUE(window.isVisible()) << id << " " << key;
        }
    }
    // Nor during a run, which goes on to its end.
    testing::DuringNextPump([&] { QTest::keyClick(&window, Qt::Key_Escape); });
    driver.Click(c::kProcessAll);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.Model().StopRequested());
    EXPECT_EQ(driver.Rows(c::kMainList).last(), "****FINISHED****");
    EXPECT_EQ(ProgramsBelow(OutputRoot()), kDemoPrograms);
}

// A drop during the run is only reported in the status line. The loaded library's path stays, and
// the run completes with all demo programs.
TEST_F(LoadedWindowTest, DropDuringARunIsIgnored) {
    TempFolder other;
    const QString otherLibrary = testing::WriteDemo(other.Path());
    QString statusAfterDrop;
    testing::DuringNextPump([&] {
        driver.Drop({otherLibrary});
        statusAfterDrop = driver.TextOf(c::kStatus);
    });
    driver.Click(c::kProcessAll);

    EXPECT_EQ(statusAfterDrop, "A run is in progress: the dropped folder was not loaded");
    EXPECT_EQ(driver.TextOf(c::kLibraryPath), library);
    EXPECT_EQ(driver.Rows(c::kMainList).last(), "****FINISHED****");
    EXPECT_EQ(ProgramsBelow(OutputRoot()), kDemoPrograms);
}

// A stored 2 shows as partly checked and reaches the session unchanged. A typed library name
// reaches the session and the info line as it is typed. The clicks then store 1, 0 and 1, never 2
// again.
TEST(WindowControls, AStoredThirdStateShowsAndTypingReachesTheSession) {
    WindowDriver driver;
    QSettings().setValue("Settings/CopyLoops", 2);
    CKitvaneDlg& window = driver.Window();
    EXPECT_EQ(driver.Control<QCheckBox>(c::kCopyLoops)->checkState(), Qt::PartiallyChecked);
    driver.TypeInto(c::kLibraryName, "Typed Name");
    EXPECT_EQ(window.CurrentSession().options.CopyLoops, 2);
    EXPECT_EQ(window.CurrentSession().library.LibraryName, "Typed Name");
    // The info line follows the name as it is typed.
    EXPECT_EQ(driver.TextOf(c::kOutputInfo), "/Typed Name/");
    // Clicks leave the third state and then toggle, writing only 0 and 1.
    for (int expected : {1, 0, 1}) {
        driver.Click(c::kCopyLoops);
        EXPECT_EQ(QSettings().value("Settings/CopyLoops").toInt(), expected);
    }
}

// The Test command takes its file from the driver's nextFile. It writes a copy beside the demo
// loop with "_out.wav" appended, and the copy's bytes must contain "meta".
TEST(DeveloperCommands, TestWritesATempoTaggedCopy) {
    TempFolder temp;
    const std::string library = temp.Path();
    testing::WriteDemo(library);
    const std::string wave = library + "\\Demo Library\\Samples\\Loops\\Texture.wav";
    WindowDriver driver;
    driver.nextFile = QString::fromStdString(Native(wave));
    driver.Control<QPushButton>(c::kRiffTest)->click();
    const std::string copy = testing::ReadFileBytes(wave + "_out.wav");
    EXPECT_NE(copy.find("meta"), std::string::npos);
}

}  // namespace
}  // namespace kitvane
