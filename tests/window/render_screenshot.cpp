// Renders the window at 1366 x 768 with the demo library loaded and a group selected, or after Process
// All, as the README shows it:
//   kitvane_screenshot OUTPUT.png LIBRARY_PARENT_FOLDER OUTPUT_FOLDER [--after-run]
// The demo library is written into LIBRARY_PARENT_FOLDER as "Demo Library"; the window shows both folders,
// and with --after-run converts the library into OUTPUT_FOLDER.
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include "events/dialog_template.h"
#include "tests/window/window_test_support.h"
#include "window/kitvane_app.h"
#include "window/qt_text.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    kitvane::CKitvaneApp app(argc, argv);
    const bool afterRun = argc == 5 && QString::fromLocal8Bit(argv[4]) == QStringLiteral("--after-run");
    if (argc != 4 && !afterRun) {
        QTextStream(stderr)
            << "usage: kitvane_screenshot OUTPUT.png LIBRARY_PARENT_FOLDER OUTPUT_FOLDER [--after-run]\n";
        return 1;
    }
    namespace c = kitvane::control;
    kitvane::testing::WindowDriver driver;
    driver.Window().resize(1366, 768);
    driver.Drop({kitvane::testing::WriteDemo(kitvane::PathTextOf(QString::fromLocal8Bit(argv[2])))});
    driver.TypeInto(c::kOutputFolder, QString::fromLocal8Bit(argv[3]));
    if (afterRun) {
        driver.Click(c::kProcessAll);
    } else {
        driver.ClickRow(c::kMainList, 3);
        driver.ClickRow(c::kWavesList, 0);
    }
    return driver.Window().grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
