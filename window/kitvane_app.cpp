#include "window/kitvane_app.h"

#include <QFileInfo>

#include "session/version.h"
#include "window/kitvane_dlg.h"
#include "window/qt_settings_profile.h"

namespace kitvane {

CKitvaneApp::CKitvaneApp(int& argc, char** argv) : QApplication(argc, argv) {
    // Settings land in Kitvane\<executable name>\Settings: the registry key on Windows, an INI file
    // under the configuration folder elsewhere.
    setOrganizationName(QStringLiteral("Kitvane"));
    setApplicationName(QFileInfo(applicationFilePath()).completeBaseName());
    setApplicationVersion(QStringLiteral(KITVANE_VERSION));
    // The desktop's menu entry (org.kitvane.Kitvane.desktop), so the desktop shows its name and icon.
    setDesktopFileName(QStringLiteral("org.kitvane.Kitvane"));
}

int CKitvaneApp::Run() {
    QtSettingsProfile profile;
    CKitvaneDlg window(profile);
    window.exec();
    return 0;
}

}  // namespace kitvane
