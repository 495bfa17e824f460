#pragma once
// PNG files written by stb_image_write (Debian's libstb-dev), which only writes and reads nothing.
#include <string>

namespace kitvane {

// The PNG bytes of an image of width × height pixels, rows from the top, three bytes (red, green, blue)
// a pixel. Empty when the writer fails.
std::string RgbPng(const unsigned char* pixels, int width, int height);

}  // namespace kitvane
