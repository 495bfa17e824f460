#include "convert/png_writer.h"

// The writer's implementation is compiled here, once, without file access; its own code is not held
// to this project's warnings.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace kitvane {
namespace {

void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string RgbPng(const unsigned char* pixels, int width, int height) {
    std::string png;
    if (stbi_write_png_to_func(AppendBytes, &png, width, height, 3, pixels, width * 3) == 0)
        return {};
    return png;
}

}  // namespace kitvane
