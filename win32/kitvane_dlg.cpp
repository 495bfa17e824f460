/*
 * The main window: a modal dialog built from the control table, whose procedure finds its
 * CKitvaneDlg through the window's DWLP_USER slot and hands it each message. Control events become
 * calls on the model made through drawing_.Forward, and Render sets the controls from the model's
 * state, changing only what differs. The window also serves the model as its host, pumping
 * messages, showing messages and the wait cursor, and reaches the shell, the pickers and the
 * sample player only through the seams.
 */
#include "win32/kitvane_dlg.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "events/developer_commands.h"
#include "events/dialog_template.h"
#include "events/window_run_report.h"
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

// Maps a button's state to the stored option value: checked 1, indeterminate 2, any other state 0,
// the same numbers Render passes back to CheckDlgButton.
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
    // No selection becomes -1, which is what Render compares with the selection the model shows.
    return row == LB_ERR ? -1 : static_cast<int>(row);
}

// The width in pixels a row's text takes in a list, in the list's font.
int TextWidthIn(HWND list, const std::wstring& text) {
    HDC dc = ::GetDC(list);
    // The list's own font is selected so the width matches what the list draws; the previous
    // object is restored before the DC is released.
    const HGDIOBJ font = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, font);
    ::ReleaseDC(list, dc);
    return size.cx;
}

std::wstring ListRowText(HWND list, int row) {
    const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length == LB_ERR)
        return {};
    // One extra character leaves room for the terminator LB_GETTEXT writes; the resize then drops
    // it.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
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
    // Only the answer to WM_GETDLGCODE is changed; every other message gets the button's own
    // result.
    return message == WM_GETDLGCODE ? result & ~(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON) : result;
}

}  // namespace

CKitvaneDlg::CKitvaneDlg(SettingsProfile& profile, WindowSeams seams)
    : profile_(profile), seams_(std::move(seams)), model_(session_, profile_, *this) {
    session_.TemplateFolder = platform::ExecutableFolder();
}

INT_PTR CKitvaneDlg::DoModal(HINSTANCE instance) {
    // The builder stays alive until DialogBoxIndirectParamW returns, since the template pointer
    // points into its words.
    const DialogBuilder dialogTemplate = MainWindowTemplate();
    const INT_PTR result = ::DialogBoxIndirectParamW(instance, dialogTemplate.Template(), nullptr, DialogProc,
                                                     reinterpret_cast<LPARAM>(this));
    // The icons are destroyed only after the dialog is gone, as the window used them until then; a
    // null window_ then makes PumpMessages skip the dialog's keyboard handling.
    if (bigIcon_ != nullptr)
        ::DestroyIcon(bigIcon_);
    if (smallIcon_ != nullptr)
        ::DestroyIcon(smallIcon_);
    bigIcon_ = smallIcon_ = nullptr;
    window_ = nullptr;
    return result;
}

