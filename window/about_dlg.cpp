/*
 * Builds the fixed-size About dialog: the icon beside three lines of text, with OK closing it
 * through accept.
 */
#include "window/about_dlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include "session/version.h"
#include "window/artwork.h"

namespace kitvane {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Kitvane"));
    setObjectName(QStringLiteral("aboutDialog"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(IconImage(48)));
    auto* name = new QLabel(QStringLiteral("Kitvane, Version " KITVANE_VERSION), this);
    auto* purpose = new QLabel(
        QStringLiteral("Converts a Maschine Expansion library into AKAI MPC and Force programs."), this);
    auto* licence = new QLabel(QStringLiteral(KITVANE_LICENCE_LINE), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The 48-pixel icon spans the first three rows of column 0; the text fills column 1, and the
    // buttons span both columns below.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(purpose, 1, 1);
    layout->addWidget(licence, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    // The dialog is fixed to the layout's size hint, so it can't be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace kitvane
