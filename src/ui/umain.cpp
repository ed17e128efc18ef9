/*
 * Main window of the screen designer: the constructor first gives every hook the caller left empty
 * a default that shows a dialog over the window, then builds its parts in a fixed order, StartUp
 * first, because the later steps use the actions, settings form and design area it creates. The
 * pages in the design area follow the project's list of work screens only through the project's
 * signals, so the window never adds or removes a page itself. Every signal that can change what is
 * enabled calls ScheduleActions, which runs UpdateActions once after the current events. Settings
 * are read in StartUp and written as they change or in Shutdown, and commands that may throw run
 * inside Guard, which shows the error instead.
 */
#include "ui/umain.h"

#include "base/datafolders.h"
#include "base/terror.h"
#include "dialogs/udownload.h"
#include "document/recovery.h"
#include "dialogs/uproperties.h"
#include "dialogs/usettings.h"
#include "document/edits.h"
#include "model/editing.h"
#include "model/elementcommands.h"
#include "model/fontcheck.h"
#include "model/placement.h"
#include "model/render.h"
#include "project/jsonproject.h"
#include "project/lcdfile.h"
#include "ui/designarea.h"
#include "ui/designersettings.h"
#include "ui/elementsdock.h"
#include "ui/localization.h"
#include "ui/palette.h"
#include "ui/screenview.h"
#include "ui/scrtab.h"
#include "ui/splashpanel.h"
#include "ui/textlanguages.h"
#include "ui/windowplace.h"
#include "widgets/colorbox.h"
#include "widgets/messages.h"
#include "widgets/radiogroup.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUndoView>
#include <QUrl>
#include <QVBoxLayout>
#include <clocale>
#include <optional>

namespace {

// The largest zoom factor: a portrait screen is then 1920 x 2560 window pixels, which the view still
// renders at once on every change.
constexpr int MaxZoom = 8;

} // namespace

// --- construction ---------------------------------------------------------------------------------

TMForm::TMForm(TFormOptions options, QWidget* parent)
    : QMainWindow(parent),
      settings_(options.IniPath.isEmpty() ? TSettingsFile::DefaultPath() : options.IniPath),
      hooks_(std::move(options.Hooks))
{
    setObjectName(QStringLiteral("MForm"));
    // Without this the window never gets dragEnterEvent or dropEvent, so a project file dragged
    // from the desktop could not be opened.
    setAcceptDrops(true);
    // No fixed least size: the palette and the design area scroll and the tool bars fold, so the
    // window fits a small screen at 200 %.
    programFolder_ = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());

    // Each hook the caller already supplied is kept; only empty ones get a message box or file
    // dialog here. This default counts any answer other than No as yes.
    if (!hooks_.AskYesNo)
        hooks_.AskYesNo = [this](const QString& text) {
            return QMessageBox::warning(this, msg::Warning(), text, QMessageBox::Yes | QMessageBox::No) !=
                   QMessageBox::No;
        };
    if (!hooks_.AskSave)
        hooks_.AskSave = [this](const QString& text) {
            // Save is the default button, so Enter saves; every other way out of the box, the
            // close box included, ends up in the Cancel branch.
            switch (QMessageBox::warning(this, msg::Warning(), text,
                                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                         QMessageBox::Save)) {
            case QMessageBox::Save:
                return TSaveAnswer::Save;
            case QMessageBox::Discard:
                return TSaveAnswer::Discard;
            default: // Cancel, and the close box
                return TSaveAnswer::Cancel;
            }
        };
    if (!hooks_.Notice)
        hooks_.Notice = [this](const QString& text) { QMessageBox::warning(this, msg::Warning(), text); };
    // Errors get the critical icon and the program's translated name as the box's title.
    if (!hooks_.ShowError)
        hooks_.ShowError = [this](const QString& text) { QMessageBox::critical(this, ProgramName(), text); };
    if (!hooks_.OpenProjectName)
        hooks_.OpenProjectName = [this] {
            // RememberFolder notes the chosen file's folder for the next dialog; on cancel the
            // name is empty and the folder stays as it was.
            return RememberFolder(QFileDialog::getOpenFileName(
                this, tr("Open project"), DialogFolder(),
                tr("Screen project (*.lcd *.json);;Screen project (*.lcd);;Screen project as text (*.json)")));
        };
    if (!hooks_.SaveProjectName)
        hooks_.SaveProjectName = [this]() -> QString {
            const QString binary = tr("Screen project (*.lcd)"), text = tr("Screen project as text (*.json)");
            QFileDialog dialog(this, tr("Save project"), DialogFolder(), binary + QStringLiteral(";;") + text);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            // The form offered first is the project's own; the name's extension decides the form saved.
            const bool json = project_.Form() == TProjectForm::Json;
            dialog.selectNameFilter(json ? text : binary);
            dialog.setDefaultSuffix(json ? QStringLiteral("json") : QStringLiteral("lcd"));
            // The suffix follows the filter picked while the dialog is open, so a bare name takes
            // the matching extension: "plan" typed with the text filter becomes "plan.json", and
            // with the other filter "plan.lcd".
            connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, text](const QString& filter) {
                dialog.setDefaultSuffix(filter == text ? QStringLiteral("json") : QStringLiteral("lcd"));
            });
            // Save As offers the current file's own name, in the remembered folder.
            if (!project_.FileName().isEmpty())
                dialog.selectFile(QFileInfo(project_.FileName()).fileName());
            // Empty when the dialog is cancelled or returns no file; callers read empty as
            // cancelled.
            return RememberFolder(dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                                      ? dialog.selectedFiles().first()
                                      : QString());
        };
    if (!hooks_.PictureName)
        hooks_.PictureName = [this](const QString& preset) -> QString {
            QFileDialog dialog(this, tr("Picture"), DialogFolder(), tr("BMP, JPEG, PNG (*.bmp *.jpg *.jpeg *.png)"));
            // Only a file that exists can be chosen; `preset` is the name offered, for example the
            // missing picture's name from FileNotFound.
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.setDefaultSuffix(QStringLiteral("bmp"));
            dialog.selectFile(preset);
            return RememberFolder(dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                                      ? dialog.selectedFiles().first()
                                      : QString());
        };
    if (!hooks_.ShowSettings)
        hooks_.ShowSettings = [this](TSetForm& form) {
            // The form is sized to its contents first, so centring it on the window uses its real
            // size; exec blocks until it is closed.
            form.adjustSize();
            form.move(geometry().center() - form.rect().center());
            form.exec();
        };

    // StartUp creates the actions, the settings form and the design area, which CreatePropDialogs
    // (acShProp) and Retranslate (designArea_) use, so it must run first.
    StartUp(options.LanguageFolders);
    CreatePropDialogs();
    CreateUndo();
    CreateAlignCommands();
    StartUpWindowSide(options.HIDLayer);
    CreatePreviewCommands();
    CreateImportCommands();
    CreateClipboardCommands();
    CreateScreenMenu();
    CreateElementsDock();
    // Run once every part exists, so that all texts, the page captions included, are set in the
    // active language.
    Retranslate();
    StartRecovery(options.RecoveryFolder);

    // The enabling rules follow what they depend on: the design and its stack, the selection and
    // the look of the screens shown (each screen's Changed), the page, the focus and the clipboard.
    // Nothing runs while nothing changes.
    connect(&project_, &TProject::DesignChanged, this, &TMForm::ScheduleActions);
    // Several of these signals often fire together for one edit; ScheduleActions folds them into a
    // single UpdateActions.
    connect(&project_, &TProject::ModifiedChanged, this, &TMForm::ScheduleActions);
    // Drives the "[*]" mark that ShowTitle puts in the title.
    connect(&project_, &TProject::ModifiedChanged, this, &QWidget::setWindowModified);
    connect(&project_.UndoStack(), &QUndoStack::indexChanged, this, &TMForm::ScheduleActions);
    connect(&project_.PowerFail(), &TLCD::Changed, this, &TMForm::ScheduleActions);
    connect(qApp, &QApplication::focusChanged, this, &TMForm::ScheduleActions);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &TMForm::ScheduleActions);
    // Entering or leaving the copy and colour-picking modes changes which actions apply.
    for (QAction* a : {acCopyProp, acGetBkgColor, acGetFgColor})
        connect(a, &QAction::toggled, this, &TMForm::ScheduleActions);
    // Called directly rather than scheduled, so the actions are right before the first event is
    // handled.
    UpdateActions();
    // What start-up made is where undo stops.
    if (!project_.Modified())
        project_.SetModified(false);
}

