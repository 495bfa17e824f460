#pragma once
// The places where the window waits for the user outside itself: message boxes, pickers and the
// browser. Each is a function the window calls; tests replace them to answer without a person.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <string>

class QWidget;

namespace kitvane {

enum class MessageKind { Warning, FileError };

struct WindowSeams {
    // Shows a box with one OK button and returns when it is closed.
    std::function<void(QWidget* owner, MessageKind kind, const QString& text)> showMessage;
    // A folder picker opening at startFolder (a native path; empty: where the platform likes); the
    // folders the user confirmed, none when cancelled.
    std::function<QStringList(QWidget* owner, const QString& startFolder)> pickFolders;
    // A file-open dialog for one existing file matching the filter; empty when cancelled.
    std::function<QString(QWidget* owner, const QString& initialFolder, const QString& filter)> pickFile;
    // Opens a page in the user's browser, or a folder in the system's file browser; false when nothing
    // opened it.
    std::function<bool(const QUrl& url)> openUrl;
    // Starts playing a WAV file (native path) and returns at once; a sound still playing stops. When it
    // does not play, the status line's text that says so goes to report, later, on the window's thread.
    std::function<void(const QString& nativePath, std::function<void(const std::string& text)> report)> playSample;

    // The real boxes, pickers and browser.
    static WindowSeams Platform();
};

}  // namespace kitvane
