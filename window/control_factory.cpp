/*
 * Turns the ControlSpec table from MainWindowControls into Qt widgets, one per entry and in table
 * order, then places them in pixels from their dialog-unit rectangles. Placement and caption
 * fitting both pair widgets with the table by index, so the vector CreateMainWindowControls
 * returns must keep that order. Radio buttons share a QButtonGroup carried from one entry to the
 * next. PlaceMainWindowControls can redo placement for a larger window, and UnitsFittingCaptions
 * widens the horizontal base until every caption fits.
 */
#include "window/control_factory.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "window/artwork.h"
#include "window/qt_text.h"
#include "window/dialog_units.h"
#include "window/head_static.h"

namespace kitvane {
namespace {

QLabel* MakeText(const ControlSpec& spec, QWidget* parent, Qt::Alignment alignment) {
    // Plain text always: the output info line shows "<library name>", which is no markup.
    auto* label = new QLabel(DisplayText(spec.caption), parent);
    label->setTextFormat(Qt::PlainText);
    // Vertical centring is added to whichever horizontal alignment the caller gives.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(readOnly);
    return edit;
}

QPushButton* MakeButton(const ControlSpec& spec, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(spec.caption), parent);
    // Enter presses no button, so it never closes the window; Space presses the focused one.
    button->setAutoDefault(false);
    // A hidden button is created like any other; it is only not shown.
    button->setHidden(spec.kind == ControlKind::HiddenButton);
    return button;
}

QListWidget* MakeList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);  // a run's log can grow long
    return list;
}

QComboBox* MakeDropDown(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(false);
    return box;
}

QProgressBar* MakeProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QLabel* MakeBanner(QWidget* parent) {
    auto* banner = new QLabel(parent);
    banner->setPixmap(QPixmap::fromImage(BannerImage()));
    banner->setObjectName(QStringLiteral("banner"));
    return banner;
}

// group persists across calls: a new one starts at each FirstRadio, or at a Radio that arrives
// with none, and later radios join it.
QRadioButton* MakeRadio(const ControlSpec& spec, QWidget* parent, QButtonGroup*& group) {
    auto* radio = new QRadioButton(QString::fromUtf8(spec.caption), parent);
    if (spec.kind == ControlKind::FirstRadio || group == nullptr) {
        group = new QButtonGroup(parent);
        // Named after the group's first radio, for example control12group for id 12.
        group->setObjectName(ControlName(spec.id) + QStringLiteral("group"));
    }
    // Each radio's id in its group is its position there: 0, 1, 2 and so on.
    group->addButton(radio, static_cast<int>(group->buttons().size()));
    return radio;
}

QWidget* MakeControl(const ControlSpec& spec, QWidget* parent, QButtonGroup*& radioGroup) {
    // Every widget is made with parent as its Qt parent, which owns and deletes it.
    switch (spec.kind) {
        case ControlKind::Heading: {
            auto* heading = new CHeadStatic(QString::fromUtf8(spec.caption), parent);
            heading->setAlignment(AlignmentOf(spec.headingStyle) | Qt::AlignVCenter);
            return heading;
        }
        case ControlKind::Text:
            return MakeText(spec, parent, Qt::AlignLeft);
        case ControlKind::CentredText:
            return MakeText(spec, parent, Qt::AlignHCenter);
        case ControlKind::Edit:
            return MakeEdit(parent, false);
        case ControlKind::ReadOnlyEdit:
            return MakeEdit(parent, true);
        case ControlKind::Button:
        case ControlKind::HiddenButton:
            return MakeButton(spec, parent);
        case ControlKind::FirstRadio:
        case ControlKind::Radio:
            return MakeRadio(spec, parent, radioGroup);
        case ControlKind::CheckBox:
            return new QCheckBox(DisplayText(spec.caption), parent);
        case ControlKind::ListBox:
            return MakeList(parent);
        case ControlKind::DropDown:
            return MakeDropDown(parent);
        case ControlKind::ProgressBar:
            return MakeProgressBar(parent);
        case ControlKind::Banner:
            return MakeBanner(parent);
        case ControlKind::Link:
            return MakeText(spec, parent, Qt::AlignLeft);
    }
    return nullptr;
}