TMForm::~TMForm()
{
    // The project empties its stack as it goes; nothing of the window is shown from then on.
    disconnect(&project_.UndoStack(), nullptr, this, nullptr);
    disconnect(&project_, nullptr, this, nullptr);
    disconnect(&project_.Screens(), nullptr, this, nullptr);
    // The widgets going take the focus with them; the enabling rules are not asked again.
    disconnect(qApp, nullptr, this, nullptr);
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        disconnect(clipboard, nullptr, this, nullptr);
    disconnect(&project_.PowerFail(), &TLCD::Changed, this, nullptr);
    // The Changed connections of the work screens, made one per screen in WireWorkScreen.
    for (int i = 0; i < project_.Screens().Count(); ++i)
        disconnect(project_.Screens().Items(i), &TLCD::Changed, this, nullptr);
    // Deleted here so a pending update cannot fire later; ScheduleActions would make a new one
    // only if called, and everything that calls it is now disconnected.
    delete actionsTimer_;
    actionsTimer_ = nullptr;
    // Pages and views go before the screens they show, which the project (a member) owns.
    delete designArea_;
    designArea_ = nullptr;
    // The switch is the program's: the next window starts with it off.
    TScreenView::SetPanelColours(false);
    TColorBox::SetPanelColours(false);
}

