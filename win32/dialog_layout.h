#pragma once
// Where the main window's controls lie. The dialog manager places them by the table's dialog units; where
// the system's dialog font runs wider than a caption's rectangle, the layout widens to fit, and where it
// runs shorter than the banner's picture, the layout grows taller. That size is the window's minimum:
// enlarged, the window moves and grows its controls by the table's growth rules.
#include <windows.h>

#include <vector>

#include "events/dialog_template.h"

namespace kitvane::win32 {

class DialogLayout {
public:
    // Widens the layout of window's controls, made from the table in its order, until every fixed
    // caption fits its rectangle in the window's font, and makes it taller until the banner's picture
    // fits its place; nothing moves when they fit already.
    static void FitToFont(HWND window);

    // Takes the controls' places and the window's size, as they are now, as the minimum.
    void RecordMinimum(HWND window);
    // The smallest frame the user may size the window to.
    void LimitTracking(MINMAXINFO& limits) const;
    // Places the controls for a client area of this size.
    void Resize(HWND window, int clientWidth, int clientHeight) const;

private:
    struct PlacedControl {
        HWND control;
        PixelRect atMinimum;
        Growth growth;
    };

    std::vector<PlacedControl> controls_;
    SIZE minimumFrame_{};
    SIZE minimumClient_{};
};

}  // namespace kitvane::win32
