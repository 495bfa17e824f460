// The behaviours both windows share (tests/support/window_behaviours.h), run on the Qt window.
#include <gtest/gtest.h>

#include "events/dialog_template.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_behaviours.h"
#include "tests/window/window_test_support.h"

namespace kitvane {
namespace {

class QtUser final : public testing::WindowUser {
public:
    explicit QtUser(testing::WindowDriver& driver) : driver_(driver) {}

    void Drop(const std::string& folder) override { driver_.Drop({Native(folder)}); }
    void TypeAndEnter(int editId, const std::string& text) override {
        driver_.TypeInto(editId, Native(text));
        driver_.PressKey(editId, Qt::Key_Return);
    }
    void Click(int id) override { driver_.Click(id); }
    void RunToTheEnd() override { driver_.Click(control::kProcessAll); }
    std::vector<std::string> Rows(int listId) override {
        std::vector<std::string> rows;
        for (const QString& row : driver_.Rows(listId))
            rows.push_back(row.toStdString());
        return rows;
    }
    std::string TextOf(int id) override { return driver_.TextOf(id).toStdString(); }
    bool Shown(int id) override { return driver_.Shown(id); }
    std::vector<std::string> Messages() override {
        std::vector<std::string> messages;
        for (const QString& message : driver_.messages)
            messages.push_back(message.toStdString());
        return messages;
    }

private:
    static QString Native(const std::string& pathText) {
        return QString::fromStdString(platform::ToNativePath(pathText));
    }
    testing::WindowDriver& driver_;
};

class SharedBehaviours : public ::testing::Test {
protected:
    SharedBehaviours() {
        library = testing::WriteDemo(temp.Path()).toStdString();
        driver.TypeInto(control::kOutputFolder, QString::fromStdString(platform::ToNativePath(temp.PathOf("Out"))));
    }
    testing::TempFolder temp;
    std::string library;
    testing::WindowDriver driver;
    QtUser user{driver};
};

TEST_F(SharedBehaviours, AFailedLoadClearsTheLibrary) {
    testing::ExpectAFailedLoadToClearTheLibrary(user, platform::FromNativePath(library), temp.PathOf("no such library"));
}

TEST_F(SharedBehaviours, ARunsLogAndSummaryLastUntilTheNextLoad) {
    testing::ExpectARunsLogAndSummaryToLastUntilTheNextLoad(user, platform::FromNativePath(library));
}

}  // namespace
}  // namespace kitvane