INT_PTR CALLBACK CKitvaneDlg::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_INITDIALOG is the first message to carry the object pointer; storing it in DWLP_USER lets
    // later messages find it, while earlier ones, such as WM_SETFONT, find no pointer and get
    // FALSE.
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
            // Only a click on the guide link, or Enter on it, is handled; other notifications get
            // the default.
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->idFrom == static_cast<UINT_PTR>(control::kGuideLink) &&
                (header->code == NM_CLICK || header->code == NM_RETURN)) {
                Open(GuideAddress());
                return TRUE;
            }
            return FALSE;
        }
        case WM_SYSCOMMAND:
            // The system uses the low four bits of a WM_SYSCOMMAND's wParam, so they are masked
            // off before the comparison.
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
            // The dialog paints itself only while minimised; otherwise FALSE lets the default
            // painting run.
            if (::IsIconic(window_)) {
                OnPaintMinimised();
                return TRUE;
            }
            return FALSE;
        case WM_GETMINMAXINFO:
            // Until RecordMinimum has run, LimitTracking leaves the limits as they are.
            layout_.LimitTracking(*reinterpret_cast<MINMAXINFO*>(lParam));
            return TRUE;
        case WM_SIZE:
            // A minimised window reports a zero client size, which would put every control back at
            // its minimum place, so it is skipped.
            if (wParam != SIZE_MINIMIZED)
                layout_.Resize(window_, LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        case WM_VKEYTOITEM:
            // A list sends these when it has LBS_WANTKEYBOARDINPUT; -1 leaves the key to the list,
            // and -2 says it was handled.
            return OnListKey(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        case WM_CHARTOITEM:
            return OnListCharacter(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        case kLibraryPathLeft:
            // Posted when the focus left the field, so a load's message box never opens inside the move.
            // Not during a run, nor while a box or picker of the window is open (it disables the window).
            if (!model_.Running() && ::IsWindowEnabled(window_))
                drawing_.Forward([&] { model_.LeaveLibraryField(); });
            return TRUE;
        case kSampleNotPlayed: {
            // Each posted report is taken once, either here or at WM_DESTROY.
            const std::string text = TakeSampleNotPlayedText(lParam);
            drawing_.Forward([&] { model_.SampleNotPlayed(text); });
            return TRUE;
        }
        case WM_DESTROY: {
            // Reports still queued for the window would never be taken: their texts go here.
            MSG message;
            // Filtering on this window and this one message removes only the reports and leaves
            // other queued messages alone.
            while (::PeekMessageW(&message, window_, kSampleNotPlayed, kSampleNotPlayed, PM_REMOVE))
                TakeSampleNotPlayedText(message.lParam);
            return FALSE;
        }
        case WM_QUERYDRAGICON:
            // WM_QUERYDRAGICON is answered by the procedure's return value itself, so the icon
            // handle is returned directly instead of through DWLP_MSGRESULT.
            return reinterpret_cast<INT_PTR>(smallIcon_);
        case WM_SETCURSOR:
            // While any SetWaitCursor call is still open, the wait cursor is set, and TRUE in
            // DWLP_MSGRESULT stops the control under the pointer from setting its own.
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
    // Runs before any other control work, while the children are still exactly the table's
    // controls in the table's order, which FitToFont relies on.
    DialogLayout::FitToFont(window_);
    BindControls();
    for (int id : {control::kLibraryHeading, control::kOptionsHeading, control::kOutputHeading})
        CHeadStatic::Attach(Control(id));
    // Every push button of the table is made to ignore Enter.
    for (const ControlSpec& spec : MainWindowControls()) {
        if (spec.kind == ControlKind::Button)
            ::SetWindowSubclass(Control(spec.id), ButtonWithoutEnter, 0, 0);
    }
    FillDropDowns();
    ::SendDlgItemMessageW(window_, control::kProgress, PBM_SETRANGE32, 0, kRunBarRange);
    ::DragAcceptFiles(window_, TRUE);
    ::SetDlgItemTextW(window_, control::kVersion, L"Version " KITVANE_VERSION);
    AddAboutToSystemMenu();
    SetIcons();
    SetUpGuideLink();
    // Measured after the font fit, the filling of the drop-downs and the resizing of the link, so
    // the minimum holds the controls' final places.
    layout_.RecordMinimum(window_);
    drawing_.Draw();
}

void CKitvaneDlg::BindControls() {
    // Each row pairs a control id with the option the model knows it as; Render and
    // OnCheckBoxClicked both walk this table.
    checkBoxes_ = {
        {control::kBuildKit, OptionCheckBox::BuildKit},
        {control::kCreateKeygroups, OptionCheckBox::CreateKeygroups},
        {control::kKitFolder, OptionCheckBox::KitFolder},
        {control::kCopyLoops, OptionCheckBox::CopyLoops},
        {control::kAddBpm, OptionCheckBox::AddBPM},
        {control::kOneShots, OptionCheckBox::OneShots},
        {control::kExpansion, OptionCheckBox::Expansion},
        {control::kAddLibrarySubfolder, OptionCheckBox::AddLibrarySubfolder},
    };
    // Each drop-down is bound to a ConversionOptions member: Render selects the item whose index
    // is that member's value, and OnCommand passes the member to ChooseOption.
    dropDowns_ = {{control::kKitVolume, &ConversionOptions::KitVolume},
                  {control::kKeygroupVolume, &ConversionOptions::KeygroupVolume},
                  {control::kNoteRelease, &ConversionOptions::NoteRelease}};
}

void CKitvaneDlg::FillDropDowns() {
    // The widened temporary lasts until the end of the statement, long enough for CB_ADDSTRING to
    // read it.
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
    // FALSE asks for the window's own copy of the system menu; a window without a system menu gets
    // no About item.
    HMENU menu = ::GetSystemMenu(window_, FALSE);
    if (menu == nullptr)
        return;
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kAboutCommand, Widen(kAboutItem).c_str());
}

void CKitvaneDlg::SetIcons() {
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    // Each icon is loaded at the system's size for its use, so neither is scaled from the other;
    // DoModal destroys both.
    bigIcon_ = LoadIconOfSize(instance, SM_CXICON, SM_CYICON);
    smallIcon_ = LoadIconOfSize(instance, SM_CXSMICON, SM_CYSMICON);
    ::SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    ::SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
}

// The link opens the guide beside the executable; its tooltip shows where that is.
void CKitvaneDlg::SetUpGuideLink() {
    HWND link = Control(control::kGuideLink);
    // Owned by the dialog, the tooltip is destroyed along with it.
    HWND tooltip =
        ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, nullptr, nullptr);
    std::wstring address = GuideAddress();
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND makes uId the link's handle, and TTF_SUBCLASS lets the tooltip watch the link's
    // mouse messages itself, so none are relayed.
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

// Drawing the model.

void CKitvaneDlg::Open(const std::wstring& address) {
    // When the shell cannot open the address, the model is told, with the address as path text.
    if (!seams_.openInShell(window_, address))
        drawing_.Forward([&] { model_.NotOpened(PathTextOf(address)); });
}

void CKitvaneDlg::SetTextIfChanged(int id, const std::string& text) {
    // Comparing first means an unchanged text is never set again, which would move the caret and
    // raise EN_CHANGE, sending the field's text back to the model as if typed.
    const std::wstring shown = Widen(platform::ForDisplay(text));
    if (WindowText(Control(id)) != shown)
        ::SetWindowTextW(Control(id), shown.c_str());
}

void CKitvaneDlg::Render() {
    SetTextIfChanged(control::kLibraryPath, model_.LibraryField());
    SetTextIfChanged(control::kLibraryName, model_.LibraryName());
    SetTextIfChanged(control::kOutputFolder, model_.OutputFolder());
    for (const CheckBinding& binding : checkBoxes_) {
        const int value = model_.OptionValue(binding.which);
        // Only a stored 2 shows the third state; clicks toggle between on and off.
        if (value == 2)
            ::SendMessageW(Control(binding.id), BM_SETSTYLE, BS_AUTO3STATE, TRUE);
        ::CheckDlgButton(window_, binding.id, static_cast<UINT>(value));
    }
    for (const ComboBinding& binding : dropDowns_) {
        ::SendDlgItemMessageW(window_, binding.id, CB_SETCURSEL,
                              static_cast<WPARAM>(session_.options.*binding.member), 0);
    }
    SetTextIfChanged(control::kShowKits, model_.KitsCaption());
    SetTextIfChanged(control::kShowInstruments, model_.InstrumentsCaption());
    ::ShowWindow(Control(control::kShowLastRun), model_.LastRunShown() ? SW_SHOWNA : SW_HIDE);
    const std::pair<int, MainView> views[] = {{control::kShowKits, MainView::Kits},
                                              {control::kShowInstruments, MainView::Instruments},
                                              {control::kShowLastRun, MainView::LastRun}};
    for (const auto& [id, view] : views)
        ::CheckDlgButton(window_, id, model_.View() == view ? BST_CHECKED : BST_UNCHECKED);
    RenderList(control::kMainList, model_.MainList(), mainGeneration_);
    RenderList(control::kWavesList, model_.WavesList(), wavesGeneration_);

    SetTextIfChanged(control::kStatus, model_.Status());
    SetTextIfChanged(control::kOutputInfo, model_.OutputInfo());
    ::SendDlgItemMessageW(window_, control::kProgress, PBM_SETPOS,
                          static_cast<WPARAM>(model_.ProgressPosition()), 0);
    const bool running = model_.Running();
    for (int id : kRunLockedControls)
        ::EnableWindow(Control(id), !running);
    ShowControls(kShownDuringRunControls, running);
    SetTextIfChanged(control::kRunSummary, model_.SummaryText());
    // The summary shows only once a run has ended and the model has one to show.
    ShowControls(kShownAfterRunControls, model_.SummaryShown() && !running);
    RenderChoices();
}

// Adds the rows the list lacks (or fills it anew when they were replaced), and lets it scroll sideways to
// the widest row, so every row shows whole.
void CKitvaneDlg::RenderList(int id, const ShownList& shown, unsigned& generation) {
    HWND list = Control(id);
    const auto count = static_cast<std::size_t>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    std::size_t from = count;
    // The list is refilled when the model's generation differs or the list holds more rows than
    // the model; otherwise rows are matched by count alone and only the missing ones are appended.
    // For example, if the list holds 5 rows and the model has 8, rows 5 to 7 are added.
    const bool replaced = generation != shown.generation || count > shown.rows.size();
    if (replaced) {
        ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
        ::SendMessageW(list, LB_SETHORIZONTALEXTENT, 0, 0);
        generation = shown.generation;
        from = 0;
    }
    int widest = static_cast<int>(::SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0));
    for (std::size_t row = from; row < shown.rows.size(); ++row) {
        const std::wstring text = Widen(platform::ForDisplay(shown.rows[row]));
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        widest = std::max(widest, TextWidthIn(list, text) + 8);
    }
    ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest), 0);
    // Rows added to the log, during the run and as it ends, bring its newest row into view.
    if (!replaced && id == control::kMainList && shown.rows.size() > from)
        ::SendMessageW(list, LB_SETTOPINDEX, shown.rows.size() - 1, 0);
    // An index of -1 clears the list's selection, so a model with nothing selected shows none.
    if (SelectedRowOf(list) != shown.selected)
        ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(shown.selected), 0);
}

