// How a window's events reach its model: what a control reports while the window draws is not the user's.
#include "events/model_drawing.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kitvane {
namespace {

TEST(ModelDrawing, EventsRaisedByTheDrawingItselfNeverReachTheModel) {
    int events = 0;
    int draws = 0;
    ModelDrawing* self = nullptr;
    // The drawing sets a control, whose notification comes back as an event, as a list's selection does.
    ModelDrawing drawing([&] {
        ++draws;
        self->Forward([&] { ++events; });
    });
    self = &drawing;

    drawing.Forward([&] { ++events; });
    EXPECT_EQ(events, 1);
    EXPECT_EQ(draws, 1);
    drawing.Draw();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(draws, 2);
}

TEST(ModelDrawing, ADrawingThatFailsLeavesTheEventsFlowing) {
    bool fail = true;
    ModelDrawing drawing([&] {
        if (fail)
            throw std::runtime_error("no window");
    });
    EXPECT_THROW(drawing.Draw(), std::runtime_error);
    fail = false;
    int events = 0;
    drawing.Forward([&] { ++events; });
    EXPECT_EQ(events, 1);
}

}  // namespace
}  // namespace kitvane