void TMForm::StartUp(const QStringList& languageFolders)
{
    // Numbers in files and boxes are written and read with "." whatever the system locale says.
    QLocale::setDefault(QLocale::c());
    // QLocale covers Qt's number conversions, setlocale those of the C library; both are needed
    // for "." everywhere.
    std::setlocale(LC_NUMERIC, "C");

    // The saved settings, used through the rest of start-up; the program folder is passed in for
    // paths they hold.
    const TDesignerSettings saved = TDesignerSettings::Read(settings_, programFolder_);
    setForm_ = new TSetForm(this);
    setForm_->cxColor->SetColor(saved.GridColor);

    // The saved language is active before any window text is set and before a project is loaded, so
    // that nothing shown at start-up speaks another language.
    TLocalization& localization = TLocalization::Instance();
    localization.Scan(languageFolders);
    // The combo lists the languages in the order Languages() gives, so a combo index is also an
    // index into that list.
    for (const TLanguage& l : localization.Languages())
        setForm_->cbLanguage->addItem(l.Name);
    const qint64 language = saved.Language;
    // A saved index outside the list leaves no item chosen (-1); ActivateLanguage then uses the
    // first language. For example a saved 5 with three languages activates language 0.
    setForm_->cbLanguage->setCurrentIndex(
        language >= 0 && language < qint64(localization.Count()) ? int(language) : -1);
    ActivateLanguage(setForm_->cbLanguage->currentIndex());

    CreateActions(this);
    ConnectActions();
    // Made after CreateActions because its File menu entries go before acGenerate.
    textLanguages_ = new TTextLanguages(this, project_, settings_, acGenerate);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Shows the project's file name, "-" while there is none (ShowFileName), in green.
    Label1 = new QLabel(QStringLiteral("-"), central);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    {
        QPalette pal = Label1->palette();
        pal.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
        Label1->setPalette(pal);
    }
    column->addWidget(Label1);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(CreatePalette());
    // The stretch factor 1 gives the design area all the width the fixed-size palette leaves.
    row->addWidget(CreateDesignArea(), 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    // While loading, a picture file that is missing can be replaced by one the user picks;
    // FileNotFound changes `file` in place.
    project_.Screens().OnFileNotFound = [this](TElement* e, QString& file) { FileNotFound(e, file); };
    project_.Screens().GridColor = setForm_->cxColor->Color();
    // The step reaches the work screens and the power-fail screen alike; the power-fail screen is
    // repainted at once because its fields are set directly.
    connect(setForm_, &TSetForm::GridChanged, this, [this](int step) {
        project_.Screens().SetGridStep(quint8(step));
        project_.PowerFail().GridStep = quint8(step);
        project_.PowerFail().Invalidate();
    });
    connect(setForm_, &TSetForm::ShowGridClicked, this, [this](bool on) { SetGridShown(on); });
    connect(setForm_, &TSetForm::ColorPicked, this, [this](TColor color) {
        project_.Screens().GridColor = color;
        // Only the active screen is repainted; the others take the colour when they are next
        // drawn.
        if (TLCD* s = ActiveScreen())
            s->Invalidate();
    });
    connect(setForm_, &TSetForm::LanguageChanged, this, [this](int index) { ApplyLanguage(index); });
    // The project's dithering: picked in the settings as a step of its own; whatever changes it (the
    // settings, undo, open, new) shows it in the settings and in the Panel colours view.
    connect(setForm_, &TSetForm::DitherPicked, this, [this](TDither mode) { ChangeDither(project_, mode); });
    // Whatever changed the dithering, undo included, the settings form, the views and the splash
    // panel show it.
    connect(&project_, &TProject::DitherChanged, this, [this](TDither mode) {
        setForm_->SetDither(mode);
        TScreenView::SetDither(mode);
        if (SplashPanel)
            RefreshSplashPanel();
    });
    // The signal fires only on change, so the project's starting dithering is shown here by hand.
    setForm_->SetDither(project_.Dither());
    TScreenView::SetDither(project_.Dither());

    // The pages follow the work screens; the window always shows one, which is no change of the design.
    FollowScreens();
    // After FollowScreens, so that a screen added here gets its page through the connections just
    // made.
    project_.KeepOneScreen();

    // The power-fail screen is outside the list and takes one DRO at most.
    project_.PowerFail().OnDragOver = [this](TElement*, const QObject* source, QPoint) {
        return AcceptOnPowerFail(DragKind(source));
    };
    project_.PowerFail().OnDragDrop = [this](TElement*, const QObject* source, QPoint point) {
        DropOnPowerFail(DragKind(source), point);
    };
    // A double press on an element of the power-fail screen edits it; a press on empty space
    // (null) does nothing.
    project_.PowerFail().OnDblClick = [this](TElement* e) {
        if (!e || !propDialogs_)
            return;
        // Nothing comes back when the dialog is cancelled; otherwise the edit becomes one undo
        // step named "Properties", the name marked for translation in the TProject context.
        if (std::optional<TElementData> edited = propDialogs_->EditPowerFailDro(*e))
            ChangeElements(project_, project_.PowerFail(), {{e, *edited}}, QT_TRANSLATE_NOOP("TProject", "Properties"));
    };
    designArea_->CreatePowerFailView()->SetProject(&project_);
    project_.PowerFail().SetModified(
        false); // creating a screen sets its layout, which is no change of the design
    ArrangeDesignArea();

    // A saved place (or the default's) is brought onto the screen it opens on, with its frame.
    if (QScreen* screen = ScreenFor(saved.Window)) {
        const QRect placed = FitWindow(saved.Window, screen->availableGeometry(), GuessedFrame());
        move(placed.topLeft());
        resize(placed.size());
    } else {
        move(saved.Window.topLeft());
        resize(saved.Window.size());
    }
    // The element budget's size is fixed; the grid's step and visibility live in the settings dialog.
    setForm_->SetGridStep(saved.Grid);
    setForm_->SetShowGrid(saved.ShowGrid);
    downloadFolder_ = saved.DownloadFolder;
    acGrid->setChecked(setForm_->ShowGrid());
    lvHeight_ = saved.FrameListHeight;
    // The frame list takes its saved height and the screens the rest, at least 100 pixels;
    // showEvent corrects this once the design area has its real height.
    designArea_->setSizes({qMax(100, height() - lvHeight_), lvHeight_});
    project_.SetUndoLimit(saved.UndoLimit);
    // The last file is set first so the checks below can read it from the project.
    project_.SetFileName(saved.LastFile);
    ShowBudget();
    // The last project, when it still exists. Its out-of-screen notice waits for the first show, when
    // the window is there to carry it.
    if (!project_.FileName().isEmpty() && !QFileInfo(project_.FileName()).isFile())
        project_.SetFileName(QString());
    if (!project_.FileName().isEmpty()) {
        const QString file = project_.FileName();
        // A file that fails to load leaves the window untitled instead of pointing at it.
        if (!LoadIntoWindow(file))
            project_.SetFileName(QString());
        ShowFileName();
    }
    // Kept even when the file is gone, so Shutdown can write the same name back.
    splashFile_ = saved.SplashFile;
    if (!splashFile_.isEmpty() && QFileInfo(splashFile_).isFile()) {
        // Guard turns a failure to read the picture into a message, so the constructor still
        // completes.
        Guard([this] {
            const QImage picture = LoadPictureFile(splashFile_);
            if (!picture.isNull())
                SetSplashPicture(picture, splashFile_);
        });
    }
    // The grid as the settings have it, on every screen the project brought.
    project_.Screens().SetGridStep(quint8(setForm_->GridStep()));
    project_.Screens().SetShowGrid(setForm_->ShowGrid());
    project_.PowerFail().GridStep = quint8(setForm_->GridStep());
    project_.PowerFail().ShowGrid = setForm_->ShowGrid();
    project_.PowerFail().Invalidate();
    // The recent-files list goes into the File menu only after the last project has been opened.
    recentFiles_ = saved.RecentFiles;
    ShowRecentFiles();
    designArea_->ShowZoom(project_.Screens().Zoom);
    ScheduleActions();
}

void TMForm::ConnectActions()
{
    // The current project may be saved or given up first; a cancel leaves everything as it is.
    connect(acNew, &QAction::triggered, this, [this] {
        if (AskSaveAndGoOn())
            Guard([this] { NewProject(); });
    });
    connect(acOpen, &QAction::triggered, this, [this] {
        if (!AskSaveAndGoOn())
            return;
        // Empty means the dialog was cancelled.
        const QString file = hooks_.OpenProjectName();
        if (!file.isEmpty())
            OpenProjectFile(file);
    });
    connect(acSave, &QAction::triggered, this, [this] { SaveProjectCommand(); });
    connect(acSaveAs, &QAction::triggered, this, [this] { SaveProjectCommand(true); });
    // ShowPage ignores an index outside the pages, so next on the last page and previous on the
    // first do nothing.
    connect(acNextPage, &QAction::triggered, this, [this] { ShowPage(ActivePageIndex() + 1); });
    connect(acPrevPage, &QAction::triggered, this, [this] { ShowPage(ActivePageIndex() - 1); });
    connect(acAddScreen, &QAction::triggered, this, [this] { AddScreen(project_); });
    connect(acDelScreen, &QAction::triggered, this, [this] { DeleteScreenPage(); });
    connect(acSCRleft, &QAction::triggered, this, [this] { MoveScreenPage(-1); });
    connect(acSCRright, &QAction::triggered, this, [this] { MoveScreenPage(+1); });
    // The whole selection goes in one call; the budget is shown again because removed elements
    // free places.
    connect(acDelElement, &QAction::triggered, this, [this] {
        TLCD* s = ActiveScreen();
        if (!s || Selection(*s).isEmpty())
            return;
        DeleteElements(project_, *s, Selection(*s));
        ShowBudget();
        StatusLine(nullptr);
    });
    // Selects every element of the edited screen, then gives the keyboard focus back to its view
    // so keys act on the selection.
    connect(acSelectAll, &QAction::triggered, this, [this] {
        TLCD* s = EditedScreen();
        if (!s)
            return;
        QList<TElement*> all;
        for (const auto& e : s->Elements())
            all.append(e.get());
        SetSelection(*s, all);
        StatusLine(s->SelectedElement);
        FocusEditedView();
    });
    // Leaves the copy and picking modes before clearing the selection, so one command gets the
    // user out of either.
    connect(acDeselect, &QAction::triggered, this, [this] {
        if (acCopyProp->isChecked())
            EndCopyMode();
        if (acGetBkgColor->isChecked() || acGetFgColor->isChecked())
            EndPickMode();
        if (TLCD* s = EditedScreen()) {
            SetSelection(*s, {});
            StatusLine(nullptr);
        }
    });
    connect(acToBack, &QAction::triggered, this, [this] {
        if (TLCD* s = ActiveScreen(); s && s->SelectedElement)
            SendToBack(project_, *s->SelectedElement);
    });
    connect(acToFront, &QAction::triggered, this, [this] {
        if (TLCD* s = ActiveScreen(); s && s->SelectedElement)
            BringToFront(project_, *s->SelectedElement);
    });
    // SetZoom keeps the factor within 1..MaxZoom, so zooming in at 8 stays at 8.
    connect(acZoomIn, &QAction::triggered, this, [this] { SetZoom(project_.Screens().Zoom + 1); });
    connect(acZoomOut, &QAction::triggered, this, [this] {
        if (project_.Screens().Zoom > 1)
            SetZoom(project_.Screens().Zoom - 1);
    });
    connect(acZoomOne, &QAction::triggered, this, [this] { SetZoom(1); });
    // The largest factor that fits the screens in the area, never above MaxZoom.
    connect(acZoomFit, &QAction::triggered, this, [this] { SetZoom(designArea_->FittingZoom(MaxZoom)); });
    // The order numbers are switched on the work screens and the power-fail screen together.
    connect(acShowOrder, &QAction::toggled, this, [this](bool on) {
        project_.Screens().SetShowOrder(on);
        project_.PowerFail().SetShowOrder(on);
    });
    connect(acGrid, &QAction::triggered, this, [this](bool on) { SetGridShown(on); });
    connect(acDelPWRelement, &QAction::triggered, this, [this] {
        if (project_.PowerFail().SelectedElement) {
            DeleteElements(project_, project_.PowerFail(), {project_.PowerFail().SelectedElement});
            project_.PowerFail().SelectElement(nullptr);
        }
    });
    // The grid colour is written after the dialog closes, whether it changed or not.
    connect(acSettings, &QAction::triggered, this, [this] {
        hooks_.ShowSettings(*setForm_);
        TDesignerSettings::WriteGridColor(settings_, setForm_->cxColor->Color());
    });
    connect(acExit, &QAction::triggered, this, &QWidget::close);

    // A scheduled update may not have run yet when the menu opens, so the state is worked out now
    // and copied to the menu's own items.
    connect(ppElement, &QMenu::aboutToShow, this, [this] {
        UpdateActions();
        ppProperties_->setEnabled(acShProp->isEnabled());
        ppToBack_->setEnabled(acToBack->isEnabled());
        ppToFront_->setEnabled(acToFront->isEnabled());
    });
}

QWidget* TMForm::CreatePalette()
{
    auto* palette = new TPalette(this);
    // The window keeps pointers to the palette's controls; the palette, a child of this window,
    // owns them.
    lbFreeElement = palette->lbFreeElement;
    rgSize = palette->rgSize;
    cxTimer = palette->cxTimer;
    connect(rgSize, &TRadioGroup::Clicked, this, &TMForm::LayoutClick);
    connect(cxTimer, &QSpinBox::valueChanged, this, [this](int ms) {
        // The animation speed in milliseconds; the splash panel is redrawn at once to play at the
        // new speed.
        project_.Animation().SetSpeed(ms);
        RefreshSplashPanel();
    });
    // The palette's groups keep their size in a low window; it scrolls instead.
    palette->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("PaletteScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no horizontal scroll bar, the area asks its width from the palette, so the palette is
    // never cut at the side.
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    scroll->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    scroll->setWidget(palette);
    scroll->setWidgetResizable(true);
    return scroll;
}

QWidget* TMForm::CreateDesignArea()
{
    designArea_ = new TDesignArea(project_, this);
    // These members point into the design area, which owns the widgets.
    Label2 = designArea_->StatusLine();
    LV = designArea_->FrameList();
    SplashPanel = designArea_->SplashPanel();
    connect(SplashPanel, &TSplashPanel::ClockMoved, this, &TMForm::RefreshSplashPanel);
    connect(designArea_, &TDesignArea::PageActivated, this, &TMForm::PageSwitch);
    // The factor before the change is kept so KeepUnderPointer can hold the point under the
    // pointer in place; at a limit the old and new factors are equal.
    connect(designArea_, &TDesignArea::ZoomAsked, this, [this](int step, QPoint at) {
        const int from = project_.Screens().Zoom;
        SetZoom(from + step);
        designArea_->KeepUnderPointer(at, from, project_.Screens().Zoom);
    });
    // The height the user drags to is what Shutdown saves.
    connect(designArea_, &QSplitter::splitterMoved, this, [this] { lvHeight_ = LV->height(); });
    return designArea_;
}

// --- pages ----------------------------------------------------------------------------------------

int TMForm::PageCount() const
{
    return designArea_->PageCount();
}

TSCRTab* TMForm::Page(int index) const
{
    return designArea_->Page(index);
}

int TMForm::ActivePageIndex() const
{
    return designArea_->ActivePageIndex();
}

TLCD* TMForm::ActiveScreen() const
{
    return designArea_->ActiveScreen();
}

void TMForm::SetActivePage(int index)
{
    designArea_->SetActivePage(index);
    ScheduleActions();
}

TScreenView* TMForm::PowerFailView() const
{
    return designArea_->PowerFailView();
}

void TMForm::CaptionPages()
{
    designArea_->CaptionPages();
}

int TMForm::Budget() const
{
    const TLCD* s = ActiveScreen();
    // With no active screen the palette shows the full MaxElements as free.
    return s ? ::Budget(*s) : MaxElements;
}

void TMForm::ShowBudget()
{
    lbFreeElement->setText(QString::number(Budget()));
}

// The callbacks capture `screen`; they stay valid as long as the screen, since the screen holds
// them and ForgetElement drops the window's own references to elements being destroyed.
void TMForm::WireWorkScreen(TLCD* screen)
{
    screen->OnDragOver = [this, screen](TElement*, const QObject* source, QPoint) {
        // AcceptOnWorkScreen judges the drop by the active screen when there is one, not by this
        // screen.
        return AcceptOnWorkScreen(screen, DragKind(source));
    };
    screen->OnDragDrop = [this, screen](TElement*, const QObject* source, QPoint point) {
        DropOnWorkScreen(screen, DragKind(source), point);
    };
    screen->OnSelect = [this](TElement* e) { ElementSelected(e); };
    // A press on an element opens its properties; a press on empty space (null sender) offers the
    // screen's background colour, recorded as a step only when one is picked.
    screen->OnDblClick = [this, screen](TElement* sender) {
        if (!propDialogs_)
            return;
        // A double press on a member of a group edits the group: it selects no single element.
        if (sender)
            ShowProperties();
        else
            if (const std::optional<TColor> color = propDialogs_->PickBackgroundColor(*screen))
                SetBackgroundColor(project_, *screen, *color);
    };
    // A press anywhere on the screen ends the copy mode and gives the picking mode its colour.
    screen->OnMouseDown = [this, screen](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
        ScreenPressed(screen);
    };
    connect(screen, &TLCD::ElementDestroying, this, [this](TElement* e) { ForgetElement(e); });
    connect(screen, &TLCD::Changed, this, &TMForm::ScheduleActions);
}

TSCRTab* TMForm::AddScreenPage()
{
    AddScreen(project_);
    return Page(PageCount() - 1);
}

TSCRTab* TMForm::MakePage(int index)
{
    // Makes the page for the screen at `index` of the project's list and puts it at that index.
    TLCD* screen = project_.Screens().Items(index);
    // How the window shows a screen: its grid and order numbers, no part of the design.
    screen->GridStep = quint8(setForm_->GridStep());
    screen->ShowGrid = acGrid->isChecked();
    screen->SetShowOrder(project_.Screens().ShowOrder);
    WireWorkScreen(screen);

    auto* page = new TSCRTab(screen);
    page->View->SetElementMenu(ppElement);
    page->View->SetScreenMenu(ppScreen_);
    page->View->SetProject(&project_);
    designArea_->AddPage(page);
    // The page is first appended, then moved into place: with three pages and index 1, it is added
    // as page 3 and moved from 3 to 1.
    if (index < PageCount() - 1)
        designArea_->MovePage(PageCount() - 1, index);
    return page;
}

void TMForm::FollowScreens()
{
    // A page goes before its screen does.
    connect(&project_.Screens(), &TLCDList::ScreenDestroying, this, [this](TLCD* screen) {
        // The page is found by the screen it shows and removed while that screen still exists.
        for (int i = 0; i < PageCount(); ++i)
            if (Page(i)->SCR == screen) {
                designArea_->DeletePage(i);
                return;
            }
    });
    connect(&project_, &TProject::ScreenInserted, this, [this](int index) {
        // A new screen gets its page, becomes active, and the captions are renumbered.
        MakePage(index);
        CaptionPages();
        SetActivePage(index);
        ShowBudget();
        ArrangeDesignArea();
    });
    connect(&project_, &TProject::ScreenRemoved, this, [this](int index) {
        // The page was already removed at ScreenDestroying; the same index now holds the next
        // screen. Removing the last of three (index 2) leaves two pages, so page 0 becomes active.
        SetActivePage(index < PageCount() ? index : 0);
        CaptionPages();
    });
    connect(&project_, &TProject::ScreenMoved, this, [this](int from, int to) {
        designArea_->MovePage(from, to);
        CaptionPages();
    });
    connect(&project_, &TProject::ScreensReset, this, [this] {
        // Only positions whose page does not show the screen at that place get a new page, so
        // pages that already match are kept.
        for (int i = 0; i < project_.Screens().Count(); ++i)
            if (i >= PageCount() || Page(i)->SCR != project_.Screens().Items(i))
                MakePage(i);
        CaptionPages();
    });
}

void TMForm::DeleteScreenPage()
{
    // The last page cannot be deleted, since the window always shows one.
    if (PageCount() <= 1)
        return;
    DeleteScreen(project_, ActivePageIndex());
    // The project's removal only activates a page; the budget, layout and status of the page now
    // shown are brought up here.
    PageSwitch(ActivePageIndex());
}

void TMForm::MoveScreenPage(int step)
{
    const int from = ActivePageIndex();
    const int to = from + step;
    // Moves outside the pages are dropped: the first page with step -1 gives `to` = -1. The page
    // itself moves through ScreenMoved.
    if (from < 0 || to < 0 || to >= PageCount())
        return;
    MoveScreen(project_, from, to);
}

void TMForm::ShowPage(int index)
{
    if (index < 0 || index >= PageCount() || index == ActivePageIndex())
        return;
    // As a click on the page's tab does.
    SetActivePage(index);
    PageSwitch(index);
}

void TMForm::PageSwitch(int index)
{
    TSCRTab* page = Page(index);
    if (!page)
        return;
    TLCD* screen = page->SCR;
    ShowBudget();
    project_.Screens().SetLandscape(screen->Landscape);
    pageSwitching_ = true;
    // Setting the layout control sends its click, and LayoutClick sees pageSwitching_ and records
    // no change of the design.
    rgSize->SetItemIndex(screen->Landscape ? 1 : 0);
    pageSwitching_ = false;
    // The status line is about the active screen's selection, not the last one pressed elsewhere.
    StatusLine(screen->SelectedElement);
    ScheduleActions();
}

// Runs for both user clicks and page switches; only a user click that really changes the screen's
// layout becomes an undo step.
void TMForm::LayoutClick(int index)
{
    TLCD* screen = ActiveScreen();
    if (!screen)
        return;
    // A page switch shows the page's own layout, which changes nothing of the design.
    std::optional<TEdgeSnapshot> edgesBefore;
    if (!pageSwitching_ && screen->Landscape != (index == 1))
        edgesBefore.emplace(EdgeSnapshot(*screen, project_.Splash()));
    if (!pageSwitching_)
        SetLayout(project_, *screen, index == 1);
    // The list's layout is set in both cases, since the design area's arrangement uses it.
    project_.Screens().SetLandscape(index == 1);
    ArrangeDesignArea();
    if (edgesBefore)
        WarnPastEdge(*screen, *edgesBefore);
}

void TMForm::ArrangeDesignArea()
{
    // The splash screen takes the first work screen's size.
    if (designArea_->Arrange())
        RefreshSplashPanel();
}

// --- placement ------------------------------------------------------------------------------------

int TMForm::DragKind(const QObject* source)
{
    // The kind is read from the drag source's property; no source, or a value that is not a
    // number, gives -1.
    if (!source)
        return -1;
    bool ok = false;
    const int kind = source->property(TScreenView::KindProperty).toInt(&ok);
    return ok ? kind : -1;
}

bool TMForm::AcceptOnWorkScreen(TLCD* screen, int kind) const
{
    const TLCD* s = ActiveScreen() ? ActiveScreen() : screen;
    return s && CanDrop(*s, TScreenRole::Work, kind);
}

void TMForm::DropOnWorkScreen(TLCD* screen, int kind, QPoint point)
{
    // The rule is checked again on the drop, not only while dragging over.
    if (!AcceptOnWorkScreen(screen, kind))
        return;
    // The budget changes only when an element was placed.
    if (DropElement(project_, *screen, kind, point))
        ShowBudget();
}

bool TMForm::AcceptOnPowerFail(int kind) const
{
    return CanDrop(project_.PowerFail(), TScreenRole::PowerFail, kind);
}

void TMForm::DropOnPowerFail(int kind, QPoint point)
{
    // The budget is not shown again: it counts the active work screen, not the power-fail screen.
    DropElement(project_, project_.PowerFail(), kind, point);
}

void TMForm::StatusLine(TElement* e)
{
    // The element's place and size in screen pixels, for example "X:10 Y:20 W:30 H:8"; "--" with
    // nothing selected.
    Label2->setText(
        e ? QStringLiteral("X:%1 Y:%2 W:%3 H:%4").arg(e->Left).arg(e->Top).arg(e->Width).arg(e->Height)
          : QStringLiteral("--"));
}

// --- project life cycle ---------------------------------------------------------------------------

void TMForm::ShowFileName()
{
    Label1->setText(project_.FileName().isEmpty() ? QStringLiteral("-") : project_.FileName());
    ShowTitle();
}

QString TMForm::ProgramName()
{
    // Translated, so the title follows the active language.
    return tr("Screen designer for Tarvolt RU");
}

QString TMForm::ProjectName() const
{
    return project_.FileName().isEmpty() ? tr("Untitled") : QFileInfo(project_.FileName()).fileName();
}

// As desktop programs title a document's window: the project's name, a mark while it differs from
// its file (Qt puts it in place of "[*]"), then the program.
void TMForm::ShowTitle()
{
    setWindowFilePath(project_.FileName());
    // For example "Untitled[*] — " followed by the program's name; Qt shows "*" in place of "[*]"
    // while the window is marked modified.
    setWindowTitle(QStringLiteral("%1[*] \u2014 %2").arg(ProjectName(), ProgramName()));
    setWindowModified(project_.Modified());
}

void TMForm::NewProject()
{
    project_.New();
    SetActivePage(0);
    CaptionPages();
    ShowBudget();
    ShowFileName();
    StatusLine(nullptr);
    // The first screen keeps its layout; the control shows it, not that of a page now gone.
    ShowLayout(Page(0)->SCR->Landscape);
    ArrangeDesignArea();
}

void TMForm::FileNotFound(TElement*, QString& fileName)
{
    // The question shows the full path in the system's separators, while the file dialog gets only
    // the file name.
    const QString shown = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    if (!hooks_.AskYesNo(msg::FileNotFound(shown)))
        return;
    // `fileName` is changed only when a file was picked; declining or cancelling leaves the
    // missing name for the loader.
    const QString chosen = hooks_.PictureName(QFileInfo(fileName).fileName());
    if (!chosen.isEmpty())
        fileName = chosen;
}

// `open`, when given, loads instead of project_.Open; false when the load throws TError, which is
// shown. Other exceptions pass on to the caller.
bool TMForm::LoadIntoWindow(const QString& fileName,
                            const std::function<TProject::TOpenResult()>& open)
{
    TProject::TOpenResult result;
    try {
        // The pages are arranged once, when all are there (ShowOpenedProject).
        result = open ? open() : project_.Open(fileName);
    } catch (const TError& e) {
        hooks_.ShowError(e.Message());
        ArrangeDesignArea();
        return false;
    }
    // The window always keeps one page, even for a file without work screens.
    project_.KeepOneScreen();
    // Applies the list's zoom again, so the screens the file brought are drawn at it.
    project_.Screens().SetZoom(project_.Screens().Zoom);
    ShowFileName();
    ShowOpenedProject();
    // Set when any screen reports repaired elements; the notice itself waits for
    // OutOfScreenNotice, on first show or after an open.
    startupRepaired_ = false;
    for (int i = 0; i < project_.Screens().Count(); ++i)
        if (!project_.Screens().Items(i)->Repaired.isEmpty())
            startupRepaired_ = true;
    if (!result.AnimationError.isEmpty())
        hooks_.ShowError(result.AnimationError);
    // A text drawn with another font than where the project was made generates other backgrounds.
    const QStringList warnings = result.Warnings + TextFontWarnings(project_.Screens(), project_.PowerFail());
    // Load warnings and font warnings go into one box, one per line.
    if (!warnings.isEmpty())
        hooks_.ShowError(warnings.join(QLatin1Char('\n')));
    return true;
}

bool TMForm::OpenProjectFile(const QString& fileName)
{
    if (!LoadIntoWindow(fileName))
        return false;
    // Only a project that loaded goes into the recent list.
    AddRecentFile(fileName);
    OutOfScreenNotice();
    // The opened project starts with nothing selected on the active page.
    if (TLCD* s = ActiveScreen()) {
        s->SelectElement(nullptr);
        s->Invalidate();
    }
    StatusLine(nullptr);
    return true;
}

void TMForm::OutOfScreenNotice()
{
    if (!startupRepaired_)
        return;
    // Cleared first, so the notice is shown once for each load.
    startupRepaired_ = false;
    QStringList moved;
    for (int i = 0; i < project_.Screens().Count(); ++i)
        for (const TElement* e : project_.Screens().Items(i)->Repaired)
            moved << msg::ScreenCaption(i) + QStringLiteral(": ") + msg::ElementName(*e);
    hooks_.Notice(msg::OutsideScreenMoved(moved));
    // The repaired places differ from the file, so the project counts as changed and will be
    // offered for saving.
    project_.MarkModified();
}

void TMForm::ShowOpenedProject()
{
    // The first page, its budget and its layout, shown without counting as the user's click.
    SetActivePage(0);
    ShowBudget();
    ShowLayout(PageCount() > 0 && Page(0)->SCR->Landscape);
    ArrangeDesignArea();
    RefreshSplashPanel();
}

void TMForm::ShowLayout(bool landscape)
{
    project_.Screens().SetLandscape(landscape);
    // The blocker keeps the control's click from reaching LayoutClick, so showing a layout records
    // nothing.
    const QSignalBlocker block(rgSize);
    rgSize->SetItemIndex(landscape ? 1 : 0);
}

void TMForm::SetSplashPicture(const QImage& picture, const QString& file)
{
    project_.Splash().SetPicture(picture, file);
    // The clock's fields are refreshed only while the clock is shown.
    if (project_.Splash().ClockShown())
        project_.Splash().RefreshClockFields();
    RefreshSplashPanel();
}

void TMForm::RefreshSplashPanel()
{
    SplashPanel->Show();
    // The frame list is rebuilt only when its item count differs from the animation's frame count.
    if (LV->count() != project_.Animation().FrameCount()) {
        LV->clear();
        for (const auto& frame : project_.Animation().Frames())
            LV->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(frame.Picture)), frame.Caption));
    }
    QPalette pal = Panel2->palette();
    // Panel2 is coloured as the splash clock: its background and digit colours.
    pal.setColor(QPalette::Button, ToQColor(project_.Splash().ClockBackColor()));
    pal.setColor(QPalette::ButtonText, ToQColor(project_.Splash().ClockDigitColor()));
    Panel2->setPalette(pal);
    ShowSplashControls();
}

