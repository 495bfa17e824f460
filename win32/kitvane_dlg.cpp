#include "win32/kitvane_dlg.h"

#include <commctrl.h>
#include <shellapi.h>

#include <span>

// windows.h names LoadLibraryW LoadLibrary; here the name is the core's, which loads a sample library.
#undef LoadLibrary

#include "batch/process_all.h"
#include "events/developer_commands.h"
#include "events/dialog_template.h"
#include "events/library_loading.h"
#include "events/selection_views.h"
#include "events/window_events.h"
#include "library/enumeration.h"
#include "library/library_loader.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "session/conversion_options.h"
#include "session/run_summary.h"
#include "session/version.h"
#include "win32/about_dlg.h"
#include "win32/head_static.h"
#include "win32/main_template.h"
#include "win32/wide_text.h"

namespace kitvane::win32 {
namespace {

// A text the user typed or a path the system reports, as path text.
std::string PathTextOf(const std::wstring& text) {
    return platform::FromNativePath(Narrow(text));
}

int CheckBoxValueOf(HWND box) {
    switch (::SendMessageW(box, BM_GETCHECK, 0, 0)) {
        case BST_CHECKED:
            return 1;
        case BST_INDETERMINATE:
            return 2;
        default:
            return 0;
    }
}

int SelectedRowOf(HWND list) {
    const LRESULT row = ::SendMessageW(list, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

void AddListRow(HWND list, const std::string& text) {
    const std::wstring row = Widen(platform::ForDisplay(text));
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
}

void SetText(HWND control, const std::string& text) {
    ::SetWindowTextW(control, Widen(platform::ForDisplay(text)).c_str());
}

// The guide beside the executable.
std::wstring GuideAddress() {
    return Widen(platform::ToNativePath(GuidePath(platform::ExecutableFolder())));
}

HICON LoadIconOfSize(HINSTANCE instance, int metricX, int metricY) {
    return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kIconResource), IMAGE_ICON,
                                           ::GetSystemMetrics(metricX), ::GetSystemMetrics(metricY), 0));
}

// A push button that Enter never presses: without the default-button codes, the dialog manager neither
// makes it the default when it takes the focus nor hands it Enter. Space still presses it.
LRESULT CALLBACK ButtonWithoutEnter(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR) {
    const LRESULT result = ::DefSubclassProc(button, message, wParam, lParam);
    return message == WM_GETDLGCODE ? result & ~(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON) : result;
}

}  // namespace

CKitvaneDlg::CKitvaneDlg(SettingsProfile& profile, WindowSeams seams)
    : profile_(profile), seams_(std::move(seams)) {
    session_.TemplateFolder = platform::ExecutableFolder();
}

INT_PTR CKitvaneDlg::DoModal(HINSTANCE instance) {
    const DialogBuilder dialogTemplate = MainWindowTemplate();
    const INT_PTR result = ::DialogBoxIndirectParamW(instance, dialogTemplate.Template(), nullptr, DialogProc,
                                                     reinterpret_cast<LPARAM>(this));
    if (bigIcon_ != nullptr)
        ::DestroyIcon(bigIcon_);
    if (smallIcon_ != nullptr)
        ::DestroyIcon(smallIcon_);
    bigIcon_ = smallIcon_ = nullptr;
    window_ = nullptr;
    return result;
}

INT_PTR CALLBACK CKitvaneDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CKitvaneDlg*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->window_ = window;
    }
    auto* dialog = reinterpret_cast<CKitvaneDlg*>(::GetWindowLongPtrW(window, DWLP_USER));
    return dialog != nullptr ? dialog->HandleMessage(message, wParam, lParam) : FALSE;
}

