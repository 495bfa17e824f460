/*
 * Builds the main window's controls from a table, finds them by id and connects them so that each
 * user event reaches the window model through drawing_.Forward. Render then copies the model's
 * state back into the widgets, and it runs only through drawing_; the constructor draws once after
 * setup. Render rewrites a field only when its text differs and appends to a list while that
 * list's generation is unchanged. It disables or shows controls by the run state. The window is
 * also the model's host, for its boxes, wait cursor and event pumping. Pickers, boxes, the browser
 * and sample playback are all reached through seams_.
 */
#include "window/kitvane_dlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>

#include "events/developer_commands.h"
#include "events/window_run_report.h"
#include "platform/file_system.h"
#include "session/conversion_options.h"
#include "session/version.h"
#include "text/path_operations.h"
#include "window/about_dlg.h"
#include "window/artwork.h"
#include "window/control_factory.h"
#include "window/qt_text.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace kitvane {
namespace {

// A message's "\r\n" is one line break; Qt would show the "\r" as a character of its own.
QString MessageText(const std::string& text) {
    QString shown = DisplayText(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// A stored option value maps to a check state: 1 is checked, 2 is partly checked, and any other
// value, 0 included, is unchecked.
Qt::CheckState CheckStateOf(int value) {
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

// The local paths of a drag, in the order it reports them; other kinds of URL are not folders.
QStringList LocalPathsOf(const QMimeData* data) {
    QStringList paths;
    // Null mime data gives an empty list, so the drag is refused.
    if (data == nullptr)
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// An empty list gives an empty vector, and the model gets it as it is, for example when no folder
// was picked.
std::vector<std::string> PathTextsOf(const QStringList& paths) {
    std::vector<std::string> texts;
    for (const QString& path : paths)
        texts.push_back(PathTextOf(path));
    return texts;
}

}  // namespace

// Members are built in declaration order, so profile_, seams_ and session_ exist before model_
// takes the session, the profile and this window as its host.
CKitvaneDlg::CKitvaneDlg(SettingsProfile& profile, WindowSeams seams, QWidget* parent)
    : QDialog(parent), profile_(profile), seams_(std::move(seams)), model_(session_, profile_, *this) {
    setWindowTitle(QString::fromUtf8(kMainWindowTitle));
    setObjectName(QStringLiteral("mainWindow"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    session_.TemplateFolder = platform::ExecutableFolder();

    // The controls are created, then looked up by id into the fields, then connected;
    // ConnectEvents reads those fields and binding tables, so this order is needed.
    CreateControls();
    BindControls();
    ConnectEvents();
    setAcceptDrops(true);
    Control<QLabel>(control::kVersion)->setText(QStringLiteral("Version " KITVANE_VERSION));
    AddAboutToSystemMenu();
    setWindowIcon(WindowIcon());
    SetUpGuideLink();
    // The first draw copies the model's state into the controls, including the options loaded from
    // the profile.
    drawing_.Draw();
    libraryPath_->setFocus();
}

CKitvaneDlg::~CKitvaneDlg() = default;

template <typename Widget>
Widget* CKitvaneDlg::Control(int id) const {
    // Looks a control up by the object name its id maps to, among the window's direct children
    // only; it returns null when there is no such child or the child is not a Widget.
    return findChild<Widget*>(ControlName(id), Qt::FindDirectChildrenOnly);
}

void CKitvaneDlg::CreateControls() {
    // The font is set on the window before the controls are made, so they and the dialog units
    // measured from it agree.
    const QFont font = DialogFont();
    setFont(font);
    const DialogUnits fontUnits(font);
    controls_ = CreateMainWindowControls(this, fontUnits);
    // The fitted units, not the font's own, place the controls and size the window from here on.
    units_ = UnitsFittingCaptions(controls_, fontUnits);
#ifndef Q_OS_WIN
    // The example names a folder in this user's home, in this system's form, where the table's is a
    // Windows path; set after the fitting, so a long home folder never widens the window.
    Control<QLabel>(control::kLibraryExample)
        ->setText(QStringLiteral("Example: %1/Dark Pressure Library").arg(QDir::homePath()));
#endif
    PlaceMainWindowControls(controls_, units_);
    // The window's client size is its size in dialog units, converted with the fitted units.
    const QSize client = units_.ToPixels(kMainWindowDialogUnits);
    // Every control shows at the minimum size; a larger window gives the lists the room it gains.
    setMinimumSize(client);
    resize(client);

    // Both volume drop-downs get the same items; an item's index is the option value that Render
    // selects with setCurrentIndex.
    for (int id : {control::kKitVolume, control::kKeygroupVolume}) {
        for (const char* item : kVolumeItems)
            Control<QComboBox>(id)->addItem(QString::fromUtf8(item));
    }
    for (const char* item : kReleaseItems)
        Control<QComboBox>(control::kNoteRelease)->addItem(QString::fromUtf8(item));
}

void CKitvaneDlg::BindControls() {
    libraryPath_ = Control<QLineEdit>(control::kLibraryPath);
    libraryName_ = Control<QLineEdit>(control::kLibraryName);
    outputFolder_ = Control<QLineEdit>(control::kOutputFolder);
    status_ = Control<QLineEdit>(control::kStatus);
    mainList_ = Control<QListWidget>(control::kMainList);
    wavesList_ = Control<QListWidget>(control::kWavesList);
    // The three view buttons share one group, taken from the Kits button; their ids are the
    // MainView values, so idClicked yields the view and Render checks the button for the model's
    // view.
    views_ = Control<QRadioButton>(control::kShowKits)->group();
    views_->setId(Control<QRadioButton>(control::kShowKits), static_cast<int>(MainView::Kits));
    views_->setId(Control<QRadioButton>(control::kShowInstruments), static_cast<int>(MainView::Instruments));
    views_->setId(Control<QRadioButton>(control::kShowLastRun), static_cast<int>(MainView::LastRun));
    outputInfo_ = Control<QLabel>(control::kOutputInfo);
    progress_ = Control<QProgressBar>(control::kProgress);
    // The bar's range is kRunBarRange, and Render sets it to the model's progress position.
    progress_->setRange(0, kRunBarRange);
    // Every row shows whole: the lists scroll sideways, and a row's text is its tooltip.
    for (QListWidget* list : {mainList_, wavesList_}) {
        list->setUniformItemSizes(false);
        list->setTextElideMode(Qt::ElideNone);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // Each check box is paired with the option it edits; ConnectEvents and Render both walk this
    // table.
    checkBoxes_ = {
        {Control<QCheckBox>(control::kBuildKit), OptionCheckBox::BuildKit},
        {Control<QCheckBox>(control::kCreateKeygroups), OptionCheckBox::CreateKeygroups},
        {Control<QCheckBox>(control::kKitFolder), OptionCheckBox::KitFolder},
        {Control<QCheckBox>(control::kCopyLoops), OptionCheckBox::CopyLoops},
        {Control<QCheckBox>(control::kAddBpm), OptionCheckBox::AddBPM},
        {Control<QCheckBox>(control::kOneShots), OptionCheckBox::OneShots},
        {Control<QCheckBox>(control::kExpansion), OptionCheckBox::Expansion},
        {Control<QCheckBox>(control::kAddLibrarySubfolder), OptionCheckBox::AddLibrarySubfolder},
    };
    // Each drop-down is paired with a pointer to its int member of ConversionOptions, which Render
    // reads from session_.options.
    dropDowns_ = {{Control<QComboBox>(control::kKitVolume), &ConversionOptions::KitVolume},
                  {Control<QComboBox>(control::kKeygroupVolume), &ConversionOptions::KeygroupVolume},
                  {Control<QComboBox>(control::kNoteRelease), &ConversionOptions::NoteRelease}};
}

void CKitvaneDlg::ConnectEvents() {
    // Every handler makes its model call inside drawing_.Forward, which passes the event to the
    // model and draws the result.
    connect(Control<QComboBox>(control::kLibraries), &QComboBox::currentIndexChanged, this,
            [this](int index) { drawing_.Forward([&] { model_.ChooseLibrary(index); }); });
    connect(mainList_, &QListWidget::itemSelectionChanged, this,
            [this] { drawing_.Forward([&] { model_.SelectMainRow(mainList_->currentRow()); }); });
    connect(wavesList_, &QListWidget::itemSelectionChanged, this,
            [this] { drawing_.Forward([&] { model_.SelectWavesRow(wavesList_->currentRow()); }); });
    connect(views_, &QButtonGroup::idClicked, this,
            [this](int id) { drawing_.Forward([&] { model_.ChooseView(static_cast<MainView>(id)); }); });
    connect(wavesList_, &QListWidget::itemDoubleClicked, this, &CKitvaneDlg::PlaySelectedSample);
    // These filters catch Space in the samples list, Copy in the log and the library field losing
    // focus; eventFilter handles all three.
    wavesList_->installEventFilter(this);
    mainList_->installEventFilter(this);
    libraryPath_->installEventFilter(this);
    connect(libraryPath_, &QLineEdit::textChanged, this,
            [this](const QString& text) { drawing_.Forward([&] { model_.TypeLibraryField(PathTextOf(text)); }); });
    connect(libraryName_, &QLineEdit::textChanged, this,
            [this](const QString& text) { drawing_.Forward([&] { model_.TypeLibraryName(PathTextOf(text)); }); });
    connect(outputFolder_, &QLineEdit::textChanged, this,
            [this](const QString& text) { drawing_.Forward([&] { model_.TypeOutputFolder(PathTextOf(text)); }); });
    connect(libraryPath_, &QLineEdit::returnPressed, this, [this] { drawing_.Forward([&] { model_.EnterLibraryField(); }); });
    connect(outputFolder_, &QLineEdit::returnPressed, this, [this] { drawing_.Forward([&] { model_.EnterOutputFolder(); }); });
    for (const CheckBinding& binding : checkBoxes_) {
        QCheckBox* box = binding.box;
        const OptionCheckBox which = binding.which;
        // clicked comes only from the user, not from Render's setCheckState, so only the user's
        // clicks reach the model.
        connect(box, &QCheckBox::clicked, this, [this, box, which](bool checked) {
            box->setTristate(false);  // a click leaves the third state for good
            drawing_.Forward([&] { model_.ClickOption(which, checked ? 1 : 0); });
        });
    }
    for (const ComboBinding& binding : dropDowns_) {
        const auto member = binding.member;
        // The member pointer is copied into the lambda, because the loop's binding does not
        // outlive the loop.
        connect(binding.box, &QComboBox::currentIndexChanged, this,
                [this, member](int index) { drawing_.Forward([&] { model_.ChooseOption(member, index); }); });
    }
    // Each button id is tied to a member handler.
    const std::pair<int, void (CKitvaneDlg::*)()> buttons[] = {
        {control::kLibraryBrowse, &CKitvaneDlg::OnLibraryBrowse},
        {control::kOutputBrowse, &CKitvaneDlg::OnOutputBrowse},
        {control::kProcessAll, &CKitvaneDlg::OnProcessAll},
        {control::kOpenOutput, &CKitvaneDlg::OnOpenOutput},
        {control::kClose, &CKitvaneDlg::OnCloseButton},
    };
    for (const auto& [id, handler] : buttons)
        connect(Control<QPushButton>(id), &QPushButton::clicked, this, handler);
    // Stop ends the run after the program in progress, as a close request does, without closing.
    connect(Control<QPushButton>(control::kStop), &QPushButton::clicked, this, [this] { model_.Stop(); });
    const std::pair<int, DeveloperCommand> developerButtons[] = {
        {control::kLoadWav, DeveloperCommand::LoadWav},
        {control::kLoadGroup, DeveloperCommand::LoadGroup},
        {control::kRiffTest, DeveloperCommand::RiffTest},
    };
    // The command is copied into each lambda, so every button keeps its own command after the
    // loop.
    for (const auto& [id, command] : developerButtons) {
        connect(Control<QPushButton>(id), &QPushButton::clicked, this,
                [this, command = command] { OnDeveloperCommand(command); });
    }
    // The Help button's command does nothing.
}

void CKitvaneDlg::SetUpGuideLink() {
    auto* link = Control<QLabel>(control::kGuideLink);
    // The link's target is the guide's path beside the executable, as a file URL.
    const QUrl address = QUrl::fromLocalFile(
        QString::fromStdString(platform::ToNativePath(GuidePath(platform::ExecutableFolder()))));
    link->setTextFormat(Qt::RichText);
    // The label's own caption becomes the link's text, escaped as HTML, and the target is fully
    // encoded.
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(address.toString(QUrl::FullyEncoded), link->text().toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Qt does not open the link itself; linkActivated goes to Open, which tells the model when
    // nothing opened it.
    link->setOpenExternalLinks(false);
    link->setToolTip(address.toString());
    link->adjustSize();
    connect(link, &QLabel::linkActivated, this, [this](const QString& url) { Open(QUrl(url)); });
}

void CKitvaneDlg::AddAboutToSystemMenu() {
#ifdef Q_OS_WIN
    // GetSystemMenu with FALSE returns the window's own system menu for changing; winId creates
    // the native window if there is none yet.
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    if (menu == nullptr)
        return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    // The item carries kAboutCommand, which nativeEvent looks for.
    AppendMenuW(menu, MF_STRING, kAboutCommand, QString::fromUtf8(kAboutItem).toStdWString().c_str());
#endif
}

#ifdef Q_OS_WIN
bool CKitvaneDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const MSG* msg = static_cast<const MSG*>(message);
    // The system uses the low four bits of a WM_SYSCOMMAND's wParam for itself, so they are masked
    // off before the comparison.
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == kAboutCommand) {
        ShowAbout();
        *result = 0;
        // The About command is handled here; every other message goes on to QDialog.
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}
#endif

// Drawing the model.

namespace {

// Setting equal text again would move the cursor of a field being typed in to its end.
void SetTextIfChanged(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

}  // namespace

// Copies the whole model into the controls on each call: the fields, options, view, lists, status,
// progress and the controls that the run state enables or shows.
void CKitvaneDlg::Render() {
    SetTextIfChanged(libraryPath_, DisplayText(model_.LibraryField()));
    SetTextIfChanged(libraryName_, DisplayText(model_.LibraryName()));
    SetTextIfChanged(outputFolder_, DisplayText(model_.OutputFolder()));
    for (const CheckBinding& binding : checkBoxes_) {
        const int value = model_.OptionValue(binding.which);
        // Only a stored 2 shows the third state; clicks toggle between on and off.
        if (value == 2)
            binding.box->setTristate(true);
        binding.box->setCheckState(CheckStateOf(value));
    }
    for (const ComboBinding& binding : dropDowns_)
        binding.box->setCurrentIndex(session_.options.*binding.member);

    Control<QRadioButton>(control::kShowKits)->setText(ToQString(model_.KitsCaption()));
    Control<QRadioButton>(control::kShowInstruments)->setText(ToQString(model_.InstrumentsCaption()));
    Control<QWidget>(control::kShowLastRun)->setVisible(model_.LastRunShown());
    views_->button(static_cast<int>(model_.View()))->setChecked(true);
    // The log of the last run allows several rows to be selected for copying; the other views
    // select one row, which the model tracks.
    mainList_->setSelectionMode(model_.View() == MainView::LastRun ? QAbstractItemView::ExtendedSelection
                                                                   : QAbstractItemView::SingleSelection);
    RenderList(mainList_, model_.MainList(), mainGeneration_);
    RenderList(wavesList_, model_.WavesList(), wavesGeneration_);

    status_->setText(DisplayText(model_.Status()));
    outputInfo_->setText(DisplayText(model_.OutputInfo()));
    progress_->setValue(model_.ProgressPosition());
    const bool running = model_.Running();
    // During a run the locked controls are disabled and the run's own controls shown; once it has
    // ended with a summary, the after-run controls show.
    for (int id : kRunLockedControls)
        Control<QWidget>(id)->setEnabled(!running);
    ShowControls(kShownDuringRunControls, running);
    Control<QLabel>(control::kRunSummary)->setText(ToQString(model_.SummaryText()));
    Control<QPushButton>(control::kOpenOutput)->setToolTip(DisplayText(model_.OutputRoot()));
    ShowControls(kShownAfterRunControls, model_.SummaryShown() && !running);
    RenderChoices();
}

// A list is appended to while its generation matches the model's and it has no more rows than the
// model; otherwise it is cleared and filled again. Example: 10 rows at generation 4 against a
// model at generation 4 with 12 rows adds rows 10 and 11; a model at generation 5 clears the list
// and adds all 12.
void CKitvaneDlg::RenderList(QListWidget* list, const ShownList& shown, unsigned& generation) {
    // Signals are blocked so that filling and selecting rows does not report a selection back to
    // the model.
    const QSignalBlocker quiet(list);
    const bool appending = generation == shown.generation && list->count() <= static_cast<int>(shown.rows.size());
    if (!appending) {
        list->clear();
        generation = shown.generation;
    }
    const int before = list->count();
    for (std::size_t row = static_cast<std::size_t>(before); row < shown.rows.size(); ++row) {
        const QString text = DisplayText(shown.rows[row]);
        auto* item = new QListWidgetItem(text);
        item->setToolTip(text);
        list->addItem(item);
    }
    // Rows added to the log, during the run and as it ends, bring its newest row into view.
    if (appending && list == mainList_ && list->count() > before)
        list->scrollToItem(list->item(list->count() - 1), QAbstractItemView::PositionAtTop);
    // Only a single-selection list follows the model's selected row; in the log's extended mode
    // the user's selection stays as it is.
    if (shown.selected != list->currentRow() && list->selectionMode() == QAbstractItemView::SingleSelection)
        list->setCurrentRow(shown.selected);
}

// The items are replaced only when their texts differ from the model's choices; the current index
// and the count are set every time.
void CKitvaneDlg::RenderChoices() {
    auto* libraries = Control<QComboBox>(control::kLibraries);
    const std::vector<std::string>& names = model_.LibraryChoices();
    QStringList items;
    for (const std::string& name : names)
        items.append(DisplayText(name));
    QStringList shown;
    for (int i = 0; i < libraries->count(); ++i)
        shown.append(libraries->itemText(i));
    if (shown != items) {
        libraries->clear();
        libraries->addItems(items);
    }
    libraries->setCurrentIndex(model_.SelectedLibrary());
    Control<QLabel>(control::kLibraryCount)->setText(ToQString(model_.LibraryCountText()));
    // The collection controls show only when the model offers at least one library.
    ShowControls(kShownWithCollectionControls, !names.empty());
}

void CKitvaneDlg::ShowControls(std::span<const int> ids, bool shown) {
    for (int id : ids)
        Control<QWidget>(id)->setVisible(shown);
}

// Window host.

void CKitvaneDlg::PumpMessages() {
    // Draws first, then handles pending events, so a long run shows its progress and receives
    // clicks such as Stop.
    drawing_.Draw();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CKitvaneDlg::ShowMessage(const std::string& text) {
    // The window is drawn before the box opens, so the state behind the box is current.
    drawing_.Draw();
    seams_.showMessage(this, MessageKind::Warning, MessageText(text));
}

void CKitvaneDlg::ShowFileError(const std::string& description) {
    seams_.showMessage(this, MessageKind::FileError, MessageText(description));
}

void CKitvaneDlg::SetWaitCursor(bool shown) {
    // Qt stacks override cursors and restoring removes only the top one, so each call with true
    // needs one call with false.
    if (shown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

// Events.

void CKitvaneDlg::closeEvent(QCloseEvent* event) {
    // A close request stops a run: the run sees the flag at its next test.
    model_.Stop();
    QDialog::closeEvent(event);
}

void CKitvaneDlg::keyPressEvent(QKeyEvent* event) {
    // The dialog would close on Escape and press a default button on Enter: neither closes this window.
    // Enter in a field has already acted on that field.
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Accepting the key keeps it from the dialog's own handling.
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void CKitvaneDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The room beyond the minimum size, never negative, goes to the placing. Example: a 900 by 700
    // window over an 800 by 600 minimum passes 100 by 100.
    PlaceMainWindowControls(controls_, units_, (event->size() - minimumSize()).expandedTo(QSize(0, 0)));
}

bool CKitvaneDlg::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the library field for another control loads what was typed; a message box or another
    // window taking the focus is not leaving it, nor is the field switched off as a run starts (a load
    // would pull the lists from under the run).
    if (watched == libraryPath_ && event->type() == QEvent::FocusOut && !model_.Running()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            drawing_.Forward([&] { model_.LeaveLibraryField(); });
    }
    if (watched == wavesList_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        PlaySelectedSample();
        return true;
    }
    if (watched == mainList_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopyLogRows();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CKitvaneDlg::CopyLogRows() {
    // The selected rows, or the whole list when none is selected, one line each.
    QStringList rows;
    for (int row = 0; row < mainList_->count(); ++row) {
        if (mainList_->item(row)->isSelected())
            rows.append(mainList_->item(row)->text());
    }
    if (rows.isEmpty()) {
        for (int row = 0; row < mainList_->count(); ++row)
            rows.append(mainList_->item(row)->text());
    }
    // Every row, the last one included, ends with a line break.
    QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void CKitvaneDlg::contextMenuEvent(QContextMenuEvent* event) {
    // The right-click menu offers About, as the system menu does on Windows.
    QMenu menu(this);
    menu.addAction(QString::fromUtf8(kAboutItem), this, &CKitvaneDlg::ShowAbout);
    menu.exec(event->globalPos());
}

void CKitvaneDlg::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is offered the drop only when it carries at least one local path.
    if (!LocalPathsOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CKitvaneDlg::dragMoveEvent(QDragMoveEvent* event) {
    // The same test is repeated as the drag moves over the window.
    if (!LocalPathsOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CKitvaneDlg::dropEvent(QDropEvent* event) {
    // Only local paths are forwarded, in the drag's order; a drop of only other URLs does nothing.
    const QStringList paths = LocalPathsOf(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    drawing_.Forward([&] { model_.Drop(PathTextsOf(paths)); });
}

void CKitvaneDlg::OnLibraryBrowse() {
    // The picker opens beside the library in the field, where the next one most likely is.
    const std::string field = model_.LibraryField();
    // An empty field opens the picker at its default place.
    const QStringList folders = seams_.pickFolders(this, field.empty() ? QString() : ToQString(platform::ToNativePath(FolderOfPath(field))));
    drawing_.Forward([&] { model_.BrowseLibrary(PathTextsOf(folders)); });
}

void CKitvaneDlg::OnOutputBrowse() {
    const QStringList folders = seams_.pickFolders(this, ToQString(platform::ToNativePath(model_.OutputFolder())));
    std::optional<std::string> picked;
    // Only the last of the picked folders is taken; when none is picked, the model gets an empty
    // optional.
    if (!folders.isEmpty())
        picked = PathTextOf(folders.last());
    drawing_.Forward([&] { model_.BrowseOutput(picked); });
}

void CKitvaneDlg::OnProcessAll() {
    drawing_.Forward([&] { model_.ProcessAll(); });
}

void CKitvaneDlg::OnOpenOutput() {
    // Opens the output root as a local folder through Open, so a failure reaches the status line.
    Open(QUrl::fromLocalFile(ToQString(platform::ToNativePath(model_.OutputRoot()))));
}

void CKitvaneDlg::Open(const QUrl& url) {
    if (!seams_.openUrl(url)) {
        // A local URL is reported as path text, any other as its full string.
        const std::string address = url.isLocalFile() ? PathTextOf(url.toLocalFile()) : url.toString().toStdString();
        drawing_.Forward([&] { model_.NotOpened(address); });
    }
}

void CKitvaneDlg::PlaySelectedSample() {
    const std::optional<std::string> sample = model_.SelectedSample();
    if (!sample)
        return;
    // The report may come after the window has gone.
    seams_.playSample(ToQString(platform::ToNativePath(*sample)), [window = QPointer(this)](const std::string& text) {
        // The QPointer becomes null once the window is destroyed, so a late report is dropped.
        if (window)
            window->drawing_.Forward([&] { window->model_.SampleNotPlayed(text); });
    });
}

void CKitvaneDlg::OnCloseButton() {
    // accept ends exec, so Run returns.
    accept();
}

void CKitvaneDlg::OnDeveloperCommand(DeveloperCommand command) {
    const DeveloperFileFilter filter = FileFilterOf(command);
    // The filter reads as description, then the pattern in brackets; the picker starts in the
    // developer folder kept in the profile.
    const QString file = seams_.pickFile(
        this, ToQString(platform::ToNativePath(DeveloperFolder(profile_))),
        QStringLiteral("%1 (%2)").arg(QLatin1String(filter.description), QLatin1String(filter.pattern)));
    // An empty file name, as from a cancelled picker, runs nothing.
    if (!file.isEmpty())
        RunDeveloperCommand(command, session_, PathTextOf(file));
}

void CKitvaneDlg::ShowAbout() {
    // The About box is modal over this window.
    CAboutDlg about(this);
    about.exec();
}

}  // namespace kitvane
