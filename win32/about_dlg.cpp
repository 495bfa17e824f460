/*
 * Shows the About box modally from a dialog template built in memory: DoModal lays out the icon,
 * three static lines and OK in dialog units, and AboutProc ends the box when OK or Escape arrives.
 */
#include "win32/about_dlg.h"

#include "session/version.h"
#include "win32/dialog_builder.h"
#include "win32/kitvane_dlg.h"

namespace kitvane::win32 {
namespace {

INT_PTR CALLBACK AboutProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            // Escape reaches the dialog as IDCANCEL and the OK button as IDOK; either ends the
            // box, and that id becomes DoModal's result.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                ::EndDialog(window, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

INT_PTR CAboutDlg::DoModal(HINSTANCE instance, HWND owner) {
    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    // DS_FIXEDSYS with the MS Shell Dlg face gives the system's dialog font, and DS_CENTER centres
    // the box in the working area of its owner's monitor.
    DialogBuilder builder(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_FIXEDSYS | DS_CENTER, 0,
                          {0, 0, 290, 74}, L"About Kitvane", L"MS Shell Dlg", 8);
    builder.AddPictureControl(-1, child | SS_ICON, {10, 10, 21, 20}, kIconResource);
    builder.AddControl(kNameText, L"Static", child | SS_NOPREFIX, {42, 10, 238, 8},
                       L"Kitvane, Version " KITVANE_VERSION);
    builder.AddControl(kPurposeText, L"Static", child | SS_NOPREFIX, {42, 22, 238, 8},
                       L"Converts a Maschine Expansion library into AKAI MPC and Force programs.");
    // The empty wide literal joined to the macro's text turns the whole line into a wide string.
    builder.AddControl(kLicenceText, L"Static", child | SS_NOPREFIX, {42, 34, 238, 8}, L"" KITVANE_LICENCE_LINE);
    builder.AddControl(IDOK, L"Button", child | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, {230, 53, 50, 14},
                       L"OK");
    return ::DialogBoxIndirectParamW(instance, builder.Template(), owner, AboutProc, 0);
}

}  // namespace kitvane::win32
