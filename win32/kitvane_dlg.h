#pragma once
// The main window as a native Windows dialog: made by the dialog manager from the control table, it
// draws the window model (events/window_model.h) and forwards each message's event to it, nothing more;
// it lends the model its boxes and its message loop.
#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "events/developer_commands.h"
#include "events/settings_profile.h"
#include "session/session.h"
#include "events/model_drawing.h"
#include "events/window_model.h"
#include "win32/dialog_layout.h"
#include "win32/window_seams.h"

namespace kitvane::win32 {

class CKitvaneDlg final : private WindowHost {
public:
    // Loads the options from profile, which must outlive the window; seams are the boxes, pickers and
    // browser the window uses.
    CKitvaneDlg(SettingsProfile& profile, WindowSeams seams);
    CKitvaneDlg(const CKitvaneDlg&) = delete;
    CKitvaneDlg& operator=(const CKitvaneDlg&) = delete;

    // Shows the window modally; returns IDOK (the Close button) or IDCANCEL (a close request, Escape).
    INT_PTR DoModal(HINSTANCE instance);

private:
    struct CheckBinding {
        int id;
        OptionCheckBox which;
    };
    struct ComboBinding {
        int id;
        int ConversionOptions::*member;
    };

    // Window host.
    void ShowMessage(const std::string& text) override;
    void ShowFileError(const std::string& description) override;
    void SetWaitCursor(bool shown) override;
    void PumpMessages() override;

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    HWND Control(int id) const { return ::GetDlgItem(window_, id); }

    void OnInitDialog();
    void BindControls();
    void Render();  // through drawing_ only
    void RenderList(int id, const ShownList& shown, unsigned& generation);
    void RenderChoices();
    void SetTextIfChanged(int id, const std::string& text);
    void CopyMainRows();
    void FillDropDowns();
    void AddAboutToSystemMenu();
    void SetIcons();
    void SetUpGuideLink();
    bool OnCommand(int id, int notification);
    // Opens a page or folder in the shell; the status line says so when nothing opened it.
    void Open(const std::wstring& address);
    bool OnCheckBoxClicked(int id);
    void OnDropFiles(HDROP drop);
    // Ends the dialog with result; a run in progress stops after the program it is writing.
    void CloseWindow(INT_PTR result);
    void OnEnter();
    INT_PTR OnListKey(UINT key, HWND list);
    INT_PTR OnListCharacter(UINT character, HWND list);
    void PlaySelectedSample();
    void ShowControls(std::span<const int> ids, bool shown);
    void OnPaintMinimised();
    void OnLibraryBrowse();
    void OnOutputBrowse();
    void OnDeveloperCommand(DeveloperCommand command);
    void ShowAbout();

    SettingsProfile& profile_;
    WindowSeams seams_;
    Session session_;
    WindowModel model_;
    HWND window_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    ModelDrawing drawing_{[this] { Render(); }};  // events go to the model, and it is drawn
    DialogLayout layout_;
    int waitCursors_ = 0;
    std::vector<CheckBinding> checkBoxes_;
    std::vector<ComboBinding> dropDowns_;
    unsigned mainGeneration_ = ~0u;
    unsigned wavesGeneration_ = ~0u;
};

// The command that Enter sends in place of a default button's; no control has this id.
inline constexpr int kEnterCommand = 0x7F00;
// Posted to the window when the library path field has lost the focus to another of its controls.
inline constexpr UINT kLibraryPathLeft = WM_APP + 1;

// The resources of the executable (kitvane.rc): the window icon and the banner.
inline constexpr WORD kIconResource = 128;
inline constexpr WORD kBannerResource = 132;

}  // namespace kitvane::win32
