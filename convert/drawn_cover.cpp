/*
 * Draws a square cover picture that depends only on a name. The same name always gives the same
 * picture. The name's hash picks two hues, a ring centre and a ring width. Each pixel blends
 * diagonally from dark to light, and odd-numbered rings around the centre are lightened less the
 * further out they lie. The RGB bytes then go to RgbPng.
 */
#include "convert/drawn_cover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "convert/png_writer.h"

namespace kitvane {
namespace {

struct Rgb {
    int red;
    int green;
    int blue;
};

// A colour of the given hue (0..359), saturation and value (0..255), in integers.
Rgb FromHsv(int hue, int saturation, int value) {
    const int sector = hue / 60;
    // This is the position inside the 60° sector, scaled to 0..255. For hue 90 the sector is 1 and
    // within is 30*255/60 = 127.
    const int within = (hue % 60) * 255 / 60;
    const int low = value * (255 - saturation) / 255;
    const int falling = value * (255 - saturation * within / 255) / 255;
    const int rising = value * (255 - saturation * (255 - within) / 255) / 255;
    switch (sector) {
    case 0: return {value, rising, low};
    case 1: return {falling, value, low};
    case 2: return {low, value, rising};
    case 3: return {low, falling, value};
    case 4: return {rising, low, value};
    // This covers sector 5, hues 300 to 359.
    default: return {value, low, falling};
    }
}

Rgb Mixed(const Rgb& from, const Rgb& to, int part, int whole) {
    // Integer division truncates. A part of 0 gives from exactly, and a part equal to whole gives
    // to.
    return {from.red + (to.red - from.red) * part / whole, from.green + (to.green - from.green) * part / whole,
            from.blue + (to.blue - from.blue) * part / whole};
}

Rgb Lightened(const Rgb& colour, int amount) {
    return {std::min(255, colour.red + amount), std::min(255, colour.green + amount),
            std::min(255, colour.blue + amount)};
}

// What the name decides: two hues for a diagonal gradient, and rings around a centre.
struct CoverDesign {
    Rgb dark;
    Rgb light;
    int centreX;
    int centreY;
    int ringWidth;
};

CoverDesign DesignFor(std::string_view name) {
    const std::uint32_t hash = NameHash(name);
    const int hue = static_cast<int>(hash % 360);
    // The second hue lies 40 to 139 degrees past the first and wraps into 0..359.
    const int secondHue = (hue + 40 + static_cast<int>(hash >> 9) % 100) % 360;
    // Each centre coordinate falls in [size/4, 3*size/4). The ring width is 24 to 55, since hash
    // >> 26 has six bits and is reduced modulo 32.
    return {FromHsv(hue, 200, 70), FromHsv(secondHue, 170, 230),
            kDrawnCoverSize / 4 + static_cast<int>(hash >> 12) % (kDrawnCoverSize / 2),
            kDrawnCoverSize / 4 + static_cast<int>(hash >> 20) % (kDrawnCoverSize / 2),
            24 + static_cast<int>(hash >> 26) % 32};
}

}  // namespace

std::uint32_t NameHash(std::string_view name) {
    // These are the 32-bit FNV-1a offset basis and prime: each byte is xored in, then the hash is
    // multiplied.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::string DrawnCoverPng(std::string_view name) {
    const CoverDesign design = DesignFor(name);
    constexpr int kSize = kDrawnCoverSize;
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(kSize) * kSize * 3);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // x + y runs from 0 to 2*(kSize-1), so the top-left corner is dark and the
            // bottom-right corner is light.
            Rgb colour = Mixed(design.dark, design.light, x + y, 2 * (kSize - 1));
            const int dx = x - design.centreX;
            const int dy = y - design.centreY;
            // sqrt of an integer is exact to the last bit on every platform (IEEE 754).
            const int ring = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) / design.ringWidth;
            if (ring % 2 == 1)
                colour = Lightened(colour, 28 - std::min(ring, 14) * 2);
            pixels.push_back(static_cast<unsigned char>(colour.red));
            pixels.push_back(static_cast<unsigned char>(colour.green));
            pixels.push_back(static_cast<unsigned char>(colour.blue));
        }
    }
    return RgbPng(pixels.data(), kSize, kSize);
}

}  // namespace kitvane
