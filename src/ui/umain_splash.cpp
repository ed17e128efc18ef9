// The splash panel's controls (the clock group, the clock colours, dragging the clock fields and the
// animation preview), the picture commands and the animation commands with the frame list.

#include "document/edits.h"
#include "model/render.h"
#include "base/terror.h"
#include "base/urgb.h"
#include "widgets/colorbox.h"
#include "ui/designarea.h"
#include "ui/splashpanel.h"
#include "ui/palette.h"
#include "ui/timegroup.h"
#include "ui/umain.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>

namespace {
// The frame list's look without frames.
constexpr QRgb EmptyFrameListColor = 0x808080;
// Height in pixels that the frame list's splitter pane is shrunk to once the animation is
// unloaded; UnLoadGIFCommand gives the first pane whatever this frees.
constexpr int EmptyFrameListHeight = 60;
// Frames show at their own size in the list up to this side.
constexpr int MaxFrameIconSide = 96;
} // namespace

// Finds the clock group among the form's children, so the panel's widgets must already exist. Each
// clock control writes through a project edit and then refreshes the panel. The last step,
// ShowFrameList, gives the list its empty or filled look from the start.
void TMForm::CreateSplashCommands()
{
    gbTime_ = findChild<TTimeGroup*>();
    Q_ASSERT(gbTime_);

    // --- the clock group and its colours
    connect(gbTime_->chTime, &QCheckBox::clicked, this, [this](bool on) {
        SetClockShown(project_, on);
        RefreshSplashPanel();
    });
    connect(gbTime_->chTRN, &QCheckBox::clicked, this, [this](bool on) {
        SetClockTransparent(project_, on);
        RefreshSplashPanel();
    });
    // valueChanged also fires when the value is set from code. ShowSplashControls blocks these
    // signals for that reason, so showing the project's values pushes no edit.
    connect(gbTime_->cxTMw, &QSpinBox::valueChanged, this, [this](int w) {
        SetDigitWidth(project_, w);
        RefreshSplashPanel();
    });
    connect(gbTime_->cxTMh, &QSpinBox::valueChanged, this, [this](int h) {
        SetDigitHeight(project_, h);
        RefreshSplashPanel();
    });
    // An invalid colour from the picker means the choice was cancelled, and nothing changes.
    connect(Panel2, &QPushButton::clicked, this, [this] {
        const QColor chosen = hooks_.PickColor(ToQColor(project_.Splash().ClockDigitColor()));
        if (!chosen.isValid())
            return;
        SetClockDigitColor(project_, FromQColor(chosen));
        RefreshSplashPanel();
    });

    // --- pictures
    connect(acLoadLCDbkg, &QAction::triggered, this, [this] {
        const QString file = hooks_.PictureName(QString());
        if (file.isEmpty())
            return;
        // splashFile_ is assigned after LoadPicture in the same lambda, so if LoadPicture throws,
        // the remembered file name stays as it was.
        Guard([&] {
            project_.Splash().LoadPicture(file);
            splashFile_ = file;
        });
        RefreshSplashPanel();
    });
    connect(acLoadBkg, &QAction::triggered, this, [this] {
        TLCD* s = ActiveScreen();
        // With no active screen no file dialog opens and the file stays empty, so s is
        // dereferenced only when it is set.
        const QString file = s ? hooks_.PictureName(QString()) : QString();
        if (!file.isEmpty())
            Guard([&] { LoadBackground(project_, *s, file, QT_TRANSLATE_NOOP("TProject", "Background")); });
    });
    connect(acUnLoadBkg, &QAction::triggered, this, [this] {
        if (TLCD* s = ActiveScreen())
            ClearBackground(project_, *s);
    });
    connect(acLoadPWR, &QAction::triggered, this, [this] {
        const QString file = hooks_.PictureName(QString());
        if (!file.isEmpty())
            Guard([&] {
                LoadBackground(project_, project_.PowerFail(), file,
                               QT_TRANSLATE_NOOP("TProject", "Power screen image"));
            });
    });

    // --- the animation
    connect(acLoadGIF, &QAction::triggered, this, [this] { LoadGIFCommand(); });
    connect(acUnLoadGIF, &QAction::triggered, this, [this] { UnLoadGIFCommand(); });
    // A custom context menu lets a right press open ppFrames_. Single selection makes
    // DeleteFrameItem act on one row. Static movement stops the user dragging items, so list rows
    // stay at the frame indices that DeleteFrame takes.
    LV->setContextMenuPolicy(Qt::CustomContextMenu);
    LV->setSelectionMode(QAbstractItemView::SingleSelection);
    LV->setMovement(QListView::Static);
    ppFrames_ = new QMenu(this);
    ppFrames_->setObjectName(QStringLiteral("ppFrames"));
    ppDeleteItem_ = ppFrames_->addAction(QString(), this, [this] { DeleteFrameItem(); });
    connect(LV, &QListWidget::customContextMenuRequested, this,
            [this](QPoint at) { ppFrames_->popup(LV->viewport()->mapToGlobal(at)); });
    ShowFrameList();
}