void TMForm::SaveTo(const QString& fileName)
{
    project_.Save(fileName);
}

// Returns true only when a file was written; a cancelled name dialog or an error inside Guard
// leaves it false.
bool TMForm::SaveProjectCommand(bool askName)
{
    bool saved = false;
    Guard([this, &saved, askName] {
        // Plain Save with a known name writes to it without asking.
        if (!askName && !project_.FileName().isEmpty()) {
            SaveTo(project_.FileName());
            saved = true;
            WarnLostCharacters(false);
            return;
        }
        const QString file = hooks_.SaveProjectName();
        if (file.isEmpty())
            return;
        // The name is taken once the file is written, so a failed save leaves the project untitled.
        // The name's extension gives the form; a failed save keeps the form the project had.
        const TProjectForm form = project_.Form();
        // The form is set before writing because Save writes the project in its current form; the
        // catch puts the old form back and rethrows, so Guard still shows the error.
        project_.SetForm(ProjectFormForName(file));
        try {
            SaveTo(file);
        } catch (...) {
            project_.SetForm(form);
            throw;
        }
        project_.SetFileName(file);
        ShowFileName();
        AddRecentFile(file);
        saved = true;
        WarnLostCharacters(false);
    });
    return saved;
}

// Collects every element of the work screens and the power-fail screen whose LostText is not empty
// and shows them in one notice; `generated` is passed to the message.
void TMForm::WarnLostCharacters(bool generated)
{
    QStringList elements;
    auto collect = [&elements](const TLCD& screen, const QString& caption) {
        for (const auto& e : screen.Elements()) {
            const QString typed = e->LostText();
            if (typed.isEmpty())
                continue;
            // The element's kind chooses how the lost text is named: a DRO's format, an image's
            // file name, or plain text.
            const msg::TTextRole role = e->Kind == ekDRO     ? msg::TTextRole::Format
                                        : e->Kind == ekImage ? msg::TTextRole::ImageFile
                                                             : msg::TTextRole::Text;
            elements << msg::ElementWithLostText(caption, role, typed);
        }
    };
    for (int i = 0; i < project_.Screens().Count(); ++i)
        collect(*project_.Screens().Items(i), msg::ScreenCaption(i));
    // The power-fail screen is listed with an empty caption.
    collect(project_.PowerFail(), QString());
    if (!elements.isEmpty())
        hooks_.Notice(msg::LostCharacters(elements, generated));
}

