/*
 * Shared setup for the loaded-window tests: native path conversion, the demo library's group rows,
 * and a fixture that drops the demo on the window and names an output folder.
 */
#include "tests/window/loaded_window.h"

#include "events/dialog_template.h"
#include "platform/path_text.h"

namespace kitvane::testing {

std::string Native(const std::string& pathText) {
    return platform::ToNativePath(pathText);
}

const QStringList kDemoGroupRows = {"Basic Kit.mxgrp", "Internal Sounds.mxgrp",
                                    "Vintage/Analog/Deep Kit.mxgrp", "Vintage/Velocity Kit.mxgrp"};

void LoadedWindowTest::SetUp() {
    library = WriteDemo(temp.Path());
    driver.Drop({library});
    // The output folder is typed in native form, as a user would type it; OutputRoot adds /Demo to
    // it.
    output = Native(temp.PathOf("out"));
    driver.TypeInto(control::kOutputFolder, QString::fromStdString(output));
}

}  // namespace kitvane::testing
