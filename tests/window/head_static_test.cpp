/*
 * Paints the heading widget offscreen and checks its bar colour for each alignment and where its
 * white caption lands. Painted polishes the widget, grabs it and converts the result to RGB32.
 * WhiteStrokes then finds the box around the pixels whose red, green and blue are each at least
 * 230. The tests compare that box's centre and extent with the widget's middle and edges.
 */
#include "window/head_static.h"

#include <gtest/gtest.h>

#include <QImage>

namespace kitvane {
namespace {

// The columns and rows in which the caption's white strokes lie.
struct Strokes {
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

// Rows are scanned top to bottom, so top is the first row holding a white pixel and bottom the
// last one. Left and right take the extremes over all rows. All four stay -1 when no pixel is
// white.
Strokes WhiteStrokes(const QImage& image) {
    Strokes strokes;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::min({pixel.red(), pixel.green(), pixel.blue()}) < 230)
                continue;
            if (strokes.left < 0 || x < strokes.left)
                strokes.left = x;
            strokes.right = std::max(strokes.right, x);
            if (strokes.top < 0)
                strokes.top = y;
            strokes.bottom = y;
        }
    }
    return strokes;
}

QImage Painted(CHeadStatic& heading) {
    // Polishing before the grab applies the widget's style to the picture.
    heading.ensurePolished();
    return heading.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(CHeadStatic, BarColourFollowsTheAlignment) {
    const struct {
        Qt::Alignment alignment;
        QColor colour;
    } cases[] = {{Qt::AlignLeft, {86, 152, 233}},
                 {Qt::AlignRight, {128, 128, 192}},
                 {Qt::AlignHCenter, {192, 128, 128}},
                 {Qt::AlignRight | Qt::AlignHCenter, {128, 128, 192}}};
    // Both opposite corners, (0,0) and (199,13), must carry the colour, so the bar fills the whole
    // 200 × 14 area. Right combined with HCenter takes Right's colour.
    for (const auto& c : cases) {
        CHeadStatic heading(QStringLiteral("Options"));
        heading.setAlignment(c.alignment | Qt::AlignVCenter);
        heading.resize(200, 14);
        const QImage image = Painted(heading);
        EXPECT_EQ(image.pixelColor(0, 0), c.colour) << int(c.alignment);
        EXPECT_EQ(image.pixelColor(199, 13), c.colour) << int(c.alignment);
    }
}

TEST(CHeadStatic, CaptionIsCentredOnOneLineWhateverTheAlignment) {
    for (Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight}) {
        CHeadStatic heading(QStringLiteral("Output folder"));
        heading.setAlignment(alignment | Qt::AlignTop);
        heading.resize(300, 16);
        const Strokes strokes = WhiteStrokes(Painted(heading));
        ASSERT_GE(strokes.left, 0) << "no caption painted";
        // Although the alignment asks for left or right and top, the caption's centre must lie
        // within 2.5 pixels of (150, 8). Alignment chooses the bar colour but does not move the
        // text.
        EXPECT_NEAR((strokes.left + strokes.right) / 2.0, 150.0, 2.5);
        EXPECT_NEAR((strokes.top + strokes.bottom) / 2.0, 8.0, 2.5);
        EXPECT_LT(strokes.right - strokes.left, 120);  // bold 10-pixel text, not the dialog font
    }
}

// The caption is far wider than 60 pixels. White strokes reaching within 2 pixels of both edges
// show it is cut on each side around the centre, not at one end.
TEST(CHeadStatic, WideCaptionIsCutAtBothEnds) {
    CHeadStatic heading(QStringLiteral("Drag And Drop SINGLE Maschine Expansion Library"));
    heading.resize(60, 14);
    const Strokes strokes = WhiteStrokes(Painted(heading));
    EXPECT_LE(strokes.left, 2);
    EXPECT_GE(strokes.right, 57);
    // A white height of at most 12 pixels means the caption stays on one line.
    EXPECT_LE(strokes.bottom - strokes.top, 12);  // one line
}

TEST(CHeadStatic, NewTextIsPaintedCentred) {
    CHeadStatic heading(QStringLiteral("Options"));
    heading.resize(300, 14);
    const Strokes before = WhiteStrokes(Painted(heading));
    heading.setText(QStringLiteral("A much longer heading text"));
    const Strokes after = WhiteStrokes(Painted(heading));
    // Longer text widens the white strokes while their centre stays at 150.
    EXPECT_GT(after.right - after.left, before.right - before.left);
    EXPECT_NEAR((after.left + after.right) / 2.0, 150.0, 2.5);
}

}  // namespace
}  // namespace kitvane
