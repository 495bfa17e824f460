/*
 * Backs each WindowSeams function with its real platform call: Qt message boxes, a one-folder
 * picker, a file-open dialog, the desktop URL opener, and playback through one shared
 * SamplePlayer.
 */
#include "window/window_seams.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

#include "events/dialog_template.h"
#include "window/qt_text.h"
#include "window/sample_player.h"

namespace kitvane {
namespace {

void ShowMessageBox(QWidget* owner, MessageKind kind, const QString& text) {
    const QString title = QString::fromUtf8(kMessageBoxTitle);
    // FileError gets a critical box; every other kind, Warning included, gets a warning box.
    if (kind == MessageKind::FileError) {
        QMessageBox::critical(owner, title, text, QMessageBox::Ok);
    } else {
        QMessageBox::warning(owner, title, text, QMessageBox::Ok);
    }
}

QStringList PickFolders(QWidget* owner, const QString& startFolder) {
    const QString folder = QFileDialog::getExistingDirectory(owner, QString(), startFolder);
    // The dialog returns an empty string on cancel, so the list holds either that one folder or
    // none.
    return folder.isEmpty() ? QStringList() : QStringList{folder};
}

QString PickFile(QWidget* owner, const QString& initialFolder, const QString& filter) {
    return QFileDialog::getOpenFileName(owner, QStringLiteral("Load"), initialFolder, filter);
}

bool OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

void PlaySample(const QString& nativePath, std::function<void(const std::string& text)> report) {
    // Made at the first sound, so a window that plays nothing starts no thread; the application owns it.
    static SamplePlayer* const player = new SamplePlayer(QCoreApplication::instance());
    // Play takes the path as path text, converted here from the native QString.
    player->Play(PathTextOf(nativePath), std::move(report));
}

}  // namespace

WindowSeams WindowSeams::Platform() {
    // Aggregate initialization, so the order must match the field order declared in WindowSeams.
    return {ShowMessageBox, PickFolders, PickFile, OpenUrl, PlaySample};
}

}  // namespace kitvane
