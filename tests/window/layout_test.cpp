// The window's size on a laptop screen and how it grows. CTest runs these once more with
// QT_SCALE_FACTOR=1.5, as a 1920 x 1080 screen at 150 % scaling shows the window.
#include <gtest/gtest.h>

#include <QWidget>
#include <map>
#include <vector>

#include "events/dialog_template.h"
#include "tests/window/window_test_support.h"

namespace kitvane {
namespace {

namespace c = control;
using testing::WindowDriver;

struct Placed {
    const ControlSpec* spec;
    QWidget* widget;
};

// Every control that the user may see, with its row of the table: the window's children are made in
// the table's order.
std::vector<Placed> PlacedControls(QWidget& window) {
    const QList<QWidget*> children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const auto specs = MainWindowControls();
    EXPECT_EQ(static_cast<std::size_t>(children.size()), specs.size());
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < specs.size() && i < static_cast<std::size_t>(children.size()); ++i) {
        if (specs[i].kind != ControlKind::HiddenButton)
            placed.push_back({&specs[i], children[static_cast<qsizetype>(i)]});
    }
    return placed;
}

// Each control lies wholly inside the window and no two overlap, those that start hidden included.
void ExpectInsideAndApart(QWidget& window) {
    const std::vector<Placed> placed = PlacedControls(window);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const QRect rect = placed[i].widget->geometry();
        EXPECT_TRUE(window.rect().contains(rect)) << placed[i].spec->id << " " << placed[i].spec->caption;
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            EXPECT_FALSE(rect.intersects(placed[j].widget->geometry()))
                << placed[i].spec->caption << " (" << placed[i].spec->id << ") overlaps "
                << placed[j].spec->caption << " (" << placed[j].spec->id << ")";
        }
    }
}

TEST(WindowLayout, FitsALaptopScreenWithEveryControlInPlace) {
    WindowDriver driver;
    CKitvaneDlg& window = driver.Window();
    const QSize minimum = window.minimumSize();
    // A 1366 x 768 screen, or 1920 x 1080 at 150 %, less the taskbar and the title bar.
    EXPECT_LE(minimum.width(), 1240);
    EXPECT_LE(minimum.height(), 680);
    EXPECT_EQ(window.size(), minimum);
    ExpectInsideAndApart(window);
}

TEST(WindowLayout, TheListsTakeTheRoomAnEnlargedWindowGains) {
    WindowDriver driver;
    CKitvaneDlg& window = driver.Window();
    std::map<int, QRect> before;
    for (const Placed& placed : PlacedControls(window)) {
        if (placed.spec->id != c::kNone)
            before[placed.spec->id] = placed.widget->geometry();
    }
    const QSize gained(300, 200);
    window.resize(window.minimumSize() + gained);

    const auto now = [&](int id) { return driver.Control<QWidget>(id)->geometry(); };
    const QRect mainList = now(c::kMainList);
    const QRect waves = now(c::kWavesList);
    EXPECT_EQ(mainList.width() + waves.width(),
              before[c::kMainList].width() + before[c::kWavesList].width() + gained.width());
    EXPECT_EQ(mainList.height(), before[c::kMainList].height() + gained.height());
    EXPECT_EQ(waves.height(), before[c::kWavesList].height() + gained.height());
    // The right-hand column and Close keep their places against the right and the bottom edges.
    EXPECT_EQ(now(c::kProcessAll), before[c::kProcessAll].translated(gained.width(), 0));
    EXPECT_EQ(now(c::kClose), before[c::kClose].translated(gained.width(), gained.height()));
    EXPECT_EQ(now(c::kStatus).top(), before[c::kStatus].top() + gained.height());
    // Only the lists grow taller.
    for (const auto& [id, rect] : before) {
        if (id != c::kMainList && id != c::kWavesList) {
            EXPECT_EQ(now(id).height(), rect.height()) << id;
        }
    }
    ExpectInsideAndApart(window);
}

}  // namespace
}  // namespace kitvane
