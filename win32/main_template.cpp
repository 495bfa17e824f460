/*
 * Builds the main window's dialog template in memory from the shared control table. Each
 * ControlSpec is turned into a native window class and style by NativeControlOf; controls listed
 * in kHiddenAtStartControls lose WS_VISIBLE. The banner becomes a picture control showing the
 * banner resource, and every other control is added with its widened caption. The dialog itself is
 * a resizable, centred popup that accepts dropped files.
 */
#include "win32/main_template.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/kitvane_dlg.h"
#include "win32/wide_text.h"

namespace kitvane::win32 {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Every control but a further radio button starts a group, so the arrow keys move within the radio pair.
constexpr DWORD kInput = kChild | WS_TABSTOP | WS_GROUP;

// Left, and any value outside the enum, fall through to SS_LEFT.
DWORD HeadingAlignment(HeadingStyle style) {
    switch (style) {
        case HeadingStyle::Centred:
            return SS_CENTER;
        case HeadingStyle::Right:
            return SS_RIGHT;
        case HeadingStyle::Left:
            break;
    }
    return SS_LEFT;
}

struct NativeControl {
    const wchar_t* windowClass;
    DWORD style;
};

NativeControl NativeControlOf(const ControlSpec& spec) {
    switch (spec.kind) {
        case ControlKind::Heading:
            return {L"Static", kChild | WS_GROUP | SS_NOPREFIX | HeadingAlignment(spec.headingStyle)};
        case ControlKind::Text:
            return {L"Static", kChild | WS_GROUP | SS_NOPREFIX | SS_LEFT};
        case ControlKind::CentredText:
            return {L"Static", kChild | WS_GROUP | SS_NOPREFIX | SS_CENTER};
        case ControlKind::Edit:
            return {L"Edit", kInput | WS_BORDER | ES_AUTOHSCROLL};
        case ControlKind::ReadOnlyEdit:
            return {L"Edit", kInput | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY};
        case ControlKind::Button:
            return {L"Button", kInput | BS_PUSHBUTTON};
        // Built without WS_VISIBLE, so it stays unseen until it is shown.
        case ControlKind::HiddenButton:
            return {L"Button", WS_CHILD | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON};
        case ControlKind::FirstRadio:
            return {L"Button", kInput | BS_AUTORADIOBUTTON};
        // No WS_GROUP, so it joins the group the FirstRadio before it started.
        case ControlKind::Radio:
            return {L"Button", kChild | WS_TABSTOP | BS_AUTORADIOBUTTON};
        case ControlKind::CheckBox:
            return {L"Button", kInput | BS_AUTOCHECKBOX};
        case ControlKind::ListBox:
            // Keys on a list reach the window first (WM_VKEYTOITEM), where Space plays a row's sample.
            return {L"ListBox",
                    kInput | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS |
                        LBS_WANTKEYBOARDINPUT};
        case ControlKind::DropDown:
            return {L"ComboBox", kInput | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS};
        case ControlKind::ProgressBar:
            return {PROGRESS_CLASSW, kChild | WS_GROUP};
        case ControlKind::Banner:
            return {L"Static", kChild | WS_GROUP | SS_BITMAP};
        case ControlKind::Link:
            return {WC_LINK, kInput};
    }
    // A kind the switch does not name becomes a plain static control.
    return {L"Static", kChild};
}

// The SysLink control only makes anchored text clickable. For example, a Link captioned "Guide"
// becomes "<a>Guide</a>", while other kinds keep the caption as it is.
std::wstring CaptionOf(const ControlSpec& spec) {
    const std::wstring caption = Widen(spec.caption);
    return spec.kind == ControlKind::Link ? L"<a>" + caption + L"</a>" : caption;
}

}  // namespace

DialogBuilder MainWindowTemplate() {
    // Resizable and maximisable: the lists take the room the window gains.
    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                            WS_MAXIMIZEBOX | DS_MODALFRAME | DS_FIXEDSYS | DS_CENTER;
    DialogBuilder builder(style, WS_EX_APPWINDOW | WS_EX_ACCEPTFILES,
                          {0, 0, kMainWindowWidth, kMainWindowHeight}, Widen(kMainWindowTitle),
                          L"MS Shell Dlg", 8);
    for (const ControlSpec& spec : MainWindowControls()) {
        // Controls without an id of their own all get -1.
        const int id = spec.id == control::kNone ? -1 : spec.id;
        NativeControl native = NativeControlOf(spec);
        // Hidden controls are stripped of WS_VISIBLE here, after the kind's style is chosen, so
        // the table decides visibility for any kind.
        if (std::ranges::find(kHiddenAtStartControls, spec.id) != std::end(kHiddenAtStartControls))
            native.style &= ~WS_VISIBLE;
        // A banner takes no caption; its picture comes from kBannerResource.
        if (spec.kind == ControlKind::Banner) {
            builder.AddPictureControl(id, native.style, spec.dialogUnits, kBannerResource);
        } else {
            builder.AddControl(id, native.windowClass, native.style, spec.dialogUnits, CaptionOf(spec));
        }
    }
    return builder;
}

}  // namespace kitvane::win32
