/*
 * Builds the SD-card set preview dialog in code and keeps three things in step: the set read from
 * a folder, the tab pages made from it, and the images drawn for them. OpenFolder reads the set
 * and calls Rebuild. Rebuild recreates one tab per work screen plus the splash and power-fail
 * pages, resets the slider range, the findings and the animation timer, then calls Retranslate and
 * Redraw. Redraw draws every page from State(); each timer tick redraws only the splash page. A
 * render that throws TError leaves that page's image null and shows the error text instead.
 */
#include "ui/upreview.h"

#include "model/elementkind.h"
#include "base/terror.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

// folder_ is still empty here, so the Rebuild at the end makes no pages. A new dialog shows no
// tabs until a folder is opened.
TPreviewForm::TPreviewForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreviewForm"));
    auto* layout = new QVBoxLayout(this);

    auto* folderRow = new QHBoxLayout;
    lbFolder_ = new QLabel(this);
    eFolder = new QLineEdit(this);
    eFolder->setObjectName(QStringLiteral("eFolder"));
    eFolder->setReadOnly(true);
    btFolder = new QPushButton(this);
    btFolder->setObjectName(QStringLiteral("btFolder"));
    btReload = new QPushButton(this);
    btReload->setObjectName(QStringLiteral("btReload"));
    folderRow->addWidget(lbFolder_);
    folderRow->addWidget(eFolder, 1);
    folderRow->addWidget(btFolder);
    folderRow->addWidget(btReload);
    btSavePng = new QPushButton(this);
    btSavePng->setObjectName(QStringLiteral("btSavePng"));
    folderRow->addWidget(btSavePng);
    layout->addLayout(folderRow);

    PGpages = new QTabWidget(this);
    PGpages->setObjectName(QStringLiteral("PGpages"));
    PGpages->setMinimumSize(340, 360);
    layout->addWidget(PGpages, 1);

    auto* controls = new QHBoxLayout;
    tbValue = new QSlider(Qt::Horizontal, this);
    tbValue->setObjectName(QStringLiteral("tbValue"));
    tbValue->setRange(0, 100);
    lbValue = new QLabel(this);
    lbValue->setObjectName(QStringLiteral("lbValue"));
    lbValue->setMinimumWidth(90);
    chLeds = new QCheckBox(this);
    chLeds->setObjectName(QStringLiteral("chLeds"));
    eTime = new QTimeEdit(QTime(12, 0), this);
    eTime->setObjectName(QStringLiteral("eTime"));
    eTime->setDisplayFormat(QStringLiteral("HH:mm"));
    controls->addWidget(lbValue);
    controls->addWidget(tbValue, 1);
    controls->addWidget(chLeds);
    controls->addWidget(eTime);
    layout->addLayout(controls);

    lbFindings_ = new QLabel(this);
    LVfindings = new QListWidget(this);
    LVfindings->setObjectName(QStringLiteral("LVfindings"));
    LVfindings->setMaximumHeight(120);
    layout->addWidget(lbFindings_);
    layout->addWidget(LVfindings);

    tmFrames = new QTimer(this);
    tmFrames->setObjectName(QStringLiteral("tmFrames"));

    // This is the default folder picker; because it is a public std::function, tests can put their
    // own in its place.
    ChooseFolder = [this](const QString& start) {
        return QFileDialog::getExistingDirectory(this, tr("SD-card set"), start);
    };
    connect(btFolder, &QPushButton::clicked, this, [this] {
        // If ChooseFolder has been cleared, the button does nothing.
        const QString folder = ChooseFolder ? ChooseFolder(folder_) : QString();
        if (!folder.isEmpty())
            OpenFolder(folder);
    });
    // Reload reads the current folder again from disk and rebuilds every page, which also resets
    // the animation to frame 0.
    connect(btReload, &QPushButton::clicked, this, [this] { OpenFolder(folder_); });
    ChoosePngName = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, tr("Save as PNG"), suggested, tr("PNG picture (*.png)"));
    };
    connect(btSavePng, &QPushButton::clicked, this, [this] {
        // currentIndex is -1 when there are no tabs; PageImage then returns a null image, and
        // nothing is saved.
        const int page = PGpages->currentIndex();
        const QImage image = PageImage(page);
        if (image.isNull())
            return;
        const int screens = int(set_.Screens.size());
        // Pages map to names in Rebuild's order. With 3 screens, page 1 gives screen01.png (padded
        // to two digits), page 3 gives splash.png, and page 4 gives powerfail.png.
        const QString name = page < screens    ? QStringLiteral("screen%1.png").arg(page, 2, 10, QChar('0'))
                             : page == screens ? QStringLiteral("splash.png")
                                               : QStringLiteral("powerfail.png");
        // The suggested name sits in the set's own folder.
        const QString file = ChoosePngName ? ChoosePngName(QDir(folder_).filePath(name)) : QString();
        if (file.isEmpty())
            return;
        QImageWriter writer(file, "png");
        // A failed write is reported with the writer's own error text; nothing else changes.
        if (!writer.write(image))
            QMessageBox::warning(this, windowTitle(),
                                 tr("\"%1\" cannot be written: %2")
                                     .arg(QDir::toNativeSeparators(file), writer.errorString()));
    });
    // Every change to a state control redraws all pages.
    connect(tbValue, &QSlider::valueChanged, this, [this] { Redraw(); });
    connect(chLeds, &QCheckBox::toggled, this, [this] { Redraw(); });
    connect(eTime, &QTimeEdit::timeChanged, this, [this] { Redraw(); });
    connect(tmFrames, &QTimer::timeout, this, &TPreviewForm::NextFrame);

    Retranslate();
    Rebuild();
}

