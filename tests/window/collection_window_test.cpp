// A collection of libraries dropped on the window, beyond what both windows share
// (tests/support/window_behaviours.h): Stop during its run, and several libraries dropped together.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>

#include "batch/run_log.h"
#include "events/dialog_template.h"
#include "tests/support/temp_folder.h"
#include "tests/window/loaded_window.h"
#include "tests/window/window_test_support.h"

namespace kitvane {
namespace {

namespace c = control;
using testing::Native;
using testing::ProgramsBelow;
using testing::TempFolder;
using testing::WindowDriver;

// Collects a drop-down's item texts in order, so a test can compare the whole list with one
// QStringList.
QStringList Items(WindowDriver& driver, int dropDownId) {
    QStringList items;
    auto* box = driver.Control<QComboBox>(dropDownId);
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// A folder holding the demo library and, one level deeper, a small library of one kit and one loop.
class CollectionWindowTest : public ::testing::Test {
protected:
    // Builds the collection on disk for each test. The demo library sits directly under
    // Collection, and Small Library sits two levels down under More. Its loop file holds no RIFF
    // data, yet the later run still counts it as one loop.
    void SetUp() override {
        demo = testing::WriteDemo(temp.PathOf("Collection"));
        temp.WriteFile("Collection/More/Small Library/Groups/Only Kit.mxgrp");
        temp.WriteFile("Collection/More/Small Library/Samples/Loops/Beat 120.wav", "not a riff file");
        small = QString::fromStdString(Native(temp.PathOf("Collection\\More\\Small Library")));
        collection = QString::fromStdString(Native(temp.PathOf("Collection")));
        output = QString::fromStdString(Native(temp.PathOf("out")));
        // An output folder is typed in so that Process All is not refused for lacking one.
        driver.TypeInto(c::kOutputFolder, output);
    }

    TempFolder temp;
    WindowDriver driver;
    QString demo;
    QString small;
    QString collection;
    QString output;
};

TEST_F(CollectionWindowTest, StopEndsTheCollectionAfterTheProgramInProgress) {
    driver.Drop({collection});
    bool lockedDuringRun = false;
    // Runs inside the run's next event pump. It records that the library chooser is disabled and
    // Stop is shown, then presses Stop. The run therefore ends after the program in progress,
    // which the later check of exactly one program under Demo relies on.
    testing::DuringNextPump([&] {
        lockedDuringRun = !driver.Control<QWidget>(c::kLibraries)->isEnabled() && driver.Shown(c::kStop);
        driver.Click(c::kStop);
    });
    driver.Click(c::kProcessAll);
    EXPECT_TRUE(lockedDuringRun);
    EXPECT_EQ(driver.TextOf(c::kStatus), kStoppedStatus);
    EXPECT_EQ(ProgramsBelow(output.toStdString() + "/Demo").size(), 1u);
    // The stop fell within the demo library, so no output folder exists for the small library.
    EXPECT_FALSE(QFileInfo::exists(output + "/Small"));
    EXPECT_TRUE(driver.Control<QWidget>(c::kLibraries)->isEnabled());
    EXPECT_TRUE(driver.Control<QWidget>(c::kProcessAll)->isEnabled());
    // What was made before the stop is said, as after a finished run.
    EXPECT_TRUE(driver.Shown(c::kRunSummary));
    EXPECT_EQ(driver.TextOf(c::kRunSummary), "1 kit");
}

TEST_F(CollectionWindowTest, SeveralDroppedLibrariesLoadTogetherAndOneAloneHidesTheChoice) {
    driver.Drop({demo, small});
    EXPECT_EQ(Items(driver, c::kLibraries), (QStringList{"Demo Library", "Small Library"}));
    EXPECT_TRUE(driver.Shown(c::kLibraries));

    // A second drop replaces the two-library choice. With one library, the chooser and the library
    // count are hidden and the list holds its only group.
    driver.Drop({small});
    EXPECT_FALSE(driver.Shown(c::kLibraries));
    EXPECT_FALSE(driver.Shown(c::kLibraryCount));
    EXPECT_EQ(driver.Rows(c::kMainList), QStringList{"Only Kit.mxgrp"});
    driver.Click(c::kProcessAll);
    EXPECT_EQ(driver.Window().CurrentSession().LastRun.Loops, 1);
    // The summary of this one-library run must not contain " in "; on failure, the streamed text
    // shows what it said.
    EXPECT_FALSE(driver.TextOf(c::kRunSummary).contains(" in "))
        << driver.TextOf(c::kRunSummary).toStdString();
    // Only the last dropped library was processed, so nothing is written for the demo.
    EXPECT_FALSE(QFileInfo::exists(output + "/Demo"));
}

}  // namespace
}  // namespace kitvane
