#include "window/kitvane_dlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QUrl>

#include "batch/process_all.h"
#include "events/developer_commands.h"
#include "events/library_loading.h"
#include "events/selection_views.h"
#include "events/window_events.h"
#include "library/enumeration.h"
#include "library/library_loader.h"
#include "platform/file_system.h"
#include "session/conversion_options.h"
#include "session/version.h"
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

int CheckBoxValueOf(const QCheckBox* box) {
    switch (box->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        case Qt::Unchecked:
            break;
    }
    return 0;
}

Qt::CheckState CheckStateOf(int value) {
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

// The local paths of a drag, in the order it reports them; other kinds of URL are not folders.
QStringList LocalPathsOf(const QMimeData* data) {
    QStringList paths;
    if (data == nullptr)
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

std::vector<std::string> PathTextsOf(const QStringList& paths) {
    std::vector<std::string> texts;
    for (const QString& path : paths)
        texts.push_back(PathTextOf(path));
    return texts;
}

}  // namespace

CKitvaneDlg::CKitvaneDlg(SettingsProfile& profile, WindowSeams seams, QWidget* parent)
    : QDialog(parent), profile_(profile), seams_(std::move(seams)) {
    setWindowTitle(QString::fromUtf8(kMainWindowTitle));
    setObjectName(QStringLiteral("mainWindow"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    session_.TemplateFolder = platform::ExecutableFolder();

    LoadPersistedOptions(session_, profile_);
    session_.library.GroupSubfolder = "\\Groups\\";
    CreateControls();
    BindMembers();
    ConnectEvents();
    PushMembers();
    setAcceptDrops(true);
    Control<QLabel>(control::kVersion)->setText(QStringLiteral("Version " KITVANE_VERSION));
    AddAboutToSystemMenu();
    setWindowIcon(WindowIcon());
    SetUpGuideLink();
    session_.ListShowsLog = false;
    SetOutputInfo(OutputInfoText(session_.library));
    libraryPath_->setFocus();
}

CKitvaneDlg::~CKitvaneDlg() = default;

template <typename Widget>
Widget* CKitvaneDlg::Control(int id) const {
    return findChild<Widget*>(ControlName(id), Qt::FindDirectChildrenOnly);
}

void CKitvaneDlg::CreateControls() {
    const QFont font = DialogFont();
    setFont(font);
    const DialogUnits fontUnits(font);
    controls_ = CreateMainWindowControls(this, fontUnits);
    units_ = UnitsFittingCaptions(controls_, fontUnits);
    PlaceMainWindowControls(controls_, units_);
    const QSize client = units_.ToPixels(kMainWindowDialogUnits);
    // Every control shows at the minimum size; a larger window gives the lists the room it gains.
    setMinimumSize(client);
    resize(client);

    for (int id : {control::kKitVolume, control::kKeygroupVolume}) {
        for (const char* item : kVolumeItems)
            Control<QComboBox>(id)->addItem(QString::fromUtf8(item));
    }
    for (const char* item : kReleaseItems)
        Control<QComboBox>(control::kNoteRelease)->addItem(QString::fromUtf8(item));
}

void CKitvaneDlg::BindMembers() {
    libraryPath_ = Control<QLineEdit>(control::kLibraryPath);
    libraryName_ = Control<QLineEdit>(control::kLibraryName);
    outputFolder_ = Control<QLineEdit>(control::kOutputFolder);
    status_ = Control<QLineEdit>(control::kStatus);
    mainList_ = Control<QListWidget>(control::kMainList);
    wavesList_ = Control<QListWidget>(control::kWavesList);
    views_ = Control<QRadioButton>(control::kShowKits)->group();
    outputInfo_ = Control<QLabel>(control::kOutputInfo);
    progress_ = Control<QProgressBar>(control::kProgress);

    LibraryModel& library = session_.library;
    ConversionOptions& options = session_.options;
    edits_ = {{libraryPath_, &library.LibraryPath},
              {libraryName_, &library.LibraryName},
              {outputFolder_, &library.OutputFolder}};
    checkBoxes_ = {
        {Control<QCheckBox>(control::kBuildKit), &options.BuildKit, OptionCheckBox::BuildKit},
        {Control<QCheckBox>(control::kCreateKeygroups), &options.CreateKeygroups,
         OptionCheckBox::CreateKeygroups},
        {Control<QCheckBox>(control::kKitFolder), &options.KitFolder, OptionCheckBox::KitFolder},
        {Control<QCheckBox>(control::kCopyLoops), &options.CopyLoops, OptionCheckBox::CopyLoops},
        {Control<QCheckBox>(control::kAddBpm), &options.AddBPM, OptionCheckBox::AddBPM},
        {Control<QCheckBox>(control::kOneShots), &options.OneShots, OptionCheckBox::OneShots},
        {Control<QCheckBox>(control::kExpansion), &options.Expansion, OptionCheckBox::Expansion},
        {Control<QCheckBox>(control::kAddLibrarySubfolder), &library.AddLibrarySubfolder,
         OptionCheckBox::AddLibrarySubfolder},
    };
    dropDowns_ = {{Control<QComboBox>(control::kKitVolume), &options.KitVolume},
                  {Control<QComboBox>(control::kKeygroupVolume), &options.KeygroupVolume},
                  {Control<QComboBox>(control::kNoteRelease), &options.NoteRelease}};
}

void CKitvaneDlg::ConnectEvents() {
    connect(Control<QComboBox>(control::kLibraries), &QComboBox::currentIndexChanged, this,
            [this](int index) { OnLibraryChosen(session_, *this, index); });
    connect(mainList_, &QListWidget::itemSelectionChanged, this, &CKitvaneDlg::OnMainListSelection);
    connect(wavesList_, &QListWidget::itemSelectionChanged, this, &CKitvaneDlg::OnWavesListSelection);
    connect(views_, &QButtonGroup::buttonClicked, this, &CKitvaneDlg::OnViewClicked);
    connect(wavesList_, &QListWidget::itemDoubleClicked, this, &CKitvaneDlg::PlaySelectedSample);
    wavesList_->installEventFilter(this);
    libraryPath_->installEventFilter(this);
    connect(libraryPath_, &QLineEdit::returnPressed, this, [this] { OnLibraryPathEntered(session_, *this); });
    connect(outputFolder_, &QLineEdit::returnPressed, this,
            [this] { OnOutputFolderEntered(session_, profile_, *this); });
    for (QLineEdit* destination : {outputFolder_, libraryName_})
        connect(destination, &QLineEdit::textEdited, this, [this] { OnDestinationEdited(session_, *this); });
    for (const CheckBinding& binding : checkBoxes_) {
        QCheckBox* box = binding.box;
        const OptionCheckBox which = binding.which;
        connect(box, &QCheckBox::clicked, this, [this, box, which] {
            box->setTristate(false);  // a click leaves the third state for good
            OnOptionCheckBoxClicked(session_, profile_, *this, which);
        });
    }
    const std::pair<int, void (CKitvaneDlg::*)()> buttons[] = {
        {control::kLibraryBrowse, &CKitvaneDlg::OnLibraryBrowse},
        {control::kOutputBrowse, &CKitvaneDlg::OnOutputBrowse},
        {control::kProcessAll, &CKitvaneDlg::OnProcessAll},
        {control::kStop, &CKitvaneDlg::OnStop},
        {control::kOpenOutput, &CKitvaneDlg::OnOpenOutput},
        {control::kClose, &CKitvaneDlg::OnCloseButton},
    };
    for (const auto& [id, handler] : buttons)
        connect(Control<QPushButton>(id), &QPushButton::clicked, this, handler);
    const std::pair<int, DeveloperCommand> developerButtons[] = {
        {control::kLoadWav, DeveloperCommand::LoadWav},
        {control::kLoadGroup, DeveloperCommand::LoadGroup},
        {control::kRiffTest, DeveloperCommand::RiffTest},
    };
    for (const auto& [id, command] : developerButtons) {
        connect(Control<QPushButton>(id), &QPushButton::clicked, this,
                [this, command = command] { OnDeveloperCommand(command); });
    }
    // The Help button's command does nothing.
}

void CKitvaneDlg::SetUpGuideLink() {
    auto* link = Control<QLabel>(control::kGuideLink);
    const QUrl address = QUrl::fromLocalFile(
        QString::fromStdString(platform::ToNativePath(GuidePath(platform::ExecutableFolder()))));
    link->setTextFormat(Qt::RichText);
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(address.toString(QUrl::FullyEncoded), link->text().toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setOpenExternalLinks(false);
    link->setToolTip(address.toString());
    link->adjustSize();
    connect(link, &QLabel::linkActivated, this, [this](const QString& url) { seams_.openUrl(QUrl(url)); });
}

void CKitvaneDlg::AddAboutToSystemMenu() {
#ifdef Q_OS_WIN
    HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE);
    if (menu == nullptr)
        return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kAboutCommand, QString::fromUtf8(kAboutItem).toStdWString().c_str());
#endif
}

#ifdef Q_OS_WIN
bool CKitvaneDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == kAboutCommand) {
        ShowAbout();
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}
#endif

// Window services.

void CKitvaneDlg::CaptureControls() {
    for (const EditBinding& binding : edits_)
        *binding.member = PathTextOf(binding.edit->text());
    for (const CheckBinding& binding : checkBoxes_)
        *binding.member = CheckBoxValueOf(binding.box);
    for (const ComboBinding& binding : dropDowns_)
        *binding.member = binding.box->currentIndex();
    session_.library.ShowInstruments = views_->checkedId();
}

void CKitvaneDlg::PushMembers() {
    for (const EditBinding& binding : edits_)
        binding.edit->setText(DisplayText(*binding.member));
    for (const CheckBinding& binding : checkBoxes_) {
        *binding.member = CheckBoxValue(*binding.member);
        // Only a stored 2 shows the third state; clicks toggle between on and off.
        binding.box->setTristate(*binding.member == 2);
        binding.box->setCheckState(CheckStateOf(*binding.member));
    }
    for (const ComboBinding& binding : dropDowns_)
        binding.box->setCurrentIndex(*binding.member);
    // A view value that names neither button leaves both clear.
    QAbstractButton* view = views_->button(session_.library.ShowInstruments);
    views_->setExclusive(view != nullptr);
    for (QAbstractButton* button : views_->buttons())
        button->setChecked(button == view);
    views_->setExclusive(true);
}

void CKitvaneDlg::SetOutputInfo(const std::string& text) {
    outputInfo_->setText(DisplayText(text));
}

void CKitvaneDlg::SetViewCaptions(const std::string& kits, const std::string& instruments) {
    Control<QRadioButton>(control::kShowKits)->setText(ToQString(kits));
    Control<QRadioButton>(control::kShowInstruments)->setText(ToQString(instruments));
}

void CKitvaneDlg::SetStatus(const std::string& text) {
    status_->setText(DisplayText(text));
}

void CKitvaneDlg::AppendLog(const std::string& text) {
    AddMainRow(text);
    // The newest row goes to the top, as far as the list can scroll, so it is in view.
    mainList_->scrollToItem(mainList_->item(mainList_->count() - 1), QAbstractItemView::PositionAtTop);
}

void CKitvaneDlg::AddMainRow(const std::string& text) {
    const QSignalBlocker quiet(mainList_);
    // The row keeps the core's own text, which the inspection views read back as path text.
    auto* item = new QListWidgetItem(DisplayText(text));
    item->setData(Qt::UserRole, ToQString(text));
    mainList_->addItem(item);
}

void CKitvaneDlg::ClearMainList() {
    const QSignalBlocker quiet(mainList_);
    mainList_->clear();
}

void CKitvaneDlg::ClearWavesList() {
    const QSignalBlocker quiet(wavesList_);
    wavesList_->clear();
}

void CKitvaneDlg::AddWavesRow(const std::string& text) {
    const QSignalBlocker quiet(wavesList_);
    wavesList_->addItem(DisplayText(text));
}

namespace {

int SelectedRowOf(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

}  // namespace

int CKitvaneDlg::SelectedMainRow() const {
    return SelectedRowOf(mainList_);
}

int CKitvaneDlg::SelectedWavesRow() const {
    return SelectedRowOf(wavesList_);
}

std::string CKitvaneDlg::MainRowText(int row) const {
    const QListWidgetItem* item = mainList_->item(row);
    return item != nullptr ? ToStdString(item->data(Qt::UserRole).toString()) : std::string();
}

void CKitvaneDlg::SetProgressRange(int count) {
    // A bar with an empty range would show a busy animation; an empty library shows an empty bar.
    progress_->setRange(0, count > 0 ? count : 1);
}

void CKitvaneDlg::SetProgressPosition(int position) {
    progress_->setValue(position);
}

void CKitvaneDlg::EnableControls(bool enabled) {
    for (int id : kRunLockedControls)
        Control<QWidget>(id)->setEnabled(enabled);
    // Stop belongs to the run; what an earlier run made is no longer what the output holds.
    ShowControls(kShownDuringRunControls, !enabled);
    if (!enabled)
        ShowControls(kShownAfterRunControls, false);
}

void CKitvaneDlg::ShowControls(std::span<const int> ids, bool shown) {
    for (int id : ids)
        Control<QWidget>(id)->setVisible(shown);
}

void CKitvaneDlg::PumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CKitvaneDlg::ShowMessage(const std::string& text) {
    seams_.showMessage(this, MessageKind::Warning, MessageText(text));
}

void CKitvaneDlg::ShowFileError(const std::string& description) {
    seams_.showMessage(this, MessageKind::FileError, MessageText(description));
}

void CKitvaneDlg::SetWaitCursor(bool shown) {
    if (shown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void CKitvaneDlg::SetLibraryChoices(const std::vector<std::string>& names, int selected,
                                    const std::string& count) {
    auto* libraries = Control<QComboBox>(control::kLibraries);
    {
        const QSignalBlocker quiet(libraries);
        libraries->clear();
        for (const std::string& name : names)
            libraries->addItem(DisplayText(name));
        libraries->setCurrentIndex(selected);
    }
    Control<QLabel>(control::kLibraryCount)->setText(ToQString(count));
    ShowControls(kShownWithCollectionControls, !names.empty());
}

// Events.

void CKitvaneDlg::closeEvent(QCloseEvent* event) {
    // A close request is the one way to stop a run: the run sees the flag at its next test.
    stopRequested_ = true;
    QDialog::closeEvent(event);
}

void CKitvaneDlg::keyPressEvent(QKeyEvent* event) {
    // The dialog would close on Escape and press a default button on Enter: neither closes this window.
    // Enter in a field has already acted on that field.
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void CKitvaneDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceMainWindowControls(controls_, units_, (event->size() - minimumSize()).expandedTo(QSize(0, 0)));
}

bool CKitvaneDlg::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the library field for another control loads what was typed; a message box or another
    // window taking the focus is not leaving it, nor is the field switched off as a run starts (a load
    // would pull the lists from under the run).
    if (watched == libraryPath_ && event->type() == QEvent::FocusOut && !running_) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            OnLibraryPathLeft(session_, *this);
    }
    if (watched == wavesList_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        PlaySelectedSample();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CKitvaneDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QString::fromUtf8(kAboutItem), this, &CKitvaneDlg::ShowAbout);
    menu.exec(event->globalPos());
}

void CKitvaneDlg::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalPathsOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CKitvaneDlg::dragMoveEvent(QDragMoveEvent* event) {
    if (!LocalPathsOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CKitvaneDlg::dropEvent(QDropEvent* event) {
    const QStringList paths = LocalPathsOf(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // A run walks the library's lists; loading another library now would pull them from under it.
    if (running_) {
        SetStatus(kDropDuringRun);
        return;
    }
    CaptureControls();
    LoadFolders(session_, *this, PathTextsOf(paths));
}

void CKitvaneDlg::OnMainListSelection() {
    // After a run the list holds its log: the first selection brings the library list back.
    if (session_.ListShowsLog) {
        FillLibraryList(session_, *this);
        return;
    }
    OnGroupSelected(session_, *this);
}

void CKitvaneDlg::OnWavesListSelection() {
    OnWaveSelected(session_, *this);
}

void CKitvaneDlg::OnViewClicked() {
    CaptureControls();
    FillLibraryList(session_, *this);
}

void CKitvaneDlg::OnLibraryBrowse() {
    CaptureControls();
    const QStringList folders = seams_.pickFolders(this);
    if (!folders.isEmpty())
        LoadFolders(session_, *this, PathTextsOf(folders));
}

void CKitvaneDlg::OnOutputBrowse() {
    const QStringList folders = seams_.pickFolders(this);
    std::optional<std::string> picked;
    if (!folders.isEmpty())
        picked = PathTextOf(folders.last());
    OnOutputFolderBrowsed(session_, profile_, *this, picked);
}

void CKitvaneDlg::OnProcessAll() {
    running_ = true;
    const RunOutcome outcome = OnProcessAllClicked(session_, *this);
    running_ = false;
    if (outcome == RunOutcome::Finished)
        ShowRunSummary();
}

void CKitvaneDlg::OnStop() {
    // As a close request does, without closing: the run ends after the program in progress.
    stopRequested_ = true;
}

void CKitvaneDlg::ShowRunSummary() {
    const std::string made = RunSummaryText(session_.LastRun);
    Control<QLabel>(control::kRunSummary)->setText(ToQString(made));
    auto* open = Control<QPushButton>(control::kOpenOutput);
    open->setToolTip(DisplayText(session_.LastRun.OutputRoot));
    ShowControls(kShownAfterRunControls, true);
}

void CKitvaneDlg::OnOpenOutput() {
    seams_.openUrl(QUrl::fromLocalFile(ToQString(platform::ToNativePath(session_.LastRun.OutputRoot))));
}

void CKitvaneDlg::PlaySelectedSample() {
    const std::optional<std::string> sample = SelectedSamplePath(session_, *this);
    if (sample)
        seams_.playSample(ToQString(platform::ToNativePath(*sample)));
}

void CKitvaneDlg::OnCloseButton() {
    CaptureControls();
    accept();
}

void CKitvaneDlg::OnDeveloperCommand(DeveloperCommand command) {
    const DeveloperFileFilter filter = FileFilterOf(command);
    const QString file = seams_.pickFile(
        this, ToQString(platform::ToNativePath(DeveloperFolder(profile_))),
        QStringLiteral("%1 (%2)").arg(QLatin1String(filter.description), QLatin1String(filter.pattern)));
    if (!file.isEmpty())
        RunDeveloperCommand(command, session_, PathTextOf(file));
}

void CKitvaneDlg::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

}  // namespace kitvane