// True when the caller may go on: the project is unchanged, the changes were discarded, or saving
// succeeded. A cancelled question, or a save that was cancelled or failed, gives false.
bool TMForm::AskSaveAndGoOn()
{
    if (!project_.Modified())
        return true;
    switch (hooks_.AskSave(project_.FileName().isEmpty() ? msg::ProjectNotSaved()
                                                          : msg::ProjectNotSaved(ProjectName()))) {
    case TSaveAnswer::Save:
        return SaveProjectCommand();
    case TSaveAnswer::Discard:
        return true;
    case TSaveAnswer::Cancel:
        break;
    }
    return false;
}

// --- view -----------------------------------------------------------------------------------------

void TMForm::SetZoom(int zoom)
{
    // The factor is clamped before the narrowing cast: 9 becomes 8 and 0 becomes 1.
    project_.Screens().SetZoom(quint8(qBound(1, zoom, MaxZoom)));
    ArrangeDesignArea();
    designArea_->ShowZoom(project_.Screens().Zoom);
    ScheduleActions();
}

// The folder of the last file chosen, while it still exists; otherwise the project's folder;
// otherwise the home folder.
QString TMForm::DialogFolder() const
{
    if (!dialogFolder_.isEmpty() && QFileInfo(dialogFolder_).isDir())
        return dialogFolder_;
    if (!project_.FileName().isEmpty())
        return QFileInfo(project_.FileName()).absolutePath();
    return QDir::homePath();
}

