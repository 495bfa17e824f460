#pragma once
// The glue between a window and its WindowModel, the same for both windows: an event the user raises
// goes to the model and the model is drawn again; what the controls report while the window draws (a
// list's selection set, a field's text replaced) is the drawing's own doing and never reaches the model.
#include <functional>
#include <utility>

namespace kitvane {

class ModelDrawing {
public:
    // draw draws the whole model into the window's controls.
    explicit ModelDrawing(std::function<void()> draw) : draw_(std::move(draw)) {}

    // Hands an event to the model (event is a call that changes it), then draws; ignored while drawing.
    template <typename Event>
    void Forward(Event&& event) {
        if (drawing_)
            return;
        std::forward<Event>(event)();
        Draw();
    }

    // Draws the model as it stands.
    void Draw() {
        const bool outer = std::exchange(drawing_, true);
        struct Restore {
            bool& drawing;
            bool value;
            ~Restore() { drawing = value; }
        } restore{drawing_, outer};
        draw_();
    }

private:
    std::function<void()> draw_;
    bool drawing_ = false;
};

}  // namespace kitvane
