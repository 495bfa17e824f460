#pragma once
// The demo library in a window, for the tests that list, convert and play it.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/window_behaviours.h"  // ProgramsBelow and kDemoPrograms
#include "tests/window/window_test_support.h"

namespace kitvane::testing {

std::string Native(const std::string& pathText);

// What the demo library lists.
extern const QStringList kDemoGroupRows;

// A window with the demo library dropped on it and an output folder typed in.
class LoadedWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    std::string OutputRoot() const { return output + "/Demo"; }

    TempFolder temp;
    WindowDriver driver;
    QString library;
    std::string output;
};

}  // namespace kitvane::testing
