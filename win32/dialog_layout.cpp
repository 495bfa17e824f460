#include "win32/dialog_layout.h"

#include <algorithm>
#include <string>

#include "win32/wide_text.h"

namespace kitvane::win32 {
namespace {

bool HasFixedCaption(ControlKind kind) {
    return kind == ControlKind::Text || kind == ControlKind::CheckBox || kind == ControlKind::FirstRadio ||
           kind == ControlKind::Radio;
}

// The dialog font's base units: the pixels of four dialog units across, and of eight down.
struct BaseUnits {
    int x;
    int y;
};

BaseUnits DialogBaseUnits(HWND window) {
    RECT units{0, 0, 4, 8};
    ::MapDialogRect(window, &units);
    return {units.right, units.bottom};
}

PixelRect ToPixels(const DialogRect& units, BaseUnits base) {
    const int left = ::MulDiv(units.left, base.x, 4);
    const int top = ::MulDiv(units.top, base.y, 8);
    return {left, top, ::MulDiv(units.left + units.width, base.x, 4) - left,
            ::MulDiv(units.top + units.height, base.y, 8) - top};
}

// The smallest base width, from baseX on, at which every fixed caption fits its rectangle.
int BaseXFittingCaptions(HWND window, int baseX) {
    HDC dc = ::GetDC(window);
    HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    // A check box or radio button draws its box and a gap before the caption.
    const int boxWidth = ::GetSystemMetrics(SM_CXMENUCHECK) + 2 * ::GetSystemMetrics(SM_CXEDGE) + 2;
    int fittingBaseX = baseX;
    for (const ControlSpec& spec : MainWindowControls()) {
        if (!HasFixedCaption(spec.kind))
            continue;
        const std::wstring caption = Widen(spec.caption);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        const int needed = extent.cx + (spec.kind == ControlKind::Text ? 0 : boxWidth);
        while (ToPixels(spec.dialogUnits, {fittingBaseX, 8}).width < needed)
            ++fittingBaseX;
    }
    ::SelectObject(dc, previous);
    ::ReleaseDC(window, dc);
    return fittingBaseX;
}

// The smallest base height, from baseY on, at which the banner's picture fits its place, so the controls
// below it stay clear of it.
int BaseYFittingBanner(int baseY) {
    int fittingBaseY = baseY;
    for (const ControlSpec& spec : MainWindowControls()) {
        while (spec.kind == ControlKind::Banner && ToPixels(spec.dialogUnits, {4, fittingBaseY}).height < kBannerHeight)
            ++fittingBaseY;
    }
    return fittingBaseY;
}

// A control's rectangle in its dialog's client area. A drop-down list's height is that of its open list,
// as the dialog manager made it, so that placing it again keeps the list's length.
PixelRect PlaceOf(HWND window, HWND control, ControlKind kind) {
    RECT rect;
    ::GetWindowRect(control, &rect);
    if (kind == ControlKind::DropDown) {
        RECT dropped;
        if (::SendMessageW(control, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)))
            rect.bottom = std::max(rect.bottom, dropped.bottom);
    }
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void Place(HWND control, const PixelRect& place) {
    ::SetWindowPos(control, nullptr, place.left, place.top, place.width, place.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// Calls place for each control of the window with its row of the table; the controls are the dialog's
// children in the table's order.
template <typename PlaceControl>
void ForEachControl(HWND window, PlaceControl place) {
    const auto specs = MainWindowControls();
    HWND child = ::GetWindow(window, GW_CHILD);
    for (std::size_t i = 0; i < specs.size() && child != nullptr; ++i, child = ::GetWindow(child, GW_HWNDNEXT))
        place(child, specs[i]);
}

}  // namespace

// The controls keep their proportions; with the platform's own dialog font nothing moves. (Wine's stand-in
// for the dialog font runs wider, and shorter, than the original.)
void DialogLayout::FitToFont(HWND window) {
    const BaseUnits base = DialogBaseUnits(window);
    const BaseUnits fitting{BaseXFittingCaptions(window, base.x), BaseYFittingBanner(base.y)};
    if (fitting.x == base.x && fitting.y == base.y)
        return;
    ForEachControl(window, [&](HWND control, const ControlSpec& spec) {
        PixelRect place = ToPixels(spec.dialogUnits, fitting);
        // The banner shows its picture at the picture's own size.
        if (spec.kind == ControlKind::Banner) {
            place.width = kBannerWidth;
            place.height = kBannerHeight;
        }
        Place(control, place);
    });
    const PixelRect client = ToPixels({0, 0, kMainWindowWidth, kMainWindowHeight}, fitting);
    RECT frame{0, 0, client.width, client.height};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)));
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogLayout::RecordMinimum(HWND window) {
    controls_.clear();
    ForEachControl(window, [&](HWND control, const ControlSpec& spec) {
        controls_.push_back({control, PlaceOf(window, control, spec.kind), spec.growth});
    });
    RECT frame;
    ::GetWindowRect(window, &frame);
    minimumFrame_ = {frame.right - frame.left, frame.bottom - frame.top};
    RECT client;
    ::GetClientRect(window, &client);
    minimumClient_ = {client.right, client.bottom};
}

void DialogLayout::LimitTracking(MINMAXINFO& limits) const {
    if (controls_.empty())
        return;  // not measured yet
    limits.ptMinTrackSize = {minimumFrame_.cx, minimumFrame_.cy};
}

void DialogLayout::Resize(HWND window, int clientWidth, int clientHeight) const {
    if (controls_.empty())
        return;
    const int extraWidth = std::max(0, clientWidth - static_cast<int>(minimumClient_.cx));
    const int extraHeight = std::max(0, clientHeight - static_cast<int>(minimumClient_.cy));
    for (const PlacedControl& placed : controls_)
        Place(placed.control, GrownRect(placed.atMinimum, placed.growth, extraWidth, extraHeight));
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace kitvane::win32
