/*
 * Checks how dialog units become pixels and how the control factory lays out the main window.
 * DialogUnits is built either from explicit base units or from a font. The table returned by
 * MainWindowControls feeds both CreateMainWindowControls and the rectangles the test expects, so
 * every widget is compared with its own entry after conversion.
 */
#include "window/dialog_units.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <set>

#include "window/control_factory.h"

namespace kitvane {
namespace {

TEST(DialogUnits, ConvertWithAQuarterAndAnEighthOfTheBaseUnits) {
    // With the base units of the Windows dialog font, 6 x 13 pixels.
    const DialogUnits units(6, 13);
    // Worked example: x scales by 6/4, so 635 × 1.5 = 952.5, which rounds to 953; y scales by
    // 13/8, so 492 × 1.625 = 799.5, which rounds to 800.
    EXPECT_EQ(units.ToPixels(QSize(635, 492)), QSize(953, 800));
    // Corners are converted and the size is their difference. Left 10.5 rounds to 11 and right 362
    // × 1.5 = 543, so the width is 532, not 532.5. Top 765.375 rounds to 765 and bottom 788.125 to
    // 788, so the height is 23.
    EXPECT_EQ(units.ToPixels(QRect(7, 471, 355, 14)), QRect(11, 765, 532, 23));
    // Corners are rounded, not widths, so adjacent rectangles meet.
    EXPECT_EQ(units.ToPixels(QRect(1, 1, 1, 1)).right() + 1, units.ToPixels(QRect(2, 1, 1, 1)).left());
}

TEST(DialogUnits, BaseUnitsComeFromTheFont) {
    QFont small;
    small.setPixelSize(10);
    QFont large;
    large.setPixelSize(20);
    const DialogUnits a(small);
    const DialogUnits b(large);
    EXPECT_GT(a.BaseX(), 0);
    EXPECT_GT(b.BaseX(), a.BaseX());
    EXPECT_GT(b.BaseY(), a.BaseY());
}

TEST(MainWindowControls, EachControlLiesAtItsRectangleUnderItsName) {
    QWidget dialog;
    const DialogUnits units(6, 13);
    const std::vector<QWidget*> controls = CreateMainWindowControls(&dialog, units);
    std::set<int> ids;
    for (const ControlSpec& spec : MainWindowControls()) {
        // Entries with kNone are skipped, so they may repeat and need no widget.
        if (spec.id == control::kNone)
            continue;
        EXPECT_TRUE(ids.insert(spec.id).second) << "id twice: " << spec.id;
        auto* widget = dialog.findChild<QWidget*>(ControlName(spec.id));
        ASSERT_NE(widget, nullptr) << spec.id;
        const QRect expected = units.ToPixels(spec.dialogUnits);
        EXPECT_EQ(widget->pos(), expected.topLeft()) << spec.id;
        // For drop-downs only the position is compared, not the size.
        if (spec.kind != ControlKind::DropDown) {
            EXPECT_EQ(widget->size(), expected.size()) << spec.id;
        }
    }
    auto* banner = dialog.findChild<QWidget*>("banner");
    ASSERT_NE(banner, nullptr);
    // The banner is not in the table and is sized in plain pixels.
    EXPECT_EQ(banner->size(), QSize(370, 100));
    EXPECT_EQ(banner->pos(), units.ToPixels(QRect(352, 7, 241, 62)).topLeft());
}

}  // namespace
}  // namespace kitvane
