#include "tests/window/loaded_window.h"

#include <algorithm>
#include <filesystem>

#include "events/dialog_template.h"
#include "platform/path_text.h"

namespace kitvane::testing {

std::string Native(const std::string& pathText) {
    return platform::ToNativePath(pathText);
}

std::vector<std::string> ProgramsBelow(const std::string& nativeFolder) {
    std::vector<std::string> programs;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(nativeFolder, ignored)) {
        if (entry.path().extension() == ".xpm") {
            programs.push_back(std::filesystem::relative(entry.path(), nativeFolder).generic_string());
        }
    }
    std::sort(programs.begin(), programs.end());
    return programs;
}

const std::vector<std::string> kDemoPrograms = {
    "Keygroups/Bass/Gravel.xpm",   "Keygroups/Bass/Sub Bass.xpm", "Keygroups/Bass/Velvet.xpm",
    "Keygroups/Keys/Soft Piano.xpm", "Kits/Basic Kit.xpm",        "One Shots/Stabs/Stabs.xpm",
    "Vintage/Analog/Deep Kit.xpm", "Vintage/Velocity Kit.xpm",
};

const QStringList kDemoGroupRows = {"Basic Kit.mxgrp", "Internal Sounds.mxgrp",
                                    "Vintage/Analog/Deep Kit.mxgrp", "Vintage/Velocity Kit.mxgrp"};

void LoadedWindowTest::SetUp() {
    library = WriteDemo(temp.Path());
    driver.Drop({library});
    output = Native(temp.PathOf("out"));
    driver.TypeInto(control::kOutputFolder, QString::fromStdString(output));
}

}  // namespace kitvane::testing