void CKitvaneDlg::RenderChoices() {
    HWND libraries = Control(control::kLibraries);
    const std::vector<std::string>& names = model_.LibraryChoices();
    // Items are compared by count, then text by text; only a difference refills the list, and an
    // unchanged list is left as it is.
    bool same = static_cast<std::size_t>(::SendMessageW(libraries, CB_GETCOUNT, 0, 0)) == names.size();
    for (std::size_t i = 0; same && i < names.size(); ++i) {
        const LRESULT length = ::SendMessageW(libraries, CB_GETLBTEXTLEN, i, 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        ::SendMessageW(libraries, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        same = text == Widen(names[i]);
    }
    if (!same) {
        ::SendMessageW(libraries, CB_RESETCONTENT, 0, 0);
        for (const std::string& name : names)
            ::SendMessageW(libraries, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(name).c_str()));
    }
    ::SendMessageW(libraries, CB_SETCURSEL, static_cast<WPARAM>(model_.SelectedLibrary()), 0);
    SetTextIfChanged(control::kLibraryCount, model_.LibraryCountText());
    // The collection's controls show only when there is at least one library to choose.
    ShowControls(kShownWithCollectionControls, !names.empty());
}

// Window host.

void CKitvaneDlg::PumpMessages() {
    // The model's latest state is drawn before the queued messages are handled.
    drawing_.Draw();
    MSG message;
    // Every queued message of the thread is handled, not only this window's, and the function
    // returns once the queue is empty instead of waiting.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The application is ending: leave the request for the loop that owns it.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // IsDialogMessageW gives the window its Tab, Enter and Escape handling inside this loop,
        // as the modal loop would.
        if (window_ != nullptr && ::IsDialogMessageW(window_, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void CKitvaneDlg::ShowMessage(const std::string& text) {
    // Drawn first, so the box appears over the window's current state.
    drawing_.Draw();
    seams_.showMessage(window_, MessageKind::Warning, Widen(text));
}

void CKitvaneDlg::ShowFileError(const std::string& description) {
    seams_.showMessage(window_, MessageKind::FileError, Widen(description));
}

void CKitvaneDlg::SetWaitCursor(bool shown) {
    // Calls nest: each true call must be matched by a false one, and the arrow returns only when
    // the count is back to 0.
    waitCursors_ += shown ? 1 : -1;
    ::SetCursor(::LoadCursorW(nullptr, waitCursors_ > 0 ? IDC_WAIT : IDC_ARROW));
}

// Events.

bool CKitvaneDlg::OnCommand(int id, int notification) {
    if (id == control::kMainList && notification == LBN_SELCHANGE) {
        drawing_.Forward([&] { model_.SelectMainRow(SelectedRowOf(Control(id))); });
        return true;
    }
    if (id == control::kWavesList && notification == LBN_SELCHANGE) {
        drawing_.Forward([&] { model_.SelectWavesRow(SelectedRowOf(Control(id))); });
        return true;
    }
    if (notification == CBN_SELCHANGE) {
        // With nothing chosen CB_GETCURSEL gives -1, and that value reaches the model unchanged.
        const auto chosen = static_cast<int>(::SendDlgItemMessageW(window_, id, CB_GETCURSEL, 0, 0));
        if (id == control::kLibraries) {
            drawing_.Forward([&] { model_.ChooseLibrary(chosen); });
            return true;
        }
        for (const ComboBinding& binding : dropDowns_) {
            if (binding.id == id)
                drawing_.Forward([&] { model_.ChooseOption(binding.member, chosen); });
        }
        // A drop-down that isn't in the table still counts as handled.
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
    if (notification == EN_CHANGE) {
        // Any edit control's change is read as path text; edits not named below are handled
        // without effect.
        const std::string text = PathTextOf(WindowText(Control(id)));
        if (id == control::kLibraryPath)
            drawing_.Forward([&] { model_.TypeLibraryField(text); });
        else if (id == control::kLibraryName)
            drawing_.Forward([&] { model_.TypeLibraryName(text); });
        else if (id == control::kOutputFolder)
            drawing_.Forward([&] { model_.TypeOutputFolder(text); });
        return true;
    }
    if (notification != BN_CLICKED)
        return false;
    switch (id) {
        case control::kClose:
            CloseWindow(IDOK);
            return true;
        case IDCANCEL:  // Escape, which leaves the window open; a close request comes as WM_CLOSE
            return true;
        // The dialog manager sends the default id for Enter with BN_CLICKED, so Enter arrives
        // here.
        case kEnterCommand:
            OnEnter();
            return true;
        case control::kStop:
            // Not forwarded for drawing: the run sees the stop request at its next test.
            model_.Stop();
            return true;
        case control::kOpenOutput:
            Open(Widen(platform::ToNativePath(model_.OutputRoot())));
            return true;
        case control::kShowKits:
            drawing_.Forward([&] { model_.ChooseView(MainView::Kits); });
            return true;
        case control::kShowInstruments:
            drawing_.Forward([&] { model_.ChooseView(MainView::Instruments); });
            return true;
        case control::kShowLastRun:
            drawing_.Forward([&] { model_.ChooseView(MainView::LastRun); });
            return true;
        case control::kLibraryBrowse:
            OnLibraryBrowse();
            return true;
        case control::kOutputBrowse:
            OnOutputBrowse();
            return true;
        case control::kProcessAll:
            drawing_.Forward([&] { model_.ProcessAll(); });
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
            // Any other id is checked against the check boxes; an unknown id returns false,
            // leaving the message to the default handling.
            return OnCheckBoxClicked(id);
    }
}

bool CKitvaneDlg::OnCheckBoxClicked(int id) {
    for (const CheckBinding& binding : checkBoxes_) {
        if (binding.id != id)
            continue;
        // A click leaves the third state for good.
        ::SendMessageW(Control(id), BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);
        const int value = CheckBoxValueOf(Control(id));
        drawing_.Forward([&] { model_.ClickOption(binding.which, value); });
        return true;
    }
    return false;
}

void CKitvaneDlg::OnDropFiles(HDROP drop) {
    std::vector<std::string> paths;
    // The index 0xFFFFFFFF asks for the number of files, and a null buffer asks for a name's
    // length without its terminator.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        ::DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(PathTextOf(path));
    }
    ::DragFinish(drop);
    // A drop that names no file doesn't reach the model.
    if (!paths.empty())
        drawing_.Forward([&] { model_.Drop(paths); });
}

void CKitvaneDlg::CloseWindow(INT_PTR result) {
    // The run is asked to stop first; EndDialog only marks the dialog to end, and it closes once
    // control returns to the modal loop.
    model_.Stop();
    ::EndDialog(window_, result);
}

// Enter acts on the field that has the focus; elsewhere it does nothing.
void CKitvaneDlg::OnEnter() {
    if (model_.Running())
        return;
    // The focused control's own id chooses the field Enter acts on.
    switch (::GetDlgCtrlID(::GetFocus())) {
        case control::kLibraryPath:
            drawing_.Forward([&] { model_.EnterLibraryField(); });
            return;
        case control::kOutputFolder:
            drawing_.Forward([&] { model_.EnterOutputFolder(); });
            return;
        default:
            return;
    }
}

// What a list does with a key or character its window has seen: its own action, or none.
constexpr INT_PTR kListDefaultAction = -1;
constexpr INT_PTR kListHandled = -2;

// Space on a row of the waves list plays it, as a double-click does; Ctrl+C on the main list copies its
// rows; other keys keep their meaning.
INT_PTR CKitvaneDlg::OnListKey(UINT key, HWND list) {
    // The high bit of GetKeyState's result shows that Ctrl was down when this key's message was
    // made.
    if (key == 'C' && list == Control(control::kMainList) && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        CopyMainRows();
        return kListHandled;
    }
    if (key != VK_SPACE || list != Control(control::kWavesList))
        return kListDefaultAction;
    PlaySelectedSample();
    return kListHandled;
}

// The blank that the played Space types is no search for a row: a list that asks (Wine's do) would take
// the first row, and its details would cover what the status line says of the sample.
INT_PTR CKitvaneDlg::OnListCharacter(UINT character, HWND list) {
    // Only Space on the waves list is swallowed; every other character keeps the list's own
    // search.
    return character == L' ' && list == Control(control::kWavesList) ? kListHandled : kListDefaultAction;
}

// The selected row of the main list, or all its rows when none is, onto the clipboard as text.
void CKitvaneDlg::CopyMainRows() {
    HWND list = Control(control::kMainList);
    const int selected = SelectedRowOf(list);
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    std::wstring text;
    // With a row selected the loop runs once, for that row; with none, it takes every row, so a
    // list of 3 rows gives rows 0 to 2, each ending in CR LF.
    for (int row = selected >= 0 ? selected : 0; row < (selected >= 0 ? selected + 1 : count); ++row)
        text += ListRowText(list, row) + L"\r\n";
    if (!::OpenClipboard(window_))
        return;
    ::EmptyClipboard();
    // The terminator is counted too: 2 characters take (2 + 1) * sizeof(wchar_t) bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(::GlobalLock(memory), text.c_str(), bytes);
        ::GlobalUnlock(memory);
        // Once SetClipboardData succeeds the clipboard owns the memory, so it is freed here only
        // on failure.
        if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
            ::GlobalFree(memory);
    }
    ::CloseClipboard();
}

void CKitvaneDlg::PlaySelectedSample() {
    const auto sample = model_.SelectedSample();
    // With no sample selected, nothing plays.
    if (!sample)
        return;
    seams_.playSample(window_, *sample);
}

void CKitvaneDlg::OnPaintMinimised() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window_, &paint);
    RECT client;
    ::GetClientRect(window_, &client);
    // Centres the icon in the client area: a client 160 pixels wide with a 32-pixel icon gives
    // (160 - 32 + 1) / 2 = 64.
    const int left = (client.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int top = (client.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc, left, top, bigIcon_);
    ::EndPaint(window_, &paint);
}

void CKitvaneDlg::OnLibraryBrowse() {
    std::vector<std::string> folders;
    // A cancelled picker leaves the list empty, and BrowseLibrary is still called with it.
    if (const auto folder = seams_.pickFolder(window_))
        folders.push_back(PathTextOf(*folder));
    drawing_.Forward([&] { model_.BrowseLibrary(folders); });
}

void CKitvaneDlg::OnOutputBrowse() {
    std::optional<std::string> picked;
    // A cancelled picker leaves picked empty, and the model still hears of it.
    if (const auto folder = seams_.pickFolder(window_))
        picked = PathTextOf(*folder);
    drawing_.Forward([&] { model_.BrowseOutput(picked); });
}

void CKitvaneDlg::ShowControls(std::span<const int> ids, bool shown) {
    for (int id : ids)
        ::ShowWindow(Control(id), shown ? SW_SHOWNA : SW_HIDE);
}

void CKitvaneDlg::OnDeveloperCommand(DeveloperCommand command) {
    const DeveloperFileFilter filter = FileFilterOf(command);
    // A description D with pattern P is shown as "D (P)".
    const std::wstring description = Widen(std::string(filter.description) + " (" + filter.pattern + ")");
    // The picker opens in the developer folder kept in the profile; a cancelled pick runs no
    // command.
    const auto file = seams_.pickFile(window_, Widen(platform::ToNativePath(DeveloperFolder(profile_))),
                                      description, Widen(filter.pattern));
    if (file)
        RunDeveloperCommand(command, session_, PathTextOf(*file));
}

void CKitvaneDlg::ShowAbout() {
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(window_, GWLP_HINSTANCE));
    // Owned by this window, the About box disables it for as long as it is open.
    CAboutDlg::DoModal(instance, window_);
}

}  // namespace kitvane::win32
