/*
 * Runs the real window on the calling thread through CKitvaneApp::Run, while a second thread plays
 * the user. That thread waits for the main window, hooks the window thread's message retrieval,
 * runs the script, and then closes the window if it is still open. Calls that act either send a
 * message, which returns once it is handled, or post one, so that it passes through the window's
 * own loop as real input does. Settle posts a marked WM_NULL and waits until the hook sees it
 * taken. AnsweringSeams replaces the platform's dialogs, shell and player with recorders.
 */
#include "tests/win32/dialog_driver.h"

#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "events/dialog_template.h"
#include "win32/kitvane_app.h"
#include "win32/wide_text.h"

namespace kitvane::testing {
namespace {

// kPatience bounds every wait in the driver, and kPollInterval is the pause between checks while
// waiting.
constexpr auto kPatience = std::chrono::seconds(30);
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// A drop's handle as the shell makes it: a DROPFILES header, then the wide paths, each ended by a NUL,
// and one more NUL.
HDROP MakeDrop(const std::vector<std::wstring>& paths) {
    std::wstring names;
    for (const std::wstring& path : paths)
        names += path + L'\0';
    names += L'\0';
    // Size example: the paths "a" and "bc" give "a\0bc\0\0", six wide characters, so twelve bytes
    // follow the header.
    const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    // GMEM_ZEROINIT leaves the header's other fields zero, so only the offset and the wide flag
    // need setting. The handle goes to the window inside WM_DROPFILES and is not freed here.
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
    // pFiles is the byte offset from the start of the header to the first path, which here begins
    // right after the header.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES), names.data(),
                names.size() * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// Carries the title into EnumThreadWindows and the found window back out, passed through its
// LPARAM.
struct WindowSearch {
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    if (::IsWindowVisible(window) && win32::WindowText(window) == search->title) {
        search->found = window;
        // Returning FALSE stops the enumeration at the first visible match. Hidden windows with
        // the same title are passed over.
        return FALSE;
    }
    return TRUE;
}

// The marker that Settle posts, and how many of them the window has taken from its queue: the window's
// loop takes a posted message only when it has handled those before it.
constexpr WPARAM kSettleMarker = 0x5E77;
// Atomic because the hook increments it on the window's thread while Settle reads it on the script
// thread.
std::atomic<int> settleMarkersTaken{0};

LRESULT CALLBACK CountSettleMarkers(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // HC_ACTION with PM_REMOVE means the message is being taken out of the queue rather than
    // peeked at. Only a marker that is actually taken counts.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_NULL &&
        message->wParam == kSettleMarker)
        ++settleMarkersTaken;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A key's message parameter: one press of its scan code, released or not, with Alt held or not.
LPARAM KeyData(UINT key, bool released, bool alt) {
    // Follows the key message layout: a repeat count of 1 in the low word and the scan code from
    // bit 16. Alt sets the context bit 29, and a release sets both the previous-state and
    // transition bits, 30 and 31.
    LPARAM data = 1 | static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    if (alt)
        data |= LPARAM{1} << 29;
    if (released)
        data |= LPARAM{3} << 30;
    return data;
}

}  // namespace

win32::WindowSeams AnsweringSeams::Seams() {
    // Starts from the platform's own seams and replaces those the test must answer. Message boxes
    // and the folder picker stay real only when a test asks for them.
    win32::WindowSeams seams = win32::WindowSeams::Platform();
    if (!realMessageBoxes)
        seams.showMessage = [this](HWND, win32::MessageKind, const std::wstring& text) {
            messages.push_back(text);
        };
    if (!realFolderPicker)
        seams.pickFolder = [this](HWND) { return std::exchange(nextFolder, std::nullopt); };
    // The file picker is always answered with nothing, as if cancelled.
    seams.pickFile = [](HWND, const std::wstring&, const std::wstring&, const std::wstring&) {
        return std::optional<std::wstring>();
    };
    seams.openInShell = [this](HWND, const std::wstring& address) {
        openedAddresses.push_back(address);
        return true;
    };
    seams.playSample = [this](HWND window, const std::string& sample) {
        playedSamples.push_back(sample);
        // Each play is recorded. When playReport is set, the report is also posted back to the
        // window, as a failing player would do.
        if (playReport)
            win32::PostSampleNotPlayed(window, *playReport);
    };
    return seams;
}

INT_PTR DialogDriver::Run(AnsweringSeams& seams, const std::function<void(DialogDriver&)>& script) {
    // The driver stores the current thread's id, because this thread is the one that goes on to
    // run the window.
    DialogDriver driver(::GetCurrentThreadId());
    // The user thread captures driver and script by reference. The join before returning keeps
    // both alive for as long as it runs.
    std::thread user([&driver, &script] {
        driver.window_ = driver.WaitForWindow(win32::Widen(kMainWindowTitle));
        if (driver.window_ == nullptr) {
            ADD_FAILURE() << "the window did not appear";
            ::PostThreadMessageW(driver.uiThread_, WM_QUIT, 0, 0);  // ends the dialog's loop, wherever it is
            return;
        }
        // The hook goes on the window's thread before the script starts, so every marker Settle
        // posts is counted. It is removed once the script ends.
        HHOOK settling = ::SetWindowsHookExW(WH_GETMESSAGE, CountSettleMarkers, nullptr, driver.uiThread_);
        script(driver);
        ::UnhookWindowsHookEx(settling);
        // A script that closed the window itself leaves nothing to close. Otherwise WM_CLOSE ends
        // the window's run.
        if (::IsWindow(driver.window_))
            ::PostMessageW(driver.window_, WM_CLOSE, 0, 0);
    });
    // Blocks here, running the window's loop until the window closes. Its result is returned only
    // after the user thread has finished.
    const INT_PTR result = win32::CKitvaneApp::Run(::GetModuleHandleW(nullptr), seams.Seams());
    user.join();
    return result;
}

// Drop sends the message and so returns after the window has handled it. PostDrop queues it behind
// anything posted earlier.
void DialogDriver::Drop(const std::vector<std::wstring>& paths) {
    ::SendMessageW(window_, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
}

void DialogDriver::PostDrop(const std::vector<std::wstring>& paths) {
    ::PostMessageW(window_, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
}

void DialogDriver::Click(int id) {
    // A click on a disabled control is reported as a failure but still sent, so the script goes
    // on.
    EXPECT_TRUE(::IsWindowEnabled(Control(id))) << "clicked a disabled control " << id;
    ::SendMessageW(Control(id), BM_CLICK, 0, 0);
}

void DialogDriver::PostClick(int id) {
    ::PostMessageW(Control(id), BM_CLICK, 0, 0);
}

// A click on a row selects it, and the list tells the window.
void DialogDriver::SelectRow(int listId, int row) {
    ::SendMessageW(Control(listId), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageW(window_, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(Control(listId)));
}

void DialogDriver::DoubleClickRow(int listId, int row) {
    HWND list = Control(listId);
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // The point is the middle of the row's rectangle in the list's client coordinates. For
    // example, a rectangle 0,32 to 200,48 gives the point 100,40.
    const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    // The order down, up, double-click, up is how the system delivers a real double click. Only
    // the up messages carry no button flag.
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        ::PostMessageW(list, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, point);
    // The four messages were posted, so Settle waits until the list has handled all of them.
    Settle();
}

// Called from the script thread, this becomes a sent WM_SETTEXT, so the new text is in place when
// the call returns.
void DialogDriver::TypeInto(int editId, const std::wstring& text) {
    ::SetWindowTextW(Control(editId), text.c_str());
}

// With lParam TRUE, wParam is taken as the handle of the control to focus. The focus moves as the
// dialog manager moves it.
void DialogDriver::FocusOn(int id) {
    ::SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(id)), TRUE);
}

int DialogDriver::FocusedControl() const {
    // GetGUIThreadInfo reads the focus of the window's thread from another thread; GetFocus would
    // see only the caller's own thread.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // Returns 0 when the query fails or the focus lies outside this window, for example in a
    // message box.
    if (!::GetGUIThreadInfo(uiThread_, &info) || !::IsChild(window_, info.hwndFocus))
        return 0;
    return ::GetDlgCtrlID(info.hwndFocus);
}

void DialogDriver::PressKey(UINT key) {
    PostKeystroke(key, false);
}

void DialogDriver::PressAltKey(UINT key) {
    PostKeystroke(key, true);
}

void DialogDriver::PostKeystroke(UINT key, bool alt) {
    HWND focused = ::GetDlgItem(window_, FocusedControl());
    // Keys go to the focused control, or to the window itself when none of its controls has the
    // focus.
    HWND target = focused != nullptr ? focused : window_;
    ::PostMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyData(key, false, alt));
    ::PostMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, KeyData(key, true, alt));
    Settle();
}

void DialogDriver::Settle() {
    // The count is read before posting, so only the marker posted below can raise it.
    const int taken = settleMarkersTaken;
    // PostMessageW fails once the window no longer exists, so there is nothing left to wait for.
    if (!::PostMessageW(window_, WM_NULL, kSettleMarker, 0))
        return;  // the window is gone
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The wait also ends when the window goes away while the marker is still queued.
    while (settleMarkersTaken == taken && ::IsWindow(window_)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the window did not take its messages";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::vector<std::wstring> DialogDriver::Rows(int listId) const {
    std::vector<std::wstring> rows;
    HWND list = Control(listId);
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT row = 0; row < count; ++row) {
        const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
        // One extra character holds the terminating NUL that LB_GETTEXT writes. The resize then
        // drops it.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        rows.push_back(text);
    }
    return rows;
}

std::wstring DialogDriver::TextOf(int id) const {
    return win32::WindowText(Control(id));
}

bool DialogDriver::IsChecked(int id) const {
    return ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int DialogDriver::Selection(int dropDownId) const {
    // CB_GETCURSEL returns CB_ERR, -1, when no entry is selected.
    return static_cast<int>(::SendMessageW(Control(dropDownId), CB_GETCURSEL, 0, 0));
}

HWND DialogDriver::WaitForWindow(const std::wstring& title) const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        WindowSearch search{title};
        ::EnumThreadWindows(uiThread_, MatchTitle, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr)
            return search.found;
        std::this_thread::sleep_for(kPollInterval);
    }
    return nullptr;
}

bool DialogDriver::WaitForText(HWND control, const std::wstring& text) const {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        // Polls because the window's thread sets the text at its own pace, for instance after a
        // run or a posted message.
        if (win32::WindowText(control) == text)
            return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

std::wstring WindowTextOf(HWND window) {
    return win32::WindowText(window);
}

}  // namespace kitvane::testing