QString TMForm::RememberFolder(const QString& chosenFile)
{
    if (!chosenFile.isEmpty())
        dialogFolder_ = QFileInfo(chosenFile).absolutePath();
    return chosenFile;
}

void TMForm::AddRecentFile(const QString& fileName)
{
    // The name is made absolute and native, so one file reached by different spellings appears
    // once and moves to the front.
    const QString file = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    recentFiles_.removeAll(file);
    recentFiles_.prepend(file);
    // The list is capped at MaxRecentFiles and written to the settings at once, not only at exit.
    while (recentFiles_.size() > TDesignerSettings::MaxRecentFiles)
        recentFiles_.removeLast();
    TDesignerSettings::WriteRecentFiles(settings_, recentFiles_);
    ShowRecentFiles();
}

void TMForm::ShowRecentFiles()
{
    mnRecent_->clear();
    for (int i = 0; i < recentFiles_.size(); ++i) {
        const QString file = recentFiles_[i];
        // Numbered entries "&1 name", "&2 name", …; an "&" in a file name is doubled so that it
        // shows as written instead of marking a key.
        QAction* entry = mnRecent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(file).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        entry->setToolTip(file);
        entry->setStatusTip(file);
        connect(entry, &QAction::triggered, this, [this, file] { OpenRecentFile(file); });
    }
    mnRecent_->setEnabled(!recentFiles_.isEmpty());
}

