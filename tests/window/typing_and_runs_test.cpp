// The window driven from the keyboard and through a run: typed paths, Enter and Tab, the destination
// line, Stop, the summary of a run and its output folder, and playing samples from the lists.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTest>

#include "batch/run_log.h"
#include "events/sample_playing.h"
#include "tests/window/loaded_window.h"
#include "tests/window/window_test_support.h"

namespace kitvane {
namespace {

namespace c = control;
using testing::kDemoGroupRows;
using testing::kDemoPrograms;
using testing::LoadedWindowTest;
using testing::ProgramsBelow;
using testing::TempFolder;
using testing::WindowDriver;

// A fresh window, nothing loaded, with the demo library written and an output folder typed.
class TypedLibraryTest : public ::testing::Test {
protected:
    // Unlike LoadedWindowTest, nothing is dropped here: the library exists only on disk, so each
    // test decides whether Enter, Tab or Process All brings it into the window.
    void SetUp() override {
        library = testing::WriteDemo(temp.Path());
        driver.TypeInto(c::kOutputFolder, QString::fromStdString(testing::Native(temp.PathOf("out"))));
    }

    TempFolder temp;
    WindowDriver driver;
    QString library;
};

TEST_F(TypedLibraryTest, EnterInTheLibraryFieldLoadsItAndTheWindowStays) {
    driver.TypeInto(c::kLibraryPath, library);
    driver.PressKey(c::kLibraryPath, Qt::Key_Return);
    EXPECT_TRUE(driver.Window().isVisible());
    // Enter alone loads the library: the main list shows the demo's group rows and the library
    // name reads Demo, with no message raised.
    EXPECT_EQ(driver.Rows(c::kMainList), kDemoGroupRows);
    EXPECT_EQ(driver.TextOf(c::kLibraryName), "Demo");
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(TypedLibraryTest, LeavingTheLibraryFieldWithTabLoadsIt) {
    CKitvaneDlg& window = driver.Window();
    // The window is made active and the field given focus before typing, so that Tab has focus to
    // move away from; the test then checks that focus left the field and that the load followed.
    QApplication::setActiveWindow(&window);
    auto* field = driver.Control<QLineEdit>(c::kLibraryPath);
    field->setFocus(Qt::OtherFocusReason);
    driver.TypeInto(c::kLibraryPath, library);
    driver.PressKey(c::kLibraryPath, Qt::Key_Tab);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(driver.Rows(c::kMainList), kDemoGroupRows);
}

// No Enter or Tab is pressed, so Process All must read the typed path itself; the programs still
// appear under out/Demo.
TEST_F(TypedLibraryTest, ProcessAllConvertsATypedLibraryNeverLoaded) {
    driver.TypeInto(c::kLibraryPath, library);
    driver.Click(c::kProcessAll);
    EXPECT_EQ(ProgramsBelow(testing::Native(temp.PathOf("out\\Demo"))), kDemoPrograms);
    EXPECT_EQ(driver.TextOf(c::kStatus), "All Done!");
}

TEST_F(TypedLibraryTest, ProcessAllRefusesATypedFolderThatIsNoLibrary) {
    const QString typo = library + "x";
    driver.TypeInto(c::kLibraryPath, typo);
    driver.Click(c::kProcessAll);
    ASSERT_FALSE(driver.messages.empty());
    // The message names the path exactly as it was typed, extra character included.
    EXPECT_EQ(driver.messages.back(), typo + " does not exist");
    EXPECT_NE(driver.TextOf(c::kStatus), "All Done!");
    // Nothing is written: the output folder is never created, and Process All stays enabled for
    // another try.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(testing::Native(temp.PathOf("out")))));
    EXPECT_TRUE(driver.Control<QWidget>(c::kProcessAll)->isEnabled());
}

TEST_F(TypedLibraryTest, TheDestinationLineFollowsTheOutputFieldAndEnterKeepsIt) {
    driver.TypeInto(c::kOutputFolder, "/mnt/MPC");
    EXPECT_EQ(driver.TextOf(c::kOutputInfo), "/mnt/MPC/<library name>/");
    // Typing alone updates the destination line but saves nothing; the setting appears only once
    // Enter is pressed.
    EXPECT_FALSE(QSettings().contains("Settings/OutLib"));
    // After this click the destination line drops the <library name> part and shows the typed
    // folder alone.
    driver.Click(c::kAddLibrarySubfolder);
    EXPECT_EQ(driver.TextOf(c::kOutputInfo), "/mnt/MPC/");

    driver.TypeInto(c::kOutputFolder, "/mnt/MPC/Programs/");
    // Enter trims the trailing slash: the field shows /mnt/MPC/Programs, the setting holds it as
    // backslash path text, and the destination line adds a single slash back.
    driver.PressKey(c::kOutputFolder, Qt::Key_Enter);
    EXPECT_TRUE(driver.Window().isVisible());
    EXPECT_EQ(QSettings().value("Settings/OutLib").toString(), "\\mnt\\MPC\\Programs");  // path text
    EXPECT_EQ(driver.TextOf(c::kOutputFolder), "/mnt/MPC/Programs");
    EXPECT_EQ(driver.TextOf(c::kOutputInfo), "/mnt/MPC/Programs/");
}

TEST_F(LoadedWindowTest, AFinishedRunSaysWhatItMadeAndOpensItsFolder) {
    EXPECT_FALSE(driver.Shown(c::kOpenOutput));
    EXPECT_FALSE(driver.Shown(c::kRunSummary));
    driver.Click(c::kProcessAll);

    EXPECT_EQ(driver.TextOf(c::kStatus), "All Done!");
    EXPECT_TRUE(driver.Shown(c::kRunSummary));
    EXPECT_EQ(driver.TextOf(c::kRunSummary), "3 kits, 4 instruments, 4 loops, 1 one-shot kit");
    ASSERT_TRUE(driver.Shown(c::kOpenOutput));
    driver.Click(c::kOpenOutput);
    ASSERT_EQ(driver.openedUrls.size(), 1u);
    EXPECT_EQ(driver.openedUrls[0], QUrl::fromLocalFile(QString::fromStdString(OutputRoot())));
    // With no file browser to open it, the status line says which folder to open by hand.
    driver.browserOpens = false;
    driver.Click(c::kOpenOutput);
    EXPECT_EQ(driver.TextOf(c::kStatus), "Can't open " + QString::fromStdString(OutputRoot()));

    // The next run hides them until it has made its own.
    bool hiddenDuringRun = false;
    // The check runs during the next event pump inside the second run, so it sees the button and
    // the summary while that run is under way; once the run ends, the button is shown again.
    testing::DuringNextPump(
        [&] { hiddenDuringRun = !driver.Shown(c::kOpenOutput) && !driver.Shown(c::kRunSummary); });
    driver.Click(c::kProcessAll);
    EXPECT_TRUE(hiddenDuringRun);
    EXPECT_TRUE(driver.Shown(c::kOpenOutput));
}

TEST_F(LoadedWindowTest, DoubleClickOrSpaceOnARowPlaysItsSample) {
    auto* waves = driver.Control<QListWidget>(c::kWavesList);
    // A single click and then a double click land on the centre of the row, in viewport
    // coordinates, since the list's viewport is what receives the mouse events.
    auto doubleClick = [&](int row) {
        const QPoint centre = waves->visualItemRect(waves->item(row)).center();
        QTest::mouseClick(waves->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(waves->viewport(), Qt::LeftButton, {}, centre);
    };
    driver.ClickRow(c::kMainList, 0);  // Basic Kit
    doubleClick(0);
    // The driver records the path of each sample the window asked to play; this one lies under the
    // library's Samples/Drums folder and exists on disk.
    ASSERT_EQ(driver.playedSamples.size(), 1);
    EXPECT_TRUE(driver.playedSamples[0].startsWith(library + "/Samples/Drums/")) << driver.playedSamples[0].toStdString();
    EXPECT_TRUE(QFileInfo::exists(driver.playedSamples[0]));

    // A sample that does not play says why in the status line.
    driver.Click(c::kShowInstruments);
    driver.ClickRow(c::kMainList, 0);
    driver.ClickRow(c::kWavesList, 1);
    // With playReport set, the next play reports kNoSoundOutputText, and the window shows that
    // report in the status line; the request is still recorded as the second played sample.
    driver.playReport = kNoSoundOutputText;
    driver.PressKey(c::kWavesList, Qt::Key_Space);
    EXPECT_EQ(driver.TextOf(c::kStatus), kNoSoundOutputText);
    ASSERT_EQ(driver.playedSamples.size(), 2);
    EXPECT_TRUE(driver.playedSamples[1].startsWith(library + "/Samples/Instruments/"))
        << driver.playedSamples[1].toStdString();
    EXPECT_TRUE(QFileInfo::exists(driver.playedSamples[1]));

    // A group of the host's internal sounds has nothing to play.
    driver.Click(c::kShowKits);
    // Space on this group's first row asks for no sample, so the count of played samples stays at
    // two.
    driver.ClickRow(c::kMainList, 1);
    driver.ClickRow(c::kWavesList, 0);
    driver.PressKey(c::kWavesList, Qt::Key_Space);
    EXPECT_EQ(driver.playedSamples.size(), 2);
}

}  // namespace
}  // namespace kitvane
