// The behaviours both windows share (tests/support/window_behaviours.h), run on the Qt window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>

#include "events/dialog_template.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_behaviours.h"
#include "tests/window/window_test_support.h"

namespace kitvane {
namespace {

// QtUser carries out the shared behaviour checks' user actions on the Qt window through the
// WindowDriver, turning path text into native paths on the way in and native paths back into path
// text on the way out.
class QtUser final : public testing::WindowUser {
public:
    explicit QtUser(testing::WindowDriver& driver) : driver_(driver) {}

    void Drop(const std::string& folder) override { driver_.Drop({Native(folder)}); }
    // The native form of the text is typed first and Return is then pressed on the same field, so
    // whatever the window does on Enter acts on the typed value.
    void TypeAndEnter(int editId, const std::string& text) override {
        driver_.TypeInto(editId, Native(text));
        driver_.PressKey(editId, Qt::Key_Return);
    }
    void Click(int id) override { driver_.Click(id); }
    void ClickRow(int listId, int row) override { driver_.ClickRow(listId, row); }
    void Choose(int dropDownId, int index) override { driver_.ChooseItem(dropDownId, index); }
    void RunToTheEnd() override { driver_.Click(control::kProcessAll); }
    // The Stop click is queued before Process All is clicked, so it runs during the run's next
    // event pump rather than after the Process All click has returned.
    void RunAndStopAtOnce() override {
        testing::DuringNextPump([this] { driver_.Click(control::kStop); });
        driver_.Click(control::kProcessAll);
    }
    std::vector<std::string> Rows(int listId) override { return Texts(driver_.Rows(listId)); }
    // True only when the last row's rectangle lies wholly within the viewport, from its top to its
    // bottom; an empty list counts as not in view.
    bool LastRowInView(int listId) override {
        auto* list = driver_.Control<QListWidget>(listId);
        QCoreApplication::processEvents();  // the list lays out its rows and scroll bars when idle
        if (list->count() == 0)
            return false;
        const QRect row = list->visualItemRect(list->item(list->count() - 1));
        return row.top() >= 0 && row.bottom() <= list->viewport()->rect().bottom();
    }
    std::vector<std::string> Items(int dropDownId) override {
        auto* box = driver_.Control<QComboBox>(dropDownId);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        return Texts(items);
    }
    int Selection(int dropDownId) override { return driver_.Control<QComboBox>(dropDownId)->currentIndex(); }
    std::string TextOf(int id) override { return driver_.TextOf(id).toStdString(); }
    bool Shown(int id) override { return driver_.Shown(id); }
    bool Enabled(int id) override { return driver_.Control<QWidget>(id)->isEnabled(); }
    std::vector<std::string> Messages() override {
        return Texts(QStringList(driver_.messages.begin(), driver_.messages.end()));
    }
    // Each URL the window asked to open becomes a local file path and then path text, so the
    // shared checks compare folders in the same form as the paths they gave.
    std::vector<std::string> OpenedFolders() override {
        std::vector<std::string> folders;
        for (const QUrl& url : driver_.openedUrls)
            folders.push_back(platform::FromNativePath(url.toLocalFile().toStdString()));
        return folders;
    }

private:
    static std::vector<std::string> Texts(const QStringList& texts) {
        std::vector<std::string> converted;
        for (const QString& text : texts)
            converted.push_back(text.toStdString());
        return converted;
    }
    static QString Native(const std::string& pathText) {
        return QString::fromStdString(platform::ToNativePath(pathText));
    }
    testing::WindowDriver& driver_;
};

class SharedBehaviours : public ::testing::Test {
protected:
    // The demo library is written but not loaded, and only the output folder is typed in, so each
    // shared check decides how the library reaches the window.
    SharedBehaviours() {
        library = testing::WriteDemo(temp.Path()).toStdString();
        driver.TypeInto(control::kOutputFolder, QString::fromStdString(platform::ToNativePath(temp.PathOf("Out"))));
    }
    testing::TempFolder temp;
    std::string library;
    testing::WindowDriver driver;
    // Members are built in the order they are declared, so driver exists before user takes its
    // reference to it.
    QtUser user{driver};
};

TEST_F(SharedBehaviours, AFailedLoadClearsTheLibrary) {
    // The library is passed as path text, as the shared checks expect; the missing library is a
    // path below the temporary folder that nothing creates.
    testing::ExpectAFailedLoadToClearTheLibrary(user, platform::FromNativePath(library), temp.PathOf("no such library"));
}

TEST_F(SharedBehaviours, ARunsLogAndSummaryLastUntilTheNextLoad) {
    testing::ExpectARunsLogAndSummaryToLastUntilTheNextLoad(user, platform::FromNativePath(library));
}

TEST_F(SharedBehaviours, StopSaysWhatWasMade) {
    // The expected output is the Demo subfolder below the typed Out folder, written as
    // backslash-separated path text.
    testing::ExpectStopToSayWhatWasMade(user, platform::FromNativePath(library), temp.PathOf("Out\\Demo"));
}

TEST_F(SharedBehaviours, ACollectionIsChosenFromKeptAndConvertedWhole) {
    testing::ExpectACollectionToBeChosenFromKeptAndConvertedWhole(user, testing::WriteCollection(temp),
                                                                  temp.PathOf("Out"));
}

}  // namespace
}  // namespace kitvane