void TMForm::OpenRecentFile(const QString& fileName)
{
    // A file that is gone is reported and taken out of the list and the settings; nothing is
    // opened.
    if (!QFileInfo(fileName).isFile()) {
        hooks_.ShowError(msg::RecentFileGone(fileName));
        recentFiles_.removeAll(fileName);
        TDesignerSettings::WriteRecentFiles(settings_, recentFiles_);
        ShowRecentFiles();
        return;
    }
    if (AskSaveAndGoOn())
        OpenProjectFile(fileName);
}

namespace {

// The project file a drag brings, or nothing: one local file whose name ends in ".lcd".
QString DroppedProject(const QMimeData* data)
{
    // Only a drag of exactly one local file ending in ".lcd" counts; two files, a remote link or a
    // ".json" file give an empty name.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile())
        return {};
    const QString file = url.toLocalFile();
    return file.endsWith(QStringLiteral(".lcd"), Qt::CaseInsensitive) ? file : QString();
}

} // namespace

void TMForm::dragEnterEvent(QDragEnterEvent* event)
{
    // While generating, a project drop is not accepted.
    if (!DroppedProject(event->mimeData()).isEmpty() && !generating_)
        event->acceptProposedAction();
    else
        QMainWindow::dragEnterEvent(event);
}

