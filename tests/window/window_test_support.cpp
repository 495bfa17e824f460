/*
 * Drives a CKitvaneDlg for one test. The constructor clears the default QSettings store. Window
 * builds the window lazily, with seams that record each message, picker start, opened URL and
 * played sample into the driver's public fields, and answer from nextFolders, nextFile,
 * browserOpens and playReport. The user-action helpers reach controls through Control, which calls
 * Window, so the first action creates and shows the window; any setting or answer needed at start
 * must be set before that.
 */
#include "tests/window/window_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "cli/demo_library.h"
#include "platform/path_text.h"

namespace kitvane::testing {

WindowDriver::WindowDriver() {
    // Clears the application's default QSettings store so that no setting from an earlier test
    // carries over.
    QSettings().clear();
}

WindowDriver::~WindowDriver() = default;

CKitvaneDlg& WindowDriver::Window() {
    if (!window_) {
        WindowSeams seams;
        seams.showMessage = [this](QWidget*, MessageKind, const QString& text) { messages.push_back(text); };
        seams.pickFolders = [this](QWidget*, const QString& startFolder) {
            pickerStarts.append(startFolder);
            // Hands out the queued folders and leaves nextFolders empty, so a second picker
            // cancels unless the test queues again.
            return std::exchange(nextFolders, {});
        };
        seams.pickFile = [this](QWidget*, const QString&, const QString&) {
            return std::exchange(nextFile, {});
        };
        seams.openUrl = [this](const QUrl& url) {
            openedUrls.push_back(url);
            return browserOpens;
        };
        seams.playSample = [this](const QString& nativePath, const std::function<void(const std::string&)>& report) {
            playedSamples.append(nativePath);
            // With an empty playReport the sample is only recorded, and report is never called.
            if (!playReport.empty())
                report(playReport);
        };
        // Read only when the window is made; it replaces playSample alone, while messages, pickers
        // and the browser stay answered by the test.
        if (realSound)
            seams.playSample = WindowSeams::Platform().playSample;
        window_ = std::make_unique<CKitvaneDlg>(profile_, std::move(seams));
        window_->show();
    }
    return *window_;
}

void WindowDriver::Click(int id) {
    QTest::mouseClick(Control<QWidget>(id), Qt::LeftButton);
}

void WindowDriver::ClickRow(int listId, int row) {
    auto* list = Control<QListWidget>(listId);
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    // Scrolls first so the row's rectangle lies inside the viewport; the click lands at its
    // center, in the viewport coordinates that visualItemRect gives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void WindowDriver::Drop(const QStringList& nativePaths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : nativePaths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    CKitvaneDlg& window = Window();
    const QPoint where = window.rect().center();
    // The enter is sent before the drop, as in a real drag, so the window sees the same sequence
    // of events it gets from a user.
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

void WindowDriver::TypeInto(int editId, const QString& text) {
    auto* edit = Control<QLineEdit>(editId);
    // Cleared first, since keyClicks types at the cursor and would otherwise add to the current
    // text.
    edit->clear();
    QTest::keyClicks(edit, text);
}

void WindowDriver::PressKey(int id, Qt::Key key) {
    QTest::keyClick(Control<QWidget>(id), key);
}

void WindowDriver::ChooseItem(int dropDownId, int index) {
    // As a user's pick: the selection changes, no command follows.
    Control<QComboBox>(dropDownId)->setCurrentIndex(index);
}

QStringList WindowDriver::Rows(int listId) {
    QStringList rows;
    auto* list = Control<QListWidget>(listId);
    for (int row = 0; row < list->count(); ++row)
        rows.append(list->item(row)->text());
    return rows;
}

QString WindowDriver::TextOf(int id) {
    QWidget* control = Control<QWidget>(id);
    // Reads the generic text property, so labels, buttons and edits all work; a control without
    // one gives an empty string.
    const QVariant text = control->property("text");
    return text.toString();
}

QString WriteDemo(const std::string& parent) {
    // Builds the folder in backslash path text, then converts it to native form for handing to the
    // window.
    const std::string folder = parent + "\\Demo Library";
    cli::WriteDemoLibrary(folder, {});
    return QString::fromStdString(platform::ToNativePath(folder));
}

void DuringNextPump(std::function<void()> action) {
    // A zero-delay single shot runs once control returns to an event loop, such as while the
    // window pumps events during a run.
    QTimer::singleShot(0, std::move(action));
}

}  // namespace kitvane::testing
