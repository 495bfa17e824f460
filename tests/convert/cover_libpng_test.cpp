// The drawn cover read back by libpng, an independent reader: a whole, valid PNG of 600 × 600 pixels whose
// colours depend on the library's name.
#include <png.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "convert/drawn_cover.h"

namespace kitvane {
namespace {

// The RGB pixels of the PNG as libpng decodes them; empty when it refuses the bytes.
std::vector<unsigned char> DecodedByLibpng(const std::string& png, png_uint_32& width, png_uint_32& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0)
        return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
        return {};
    width = image.width;
    height = image.height;
    return pixels;
}

TEST(DrawnCoverLibpngTest, IsASquarePngOf600PixelsColouredByTheName) {
    png_uint_32 width = 0, height = 0;
    const std::vector<unsigned char> dark = DecodedByLibpng(DrawnCoverPng("Dark Pressure"), width, height);
    ASSERT_FALSE(dark.empty());
    EXPECT_EQ(width, 600u);
    EXPECT_EQ(height, 600u);
    std::set<unsigned> colours;
    for (std::size_t i = 0; i + 2 < dark.size(); i += 3)
        colours.insert(dark[i] << 16 | dark[i + 1] << 8 | dark[i + 2]);
    EXPECT_GT(colours.size(), 100u);  // a picture, not a flat square

    const std::vector<unsigned char> light = DecodedByLibpng(DrawnCoverPng("Light Pressure"), width, height);
    ASSERT_EQ(light.size(), dark.size());
    EXPECT_NE(light, dark);
}

}  // namespace
}  // namespace kitvane