void TMForm::dropEvent(QDropEvent* event)
{
    const QString file = DroppedProject(event->mimeData());
    if (file.isEmpty() || generating_) {
        QMainWindow::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    // The question and the project's messages come after the drop has ended, so that the desktop's
    // drag is not held by a modal box.
    QTimer::singleShot(0, this, [this, file] {
        if (AskSaveAndGoOn())
            OpenProjectFile(file);
    });
}

void TMForm::SetGridShown(bool on)
{
    // The grid's visibility is set on the screens, the Grid action and the settings form together,
    // so none shows another state.
    project_.Screens().SetShowGrid(on);
    project_.PowerFail().ShowGrid = on;
    project_.PowerFail().Invalidate();
    acGrid->setChecked(on);
    setForm_->SetShowGrid(on);
}

int TMForm::ActivateLanguage(int index)
{
    TLocalization& localization = TLocalization::Instance();
    // An index outside the languages falls back to the first; the index actually used is returned.
    if (index < 0 || index >= localization.Count())
        index = 0;
    localization.SetActive(localization.Languages()[index].Id);
    return index;
}

void TMForm::ApplyLanguage(int index)
{
    index = ActivateLanguage(index);
    // The index written is the one actually activated, not the one asked for.
    TDesignerSettings::WriteLanguage(settings_, index);
    if (downloadForm_)
        downloadForm_->SetLanguageId(ActiveLanguage());
    // Qt delivers the language change to the windows later; this window shows its texts, page
    // captions included, at once.
    Retranslate();
}

QStringList DefaultLanguageFolders()
{
    return ProgramDataFolders();
}

void TMForm::changeEvent(QEvent* event)
{
    // Also reached after ApplyLanguage, which has already called Retranslate itself.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QMainWindow::changeEvent(event);
}

void TMForm::Retranslate()
{
    ShowTitle();
    RetranslateActions();
    designArea_->Retranslate();
    RetranslateAlign();
    RetranslateScreenMenu();
    RetranslateElementsDock();
    if (ppDeleteItem_)
        ppDeleteItem_->setText(tr("Delete item"));
    if (pbGenerate_)
        pbGenerate_->setFormat(tr("Generate: %v / %m"));
    CaptionPages();
    // The undo steps' names are put into the new language too, then the Undo and Redo texts built
    // from them.
    RetranslateSteps(project_.UndoStack());
    ShowUndoTexts();
    // The screens' captions changed length.
    ArrangeDesignArea();
}

void TMForm::ScheduleActions()
{
    // The timer is made on first use; a single shot of zero delay fires once the current events
    // are done.
    if (!actionsTimer_) {
        actionsTimer_ = new QTimer(this);
        actionsTimer_->setSingleShot(true);
        actionsTimer_->setInterval(0);
        connect(actionsTimer_, &QTimer::timeout, this, &TMForm::UpdateActions);
    }
    // While it is pending, further calls add nothing, so many changes in one turn give one
    // UpdateActions.
    if (!actionsTimer_->isActive())
        actionsTimer_->start();
}

void TMForm::UpdateActions()
{
    TLCD* s = ActiveScreen();
    // Ordering uses the single SelectedElement, while deleting and properties use the whole
    // selection.
    const bool selection = s && s->SelectedElement;
    const QList<TElement*> selected = s ? Selection(*s) : QList<TElement*>();
    acSave->setEnabled(project_.Modified());
    acZoomOut->setEnabled(s && s->Zoom > 1);
    acZoomIn->setEnabled(s && s->Zoom < MaxZoom);
    acNextPage->setEnabled(ActivePageIndex() >= 0 && ActivePageIndex() < PageCount() - 1);
    acPrevPage->setEnabled(ActivePageIndex() > 0);
    for (QAction* a : {acToBack, acToFront})
        a->setEnabled(selection);
    acDelElement->setEnabled(!selected.isEmpty());
    designArea_->ShowSelection(selected);
    QStringList pastEdge;
    // Elements past an edge are looked for on the active work screen and on the power-fail screen.
    for (TLCD* screen : {s, &project_.PowerFail()})
        if (screen)
            for (const auto& e : screen->Elements())
                if (PastEdge(*e))
                    pastEdge << msg::ElementName(*e);
    designArea_->ShowPastEdge(msg::PastEdge(pastEdge));
    // Properties are offered only when OneKind holds for the selection, as ShowProperties
    // requires.
    acShProp->setEnabled(OneKind(selected));
    acDelScreen->setEnabled(PageCount() > 1);
    acSCRleft->setEnabled(ActivePageIndex() > 0);
    acSCRright->setEnabled(ActivePageIndex() >= 0 && ActivePageIndex() < PageCount() - 1);
    acDelPWRelement->setEnabled(project_.PowerFail().SelectedElement != nullptr);
    UpdateWindowSideActions();
    UpdateClipboardActions();
    UpdateAlignActions();
    UpdateElementsDock();
}

// --- property dialogs -----------------------------------------------------------------------------

void TMForm::CreatePropDialogs()
{
    // The dialogs get a function, not a pointer, so each call sees the screen active at that
    // moment.
    propDialogs_ = new TPropDialogs(this, [this] { return ActiveScreen(); });
    // These forward to hooks_ at call time, so hooks the caller supplied reach the dialogs too.
    propDialogs_->Hooks.PictureName = [this](const QString& preset) { return hooks_.PictureName(preset); };
    propDialogs_->Hooks.Notice = [this](const QString& text) { hooks_.Notice(text); };
    propDialogs_->Hooks.ShowError = [this](const QString& text) { hooks_.ShowError(text); };
    connect(acShProp, &QAction::triggered, this, &TMForm::ShowProperties);
    connect(acCalc, &QAction::triggered, propDialogs_, &TPropDialogs::ShowCalculator);
}

void TMForm::ShowProperties()
{
    TLCD* s = ActiveScreen();
    if (!s || !propDialogs_)
        return;
    const QList<TElement*> selection = Selection(*s);
    if (selection.isEmpty() || !OneKind(selection))
        return;
    // The result of the dialogs becomes one "Properties" step; the status line is refreshed only
    // when ChangeElements reports a change.
    if (ChangeElements(project_, *s, propDialogs_->EditProperties(selection),
                       QT_TRANSLATE_NOOP("TProject", "Properties")))
        StatusLine(selection.first());
}

void TMForm::CreateUndo()
{
    QUndoStack& stack = project_.UndoStack();
    acUndo = new QAction(this);
    acUndo->setObjectName(QStringLiteral("acUndo"));
    acUndo->setShortcut(QKeySequence::Undo);
    // The actions only call the stack, and their enabled state follows the stack's canUndo and
    // canRedo.
    connect(acUndo, &QAction::triggered, &stack, &QUndoStack::undo);
    acRedo = new QAction(this);
    acRedo->setObjectName(QStringLiteral("acRedo"));
    // Both keys users know, whatever the desktop's own list holds (a plain X11 desktop lists only
    // Ctrl+Shift+Z), then any other key the desktop binds to Redo.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(key))
            redoKeys.append(key);
    // For example where the desktop lists only Ctrl+Shift+Z, Ctrl+Y is still bound; keys already
    // in the list are not added twice.
    acRedo->setShortcuts(redoKeys);
    connect(acRedo, &QAction::triggered, &stack, &QUndoStack::redo);
    for (auto changed : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        connect(&stack, changed, this, &TMForm::ShowUndoTexts);
    connect(&stack, &QUndoStack::canUndoChanged, acUndo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, acRedo, &QAction::setEnabled);

    undoDock_ = new QDockWidget(this);
    undoDock_->setObjectName(QStringLiteral("UndoDock"));
    auto* view = new QUndoView(&stack, undoDock_);
    view->setObjectName(QStringLiteral("UndoView"));
    undoDock_->setWidget(view);
    addDockWidget(Qt::RightDockWidgetArea, undoDock_);
    // The history dock starts hidden; its toggle action in the Edit menu shows it.
    undoDock_->hide();
    QAction* history = undoDock_->toggleViewAction();
    history->setObjectName(QStringLiteral("acUndoHistory"));
    mnEdit_->addActions({acUndo, acRedo});
    mnEdit_->addSeparator();
    mnEdit_->addActions({acSelectAll, acDeselect});
    mnEdit_->addSeparator();
    mnEdit_->addAction(history);
    // The desktop theme's icon when there is one, otherwise the bundled one.
    acUndo->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo"), QIcon(QStringLiteral(":/icons/actions/undo.svg"))));
    acRedo->setIcon(QIcon::fromTheme(QStringLiteral("edit-redo"), QIcon(QStringLiteral(":/icons/actions/redo.svg"))));

    CreateStepReveal();
    connect(&project_, &TProject::StepReplayed, this, &TMForm::ShowAfterStep);
    ShowUndoTexts();
}

void TMForm::ShowUndoTexts()
{
    if (!acUndo)
        return; // still being built
    const QUndoStack& stack = project_.UndoStack();
    // The next step's name is put into the text, for example "Undo Properties"; plain "Undo" when
    // nothing is left.
    acUndo->setText(stack.canUndo() ? tr("Undo %1").arg(stack.undoText()) : tr("Undo"));
    acRedo->setText(stack.canRedo() ? tr("Redo %1").arg(stack.redoText()) : tr("Redo"));
    acUndo->setEnabled(stack.canUndo());
    acRedo->setEnabled(stack.canRedo());
    // Set here so that retranslating, which calls this, also changes the dock's title and empty
    // label.
    undoDock_->setWindowTitle(tr("Undo History"));
    if (auto* view = undoDock_->findChild<QUndoView*>())
        view->setEmptyLabel(tr("<empty>"));
}

void TMForm::ShowAfterStep()
{
    // After undo or redo, the window shows where the step acted and brings the budget, layout,
    // status and splash panel up to date.
    RevealStep();
    ShowBudget();
    if (TLCD* s = ActiveScreen()) {
        ShowLayout(s->Landscape);
        StatusLine(s->SelectedElement);
    }
    ArrangeDesignArea();
    RefreshSplashPanel();
}

void TMForm::Guard(const std::function<void()>& command)
{
    try {
        // TError shows its own message and a standard exception its what() text read as local
        // 8-bit; any other exception passes on.
        command();
    } catch (const TError& e) {
        hooks_.ShowError(e.Message());
    } catch (const std::exception& e) {
        hooks_.ShowError(QString::fromLocal8Bit(e.what()));
    }
}

// --- show and exit --------------------------------------------------------------------------------

void TMForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (firstShown_)
        return;
    // The work below runs only on the first show.
    firstShown_ = true;
    // The frame list's height as saved, now that the design area has its own: never more than half
    // of it, so that a small window still shows the screens.
    if (const int room = designArea_->height(); room > 0) {
        // A saved list height of 400 in a 600-pixel area becomes 300, half the room.
        const int list = qMin(lvHeight_, room / 2);
        designArea_->setSizes({room - list, list});
    }
    // The language is applied again now the window exists; this also writes the setting.
    ApplyLanguage(setForm_->cbLanguage->currentIndex());
    CaptionPages();
    if (project_.Splash().ClockShown())
        project_.Splash().RefreshClockFields();
    ArrangeDesignArea();
    // Shows the repaired-places notice of a project opened at start-up, now that the window is
    // there.
    OutOfScreenNotice();
}

void TMForm::closeEvent(QCloseEvent* event)
{
    // The files being written must all be in place before the window goes; it closes right after.
    if (generating_) {
        // The close is refused while generating and recorded in closeAfterGenerate_.
        closeAfterGenerate_ = true;
        event->ignore();
        return;
    }
    if (Shutdown())
        event->accept();
    else
        event->ignore();
}

bool TMForm::Shutdown()
{
    // A second call returns true without asking or writing again.
    if (shutDown_)
        return true;
    if (!AskSaveAndGoOn())
        return false;
    shutDown_ = true;
    // Saved, or the changes were given up: the recovery copy has done its work.
    if (autosave_)
        autosave_->Closed();
    // The height is taken only while the list is visible; otherwise the last height known is kept.
    if (LV->isVisible())
        lvHeight_ = LV->height();
    TDesignerSettings kept;
    kept.Grid = setForm_->GridStep();
    kept.ShowGrid = acGrid->isChecked();
    // The window's position and its size, as read back by StartUp.
    kept.Window = QRect(x(), y(), width(), height());
    kept.LastFile = project_.FileName();
    // A splash file that could not be found is written back as it was read.
    kept.SplashFile = project_.Splash().ImageFile().isEmpty() ? splashFile_ : project_.Splash().ImageFile();
    kept.FrameListHeight = lvHeight_;
    kept.DownloadFolder = downloadFolder_;
    // The settings collected here are written together as the program ends; the element budget's
    // size goes with them.
    kept.WriteAtExit(settings_, MaxElements);
    return true;
}