INT_PTR CKitvaneDlg::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            OnInitDialog();
            return TRUE;  // the focus goes to the first control
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam));
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == static_cast<UINT_PTR>(control::kGuideLink) &&
                (header->code == NM_CLICK || header->code == NM_RETURN)) {
                seams_.openInShell(window_, GuideAddress());
                return TRUE;
            }
            return FALSE;
        }
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == kAboutCommand) {
                ShowAbout();
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            // The title bar's close, Alt+F4 and the system menu's Close; the run in progress sees the stop
            // request at its next test.
            CloseWindow(IDCANCEL);
            return TRUE;
        case DM_GETDEFID:
            // Enter presses no button (see ButtonWithoutEnter): the dialog manager sends kEnterCommand, and
            // the focused field decides what Enter does.
            ::SetWindowLongPtrW(window_, DWLP_MSGRESULT, MAKELONG(kEnterCommand, DC_HASDEFID));
            return TRUE;
        case WM_DROPFILES:
            OnDropFiles(reinterpret_cast<HDROP>(wParam));
            return TRUE;
        case WM_PAINT:
            if (::IsIconic(window_)) {
                OnPaintMinimised();
                return TRUE;
            }
            return FALSE;
        case WM_GETMINMAXINFO:
            layout_.LimitTracking(*reinterpret_cast<MINMAXINFO*>(lParam));
            return TRUE;
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED)
                layout_.Resize(window_, LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_VKEYTOITEM:
            return OnListKey(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_CHARTOITEM:
            return OnListCharacter(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        case kLibraryPathLeft:
            // Posted when the focus left the field, so a load's message box never opens inside the move.
            // Not during a run, nor while a box or picker of the window is open (it disables the window).
            if (!running_ && ::IsWindowEnabled(window_))
                OnLibraryPathLeft(session_, *this);
            return TRUE;
        case WM_QUERYDRAGICON:
            return reinterpret_cast<INT_PTR>(smallIcon_);
        case WM_SETCURSOR:
            if (waitCursors_ > 0) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
                ::SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

void CKitvaneDlg::OnInitDialog() {
    DialogLayout::FitToFont(window_);
    stopRequested_ = false;
    LoadPersistedOptions(session_, profile_);
    session_.library.GroupSubfolder = "\\Groups\\";
    BindMembers();
    for (int id : {control::kLibraryHeading, control::kOptionsHeading, control::kOutputHeading})
        CHeadStatic::Attach(Control(id));
    for (const ControlSpec& spec : MainWindowControls()) {
        if (spec.kind == ControlKind::Button)
            ::SetWindowSubclass(Control(spec.id), ButtonWithoutEnter, 0, 0);
    }
    FillDropDowns();
    PushMembers();
    ::DragAcceptFiles(window_, TRUE);
    ::SetDlgItemTextW(window_, control::kVersion, L"Version " KITVANE_VERSION);
    AddAboutToSystemMenu();
    SetIcons();
    SetUpGuideLink();
    layout_.RecordMinimum(window_);
    session_.ListShowsLog = false;
    SetOutputInfo(OutputInfoText(session_.library));
}

void CKitvaneDlg::BindMembers() {
    LibraryModel& library = session_.library;
    ConversionOptions& options = session_.options;
    edits_ = {{control::kLibraryPath, &library.LibraryPath},
              {control::kLibraryName, &library.LibraryName},
              {control::kOutputFolder, &library.OutputFolder}};
    checkBoxes_ = {
        {control::kBuildKit, &options.BuildKit, OptionCheckBox::BuildKit},
        {control::kCreateKeygroups, &options.CreateKeygroups, OptionCheckBox::CreateKeygroups},
        {control::kKitFolder, &options.KitFolder, OptionCheckBox::KitFolder},
        {control::kCopyLoops, &options.CopyLoops, OptionCheckBox::CopyLoops},
        {control::kAddBpm, &options.AddBPM, OptionCheckBox::AddBPM},
        {control::kOneShots, &options.OneShots, OptionCheckBox::OneShots},
        {control::kExpansion, &options.Expansion, OptionCheckBox::Expansion},
        {control::kAddLibrarySubfolder, &library.AddLibrarySubfolder, OptionCheckBox::AddLibrarySubfolder},
    };
    dropDowns_ = {{control::kKitVolume, &options.KitVolume},
                  {control::kKeygroupVolume, &options.KeygroupVolume},
                  {control::kNoteRelease, &options.NoteRelease}};
}

void CKitvaneDlg::FillDropDowns() {
    const auto fill = [this](int id, std::span<const char* const> items) {
        for (const char* item : items)
            ::SendDlgItemMessageW(window_, id, CB_ADDSTRING, 0,
                                  reinterpret_cast<LPARAM>(Widen(item).c_str()));
    };
    fill(control::kKitVolume, kVolumeItems);
    fill(control::kKeygroupVolume, kVolumeItems);
    fill(control::kNoteRelease, kReleaseItems);
}

void CKitvaneDlg::AddAboutToSystemMenu() {
    HMENU menu = ::GetSystemMenu(window_, FALSE);
    if (menu == nullptr)
        return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kAboutCommand, Widen(kAboutItem).c_str());
}

void CKitvaneDlg::SetIcons() {
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    bigIcon_ = LoadIconOfSize(instance, SM_CXICON, SM_CYICON);
    smallIcon_ = LoadIconOfSize(instance, SM_CXSMICON, SM_CYSMICON);
    ::SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    ::SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
}

// The link opens the guide beside the executable; its tooltip shows where that is.
void CKitvaneDlg::SetUpGuideLink() {
    HWND link = Control(control::kGuideLink);
    HWND tooltip =
        ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, nullptr, nullptr);
    std::wstring address = GuideAddress();
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(link);
    tool.lpszText = address.data();
    ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, 600);
    SIZE ideal{};
    RECT rect;
    ::GetWindowRect(link, &rect);
    const int width = rect.right - rect.left;
    // LM_GETIDEALHEIGHT with a size to fill is the SDK's LM_GETIDEALSIZE, which mingw-w64 doesn't name.
    if (::SendMessageW(link, LM_GETIDEALHEIGHT, static_cast<WPARAM>(width * 2),
                       reinterpret_cast<LPARAM>(&ideal)) > 0 &&
        ideal.cx > 0)
        ::SetWindowPos(link, nullptr, 0, 0, ideal.cx, rect.bottom - rect.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Window services.

void CKitvaneDlg::CaptureControls() {
    for (const EditBinding& binding : edits_)
        *binding.member = PathTextOf(WindowText(Control(binding.id)));
    for (const CheckBinding& binding : checkBoxes_)
        *binding.member = CheckBoxValueOf(Control(binding.id));
    for (const ComboBinding& binding : dropDowns_)
        *binding.member = static_cast<int>(::SendDlgItemMessageW(window_, binding.id, CB_GETCURSEL, 0, 0));
    const bool kits = ::IsDlgButtonChecked(window_, control::kShowKits) == BST_CHECKED;
    const bool instruments = ::IsDlgButtonChecked(window_, control::kShowInstruments) == BST_CHECKED;
    session_.library.ShowInstruments = kits ? 0 : instruments ? 1 : -1;
}

void CKitvaneDlg::PushMembers() {
    pushingMembers_ = true;
    for (const EditBinding& binding : edits_)
        SetText(Control(binding.id), *binding.member);
    for (const CheckBinding& binding : checkBoxes_) {
        *binding.member = CheckBoxValue(*binding.member);
        // Only a stored 2 shows the third state; clicks toggle between on and off.
        const DWORD style = *binding.member == 2 ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
        ::SendMessageW(Control(binding.id), BM_SETSTYLE, style, TRUE);
        ::CheckDlgButton(window_, binding.id, static_cast<UINT>(*binding.member));
    }
    for (const ComboBinding& binding : dropDowns_)
        ::SendDlgItemMessageW(window_, binding.id, CB_SETCURSEL, static_cast<WPARAM>(*binding.member), 0);
    // A view value that names neither button leaves both clear.
    const int view = session_.library.ShowInstruments;
    ::CheckDlgButton(window_, control::kShowKits, view == 0 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(window_, control::kShowInstruments, view == 1 ? BST_CHECKED : BST_UNCHECKED);
    pushingMembers_ = false;
}

void CKitvaneDlg::SetOutputInfo(const std::string& text) {
    SetText(Control(control::kOutputInfo), text);
}

void CKitvaneDlg::SetViewCaptions(const std::string& kits, const std::string& instruments) {
    SetText(Control(control::kShowKits), kits);
    SetText(Control(control::kShowInstruments), instruments);
}

void CKitvaneDlg::SetStatus(const std::string& text) {
    SetText(Control(control::kStatus), text);
}

void CKitvaneDlg::AppendLog(const std::string& text) {
    AddMainRow(text);
    HWND list = Control(control::kMainList);
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(count - 1), 0);
}

void CKitvaneDlg::AddMainRow(const std::string& text) {
    AddListRow(Control(control::kMainList), text);
}

void CKitvaneDlg::ClearMainList() {
    ::SendDlgItemMessageW(window_, control::kMainList, LB_RESETCONTENT, 0, 0);
}

void CKitvaneDlg::ClearWavesList() {
    ::SendDlgItemMessageW(window_, control::kWavesList, LB_RESETCONTENT, 0, 0);
}

void CKitvaneDlg::AddWavesRow(const std::string& text) {
    AddListRow(Control(control::kWavesList), text);
}

int CKitvaneDlg::SelectedMainRow() const {
    return SelectedRowOf(Control(control::kMainList));
}

int CKitvaneDlg::SelectedWavesRow() const {
    return SelectedRowOf(Control(control::kWavesList));
}

std::string CKitvaneDlg::MainRowText(int row) const {
    HWND list = Control(control::kMainList);
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    // Rows show path text unchanged on Windows, so the row's text is the core's own.
    return Narrow(text);
}

void CKitvaneDlg::SetProgressRange(int count) {
    // The whole range, beyond 65535 too; an empty library shows an empty bar.
    ::SendDlgItemMessageW(window_, control::kProgress, PBM_SETRANGE32, 0, count > 0 ? count : 1);
}

void CKitvaneDlg::SetProgressPosition(int position) {
    ::SendDlgItemMessageW(window_, control::kProgress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

// The Stop button shows while the inputs are off, that is during a run.
void CKitvaneDlg::EnableControls(bool enabled) {
    for (int id : kRunLockedControls)
        ::EnableWindow(Control(id), enabled);
    ShowControls(kShownDuringRunControls, !enabled);
}

void CKitvaneDlg::PumpMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The application is ending: leave the request for the loop that owns it.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (window_ != nullptr && ::IsDialogMessageW(window_, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void CKitvaneDlg::ShowMessage(const std::string& text) {
    seams_.showMessage(window_, MessageKind::Warning, Widen(text));
}

void CKitvaneDlg::ShowFileError(const std::string& description) {
    seams_.showMessage(window_, MessageKind::FileError, Widen(description));
}

void CKitvaneDlg::SetWaitCursor(bool shown) {
    waitCursors_ += shown ? 1 : -1;
    ::SetCursor(::LoadCursorW(nullptr, waitCursors_ > 0 ? IDC_WAIT : IDC_ARROW));
}

void CKitvaneDlg::SetLibraryChoices(const std::vector<std::string>& names, int selected,
                                    const std::string& count) {
    HWND libraries = Control(control::kLibraries);
    ::SendMessageW(libraries, CB_RESETCONTENT, 0, 0);
    for (const std::string& name : names)
        ::SendMessageW(libraries, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(name).c_str()));
    ::SendMessageW(libraries, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SetText(Control(control::kLibraryCount), count);
    ShowControls(kShownWithCollectionControls, !names.empty());
}

// Events.

bool CKitvaneDlg::OnCommand(int id, int notification) {
    if (id == control::kMainList && notification == LBN_SELCHANGE) {
        OnMainListSelection();
        return true;
    }
    if (id == control::kWavesList && notification == LBN_SELCHANGE) {
        OnWaveSelected(session_, *this);
        return true;
    }
    if (id == control::kLibraries && notification == CBN_SELCHANGE) {
        const LRESULT chosen = ::SendDlgItemMessageW(window_, control::kLibraries, CB_GETCURSEL, 0, 0);
        OnLibraryChosen(session_, *this, static_cast<int>(chosen));
        return true;
    }
    if (id == control::kWavesList && notification == LBN_DBLCLK) {
        PlaySelectedSample();
        return true;
    }
    if (id == control::kLibraryPath && notification == EN_KILLFOCUS) {
        // Typed and left for another control of the window: not for a message box, nor another program.
        if (::IsChild(window_, ::GetFocus()))
            ::PostMessageW(window_, kLibraryPathLeft, 0, 0);
        return true;
    }
    if ((id == control::kOutputFolder || id == control::kLibraryName) && notification == EN_CHANGE) {
        // A push writes the members' own values: nothing to follow.
        if (!pushingMembers_)
            OnDestinationEdited(session_, *this);
        return true;
    }
    if (notification != BN_CLICKED)
        return false;
    switch (id) {
        case control::kClose:
            CaptureControls();
            CloseWindow(IDOK);
            return true;
        case IDCANCEL:  // Escape, which leaves the window open; a close request comes as WM_CLOSE
            return true;
        case kEnterCommand:
            OnEnter();
            return true;
        case control::kStop:
            stopRequested_ = true;
            return true;
        case control::kOpenOutput:
            seams_.openInShell(window_, Widen(platform::ToNativePath(session_.LastRun.OutputRoot)));
            return true;
        case control::kShowKits:
        case control::kShowInstruments:
            CaptureControls();
            FillLibraryList(session_, *this);
            return true;
        case control::kLibraryBrowse:
            OnLibraryBrowse();
            return true;
        case control::kOutputBrowse:
            OnOutputBrowse();
            return true;
        case control::kProcessAll:
            OnProcessAll();
            return true;
        case control::kLoadWav:
            OnDeveloperCommand(DeveloperCommand::LoadWav);
            return true;
        case control::kLoadGroup:
            OnDeveloperCommand(DeveloperCommand::LoadGroup);
            return true;
        case control::kRiffTest:
            OnDeveloperCommand(DeveloperCommand::RiffTest);
            return true;
        case control::kHelp:
            return true;  // the Help button's command does nothing
        default:
            return OnCheckBoxClicked(id);
    }
}

bool CKitvaneDlg::OnCheckBoxClicked(int id) {
    for (const CheckBinding& binding : checkBoxes_) {
        if (binding.id != id)
            continue;
        // A click leaves the third state for good.
        ::SendMessageW(Control(id), BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
        OnOptionCheckBoxClicked(session_, profile_, *this, binding.which);
        return true;
    }
    return false;
}

void CKitvaneDlg::OnDropFiles(HDROP drop) {
    std::vector<std::string> paths;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        ::DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(PathTextOf(path));
    }
    ::DragFinish(drop);
    if (paths.empty())
        return;
    // A run walks the library's lists; loading another library now would pull them from under it.
    if (running_) {
        SetStatus(kDropDuringRun);
        return;
    }
    CaptureControls();
    LoadFolders(session_, *this, paths);
}

void CKitvaneDlg::CloseWindow(INT_PTR result) {
    stopRequested_ = true;
    ::EndDialog(window_, result);
}

// Enter acts on the field that has the focus; elsewhere it does nothing.
void CKitvaneDlg::OnEnter() {
    if (running_)
        return;
    switch (::GetDlgCtrlID(::GetFocus())) {
        case control::kLibraryPath:
            OnLibraryPathEntered(session_, *this);
            return;
        case control::kOutputFolder:
            OnOutputFolderEntered(session_, profile_, *this);
            return;
        default:
            return;
    }
}

// What a list does with a key or character its window has seen: its own action, or none.
constexpr INT_PTR kListDefaultAction = -1;
constexpr INT_PTR kListHandled = -2;

// Space on a row of the waves list plays it, as a double-click does; other keys keep their meaning.
INT_PTR CKitvaneDlg::OnListKey(UINT key, HWND list) {
    if (key != VK_SPACE || list != Control(control::kWavesList))
        return kListDefaultAction;
    PlaySelectedSample();
    return kListHandled;
}

// The blank that the played Space types is no search for a row: a list that asks (Wine's do) would take
// the first row, and its details would cover what the status line says of the sample.
INT_PTR CKitvaneDlg::OnListCharacter(UINT character, HWND list) {
    return character == L' ' && list == Control(control::kWavesList) ? kListHandled : kListDefaultAction;
}

void CKitvaneDlg::PlaySelectedSample() {
    const auto sample = SelectedSamplePath(session_, *this);
    if (!sample)
        return;
    if (const std::optional<std::string> failure = seams_.playSample(*sample))
        SetStatus(*failure);
}

void CKitvaneDlg::OnPaintMinimised() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window_, &paint);
    RECT client;
    ::GetClientRect(window_, &client);
    const int left = (client.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int top = (client.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc, left, top, bigIcon_);
    ::EndPaint(window_, &paint);
}

void CKitvaneDlg::OnMainListSelection() {
    // After a run the list holds its log: the first selection brings the library list back.
    if (session_.ListShowsLog) {
        FillLibraryList(session_, *this);
        return;
    }
    OnGroupSelected(session_, *this);
}

void CKitvaneDlg::OnLibraryBrowse() {
    CaptureControls();
    if (const auto folder = seams_.pickFolder(window_))
        LoadFolders(session_, *this, {PathTextOf(*folder)});
}

void CKitvaneDlg::OnOutputBrowse() {
    std::optional<std::string> picked;
    if (const auto folder = seams_.pickFolder(window_))
        picked = PathTextOf(*folder);
    OnOutputFolderBrowsed(session_, profile_, *this, picked);
}

// The summary of the last run and the button to its output show from its end to the next run's start.
void CKitvaneDlg::OnProcessAll() {
    ShowControls(kShownAfterRunControls, false);
    running_ = true;
    const RunOutcome outcome = OnProcessAllClicked(session_, *this);
    running_ = false;
    if (outcome == RunOutcome::Refused)
        return;
    SetText(Control(control::kRunSummary), RunSummaryText(session_.LastRun));
    ShowControls(kShownAfterRunControls, true);
}

void CKitvaneDlg::ShowControls(std::span<const int> ids, bool shown) {
    for (int id : ids)
        ::ShowWindow(Control(id), shown ? SW_SHOWNA : SW_HIDE);
}

void CKitvaneDlg::OnDeveloperCommand(DeveloperCommand command) {
    const DeveloperFileFilter filter = FileFilterOf(command);
    const std::wstring description = Widen(std::string(filter.description) + " (" + filter.pattern + ")");
    const auto file = seams_.pickFile(window_, Widen(platform::ToNativePath(DeveloperFolder(profile_))),
                                      description, Widen(filter.pattern));
    if (file)
        RunDeveloperCommand(command, session_, PathTextOf(*file));
}

void CKitvaneDlg::ShowAbout() {
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    CAboutDlg::DoModal(instance, window_);
}

}  // namespace kitvane::win32