// Where a control lies in pixels in a window extra pixels larger than its minimum size. The banner shows
// its picture at the picture's own size; a drop-down's rectangle includes its open list, so closed it is
// as tall as the platform draws it.
QRect PlacementOf(const ControlSpec& spec, QWidget* control, const DialogUnits& units, const QSize& extra) {
    // Pixels at the minimum window size, before any growth.
    const QRect atMinimum = units.ToPixels(spec.dialogUnits);
    const PixelRect grown =
        GrownRect({atMinimum.x(), atMinimum.y(), atMinimum.width(), atMinimum.height()}, spec.growth,
                  extra.width(), extra.height());
    QRect rect(grown.left, grown.top, grown.width, grown.height);
    switch (spec.kind) {
        case ControlKind::Banner:
            // The banner ignores its table size and growth and is always exactly the banner
            // image's size.
            rect.setSize(QSize(kBannerWidth, kBannerHeight));
            break;
        case ControlKind::DropDown:
            // Never taller than the table allows; for example, a 120-pixel rectangle with a
            // 22-pixel hint becomes 22 high.
            rect.setHeight(std::min(rect.height(), control->sizeHint().height()));
            break;
        default:
            break;
    }
    return rect;
}

}  // namespace

QString ControlName(int id) {
    return QStringLiteral("control%1").arg(id);
}

std::vector<QWidget*> CreateMainWindowControls(QWidget* dialog, const DialogUnits& units) {
    std::vector<QWidget*> controls;
    QButtonGroup* radioGroup = nullptr;
    for (const ControlSpec& spec : MainWindowControls()) {
        QWidget* control = MakeControl(spec, dialog, radioGroup);
        // Entries with kNone get no object name, so they can't be found by id.
        if (spec.id != control::kNone)
            control->setObjectName(ControlName(spec.id));
        // Listed ids start hidden; placement below still sets their geometry.
        if (std::ranges::find(kHiddenAtStartControls, spec.id) != std::end(kHiddenAtStartControls))
            control->setHidden(true);
        controls.push_back(control);
    }
    // Placed with no extra size, that is, for the window's minimum.
    PlaceMainWindowControls(controls, units);
    return controls;
}

void PlaceMainWindowControls(const std::vector<QWidget*>& controls, const DialogUnits& units,
                             const QSize& extra) {
    const auto specs = MainWindowControls();
    // Pairs specs and widgets by index and stops at the shorter list.
    for (std::size_t i = 0; i < specs.size() && i < controls.size(); ++i) {
        controls[i]->setGeometry(PlacementOf(specs[i], controls[i], units, extra));
    }
}

DialogUnits UnitsFittingCaptions(const std::vector<QWidget*>& controls, const DialogUnits& units) {
    const auto specs = MainWindowControls();
    // baseX only rises and carries from one control to the next, so the result fits the widest
    // need; baseY is kept.
    int baseX = units.BaseX();
    for (std::size_t i = 0; i < specs.size() && i < controls.size(); ++i) {
        const ControlKind kind = specs[i].kind;
        const bool captioned = kind == ControlKind::Text || kind == ControlKind::CheckBox ||
                               kind == ControlKind::FirstRadio || kind == ControlKind::Radio;
        if (!captioned)
            continue;
        // The caption's preferred width in pixels, in the widget's current font.
        const int needed = controls[i]->sizeHint().width();
        // The smallest base for which the caption fits the rectangle's width in pixels.
        while (DialogUnits(baseX, units.BaseY()).ToPixels(specs[i].dialogUnits).width() < needed)
            ++baseX;
    }
    return {baseX, units.BaseY()};
}

}  // namespace kitvane