void TMForm::LoadGIFCommand()
{
    const QString file = hooks_.GIFName();
    if (file.isEmpty())
        return;
    // The file is decoded completely before anything changes, so a bad one leaves the animation,
    // the preview and the frame list as they were.
    Guard([&] {
        LoadAnimation(project_, file);
    });
    LV->clear();
    RefreshSplashPanel();
}

void TMForm::UnLoadGIFCommand()
{
    SplashPanel->StopPreview();
    ClearAnimation(project_);
    LV->clear();
    RefreshSplashPanel();
    // The design area is a splitter. Only when it has exactly two panes is the second set to
    // EmptyFrameListHeight, with the first taking the rest of the total: {500, 200} becomes {640,
    // 60}.
    const QList<int> sizes = designArea_->sizes();
    if (sizes.size() == 2)
        designArea_->setSizes({sizes[0] + sizes[1] - EmptyFrameListHeight, EmptyFrameListHeight});
}

void TMForm::DeleteFrameItem()
{
    QListWidgetItem* item = LV->currentItem();
    // The current item must also be selected; a current item that is not selected deletes nothing.
    if (!item || !item->isSelected())
        return;
    const int row = LV->row(item);
    // When the project refuses the deletion, the list is left untouched.
    if (!DeleteFrame(project_, row))
        return;
    // Only the removed entry goes: the others keep the pictures they show.
    delete LV->takeItem(row);
    RefreshSplashPanel();
}

void TMForm::ShowFrameList()
{
    const bool frames = project_.Animation().FrameCount() > 0;
    const QSize frame = project_.Animation().FrameSize();
    // Icons follow the frame size, at most 96 and at least 16 per side: a 128x64 frame gives
    // 96x64, and an 8x8 frame gives 16x16. Without frames the icon size stays as it was.
    if (frames)
        LV->setIconSize(frame.boundedTo(QSize(MaxFrameIconSide, MaxFrameIconSide)).expandedTo(QSize(16, 16)));
    QPalette pal = LV->palette();
    pal.setColor(QPalette::Base, frames ? QColor(Qt::white) : QColor::fromRgb(EmptyFrameListColor));
    LV->setPalette(pal);
}

void TMForm::ShowSplashControls()
{
    // gbTime_ is null until CreateSplashCommands has run.
    if (!gbTime_)
        return; // still being built
    // The blockers keep setChecked and setValue from reaching the edit handlers, which would
    // otherwise push an edit for each value shown.
    const QSignalBlocker blockShow(gbTime_->chTime), blockTransparent(gbTime_->chTRN),
        blockWidth(gbTime_->cxTMw), blockHeight(gbTime_->cxTMh);
    gbTime_->chTime->setChecked(project_.Splash().ClockShown());
    gbTime_->chTRN->setChecked(project_.Splash().ClockTransparent());
    gbTime_->cxTMw->setValue(project_.Splash().DigitWidth());
    gbTime_->cxTMh->setValue(project_.Splash().DigitHeight());
    // Both digit size boxes follow the splash's DigitSizeEditable.
    gbTime_->cxTMw->setEnabled(project_.Splash().DigitSizeEditable());
    gbTime_->cxTMh->setEnabled(project_.Splash().DigitSizeEditable());
    ShowFrameList();
}
