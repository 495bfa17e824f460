#pragma once
// The main window: the library area, the options, the output area and the run's log. It draws the
// window model (events/window_model.h) and forwards each event to it, nothing more; it lends the model
// its boxes and its event loop. Enter and Escape never close it; the lists take the room it gains when
// enlarged.
#include <QDialog>
#include <span>
#include <vector>

#include "events/developer_commands.h"
#include "events/settings_profile.h"
#include "events/model_drawing.h"
#include "events/window_model.h"
#include "session/session.h"
#include "window/dialog_units.h"
#include "window/window_seams.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace kitvane {

class CKitvaneDlg : public QDialog, private WindowHost {
public:
    // Loads the options from profile, which must outlive the window; seams are the boxes, pickers and
    // browser the window uses.
    explicit CKitvaneDlg(SettingsProfile& profile, WindowSeams seams = WindowSeams::Platform(),
                         QWidget* parent = nullptr);
    ~CKitvaneDlg() override;

    const Session& CurrentSession() const { return session_; }
    const WindowModel& Model() const { return model_; }
    // True from the start of a Process All to its end.
    bool RunInProgress() const { return model_.Running(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    struct CheckBinding {
        QCheckBox* box;
        OptionCheckBox which;
    };
    struct ComboBinding {
        QComboBox* box;
        int ConversionOptions::*member;
    };

    // Window host.
    void ShowMessage(const std::string& text) override;
    void ShowFileError(const std::string& description) override;
    void SetWaitCursor(bool shown) override;
    void PumpMessages() override;

    void CreateControls();
    void BindControls();
    void ConnectEvents();
    void SetUpGuideLink();
    void AddAboutToSystemMenu();
    template <typename Widget>
    Widget* Control(int id) const;
    void Render();  // through drawing_ only
    void RenderList(QListWidget* list, const ShownList& shown, unsigned& generation);
    void RenderChoices();
    void ShowControls(std::span<const int> ids, bool shown);

    void OnLibraryBrowse();
    void OnOutputBrowse();
    void OnProcessAll();
    void OnOpenOutput();
    // Opens a page or folder in the user's browser; the status line says so when nothing opened it.
    void Open(const QUrl& url);
    void PlaySelectedSample();
    void CopyLogRows();
    void OnCloseButton();
    void OnDeveloperCommand(DeveloperCommand command);
    void ShowAbout();

    SettingsProfile& profile_;
    WindowSeams seams_;
    Session session_;
    WindowModel model_;
    ModelDrawing drawing_{[this] { Render(); }};  // events go to the model, and it is drawn

    QLineEdit* libraryPath_ = nullptr;
    QLineEdit* libraryName_ = nullptr;
    QLineEdit* outputFolder_ = nullptr;
    QLineEdit* status_ = nullptr;
    QListWidget* mainList_ = nullptr;
    QListWidget* wavesList_ = nullptr;
    QButtonGroup* views_ = nullptr;
    QLabel* outputInfo_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::vector<QWidget*> controls_;  // in table order, for placing them as the window grows
    DialogUnits units_{0, 0};
    std::vector<CheckBinding> checkBoxes_;
    std::vector<ComboBinding> dropDowns_;
    unsigned mainGeneration_ = ~0u;
    unsigned wavesGeneration_ = ~0u;
};

}  // namespace kitvane
