#pragma once
// The boxes and the event loop of a window, answered by a test: what the boxes said, in order, and what
// each pass of the event loop does (look at the model mid-run, press Stop).
#include <functional>
#include <string>
#include <vector>

#include "events/window_model.h"

namespace kitvane::testing {

class FakeHost final : public WindowHost {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowFileError(const std::string& description) override { messages.push_back(description); }
    void SetWaitCursor(bool) override {}
    void PumpMessages() override {
        if (onPump)
            onPump();
    }

    std::vector<std::string> messages;
    std::function<void()> onPump;
};

}  // namespace kitvane::testing