void TPreviewForm::Retranslate()
{
    setWindowTitle(tr("Preview SD-card set"));
    lbFolder_->setText(tr("Folder:"));
    btFolder->setText(tr("Folder..."));
    btReload->setText(tr("Reload"));
    btSavePng->setText(tr("Save as PNG"));
    chLeds->setText(tr("LEDs on"));
    lbFindings_->setText(tr("Check:"));
    // Tab titles rely on the page order that Rebuild creates: screens, then splash, then power
    // fail.
    for (int i = 0; i < PGpages->count(); ++i) {
        const int screens = int(set_.Screens.size());
        PGpages->setTabText(i, i < screens    ? tr("Screen %1").arg(i)
                               : i == screens ? tr("Splash")
                                              : tr("Power fail"));
    }
    // The one blank row that Rebuild adds for an empty check report gets its text here, so the
    // text follows language changes.
    if (LVfindings->count() == 1 && set_.Findings.empty() && !folder_.isEmpty())
        LVfindings->item(0)->setText(tr("The set is whole."));
    lbValue->setText(tr("Value: %1").arg(tbValue->value()));
}

void TPreviewForm::changeEvent(QEvent* event)
{
    // The base class handles the event first; only a language change rewrites the texts.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

void TPreviewForm::OpenFolder(const QString& folder)
{
    folder_ = folder;
    eFolder->setText(QDir::toNativeSeparators(folder));
    // The set is read anew and frame_ goes back to 0, so the splash starts at the first frame of
    // the new set.
    set_ = ReadPanelSet(TFolderSource(folder));
    frame_ = 0;
    Rebuild();
}

TPanelState TPreviewForm::State() const
{
    TPanelState s;
    s.Value = float(tbValue->value());
    s.LedsOn = chLeds->isChecked();
    s.Hours = eTime->time().hour();
    s.Minutes = eTime->time().minute();
    s.Frame = frame_;
    return s;
}

int TPreviewForm::PageCount() const
{
    return PGpages->count();
}

bool TPreviewForm::AnimationPlaying() const
{
    return tmFrames->isActive();
}

void TPreviewForm::NextFrame()
{
    if (!set_.Animation || set_.Animation->Frames.empty())
        return;
    // The frame wraps around: with 4 frames, frame 3 is followed by frame 0.
    frame_ = (frame_ + 1) % int(set_.Animation->Frames.size());
    // The page whose index equals the screen count is the splash page.
    DrawPage(int(set_.Screens.size())); // only the splash page moves
}

void TPreviewForm::Rebuild()
{
    // The tab shown now is restored afterwards if it still exists.
    const int shown = PGpages->currentIndex();
    // removeTab does not delete the page widget, so it is deleted here; its label goes with it as
    // a child, which is why pageLabels_ is cleared next.
    while (PGpages->count() > 0) {
        QWidget* page = PGpages->widget(0);
        PGpages->removeTab(0);
        delete page;
    }
    pageLabels_.clear();
    // With no folder there are no pages; otherwise there is one page per screen plus splash and
    // power fail.
    const int pages = folder_.isEmpty() ? 0 : int(set_.Screens.size()) + 2;
    for (int i = 0; i < pages; ++i) {
        auto* page = new QWidget;
        auto* label = new QLabel(page);
        label->setObjectName(QStringLiteral("lbPage%1").arg(i));
        // Pages have no layout, so each label sits at 1,1, and DrawPage sizes it to the drawing.
        label->move(1, 1);
        label->setWordWrap(true);
        PGpages->addTab(page, QString());
        pageLabels_.push_back(label);
    }
    if (shown >= 0 && shown < pages)
        PGpages->setCurrentIndex(shown);

    // DROs and bars are worth seeing up to the largest bar's maximum.
    int top = 100;
    // The range is at least 0..100; a bar with MaxVal 250 widens it to 0..250.
    for (const TPanelScreen& s : set_.Screens)
        for (const TPanelRecord& r : s.Records)
            if (r.Kind == ekBar)
                top = std::max(top, int(r.MaxVal));
    // Narrowing the range can move the slider's value, which fires valueChanged and an early
    // Redraw; the page labels are already rebuilt by then.
    tbValue->setRange(0, top);

    LVfindings->clear();
    if (!folder_.isEmpty()) {
        const QStringList report = CheckReport(set_);
        LVfindings->addItems(report);
        // An empty report still gets one row, whose text Retranslate fills in.
        if (report.isEmpty())
            LVfindings->addItem(QString());
    }

    tmFrames->stop();
    // The timer runs only when there is an animation, the splash part has no problems, the speed
    // is positive and there is more than one frame; the speed becomes the interval in
    // milliseconds.
    if (set_.Animation && set_.Problems(TSetPart::Splash).isEmpty() && set_.Animation->Speed > 0 &&
        set_.Animation->Frames.size() > 1) {
        tmFrames->setInterval(set_.Animation->Speed);
        tmFrames->start();
    }
    Retranslate();
    Redraw();
}

void TPreviewForm::Redraw()
{
    lbValue->setText(tr("Value: %1").arg(tbValue->value()));
    const int pages = int(pageLabels_.size());
    // Both vectors are sized to the page count before any drawing, so PageImage and DrawPage never
    // index past them.
    images_.assign(size_t(pages), QImage());
    refusals_.assign(size_t(pages), QString());
    for (int i = 0; i < pages; ++i)
        DrawPage(i);
}

void TPreviewForm::DrawPage(int index)
{
    // Out-of-range indices are ignored, for example a timer tick while no pages exist.
    if (index < 0 || index >= int(pageLabels_.size()))
        return;
    const int screens = int(set_.Screens.size());
    const TPanelState state = State();
    // The image and reason are cleared first, so a throwing render leaves a null image together
    // with its message.
    images_[size_t(index)] = QImage();
    refusals_[size_t(index)].clear();
    try {
        images_[size_t(index)] = index < screens    ? RenderPanelScreen(set_, index, state)
                                 : index == screens ? RenderPanelSplash(set_, state)
                                                    : RenderPanelPowerFail(set_, state);
    } catch (const TError& e) {
        refusals_[size_t(index)] = e.Message();
    }
    QLabel* label = pageLabels_[size_t(index)];
    const QImage& image = images_[size_t(index)];
    if (!image.isNull()) {
        label->setPixmap(QPixmap::fromImage(image));
        label->resize(image.size());
    } else {
        label->setPixmap(QPixmap());
        label->setText(refusals_[size_t(index)]);
        // A page that cannot be drawn shows its reason in a fixed box, with the text wrapped.
        label->resize(320, 200);
    }
}
