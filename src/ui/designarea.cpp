/*
 * Builds the design surface as a vertical splitter. The upper part is a scroll area holding a
 * fixed-size canvas with the tabbed work screen pages, the splash panel and an optional power-fail
 * view, above a row of status labels; the lower part is an icon list. PlacesAt works out where
 * each piece sits at a given zoom, Arrange applies that layout, and FittingZoom tries PlacesAt
 * from the largest zoom down. Page changes made by code run inside a flag scope, so only tab
 * changes made by the user emit PageActivated. Ctrl+wheel on the viewport is turned into
 * ZoomAsked.
 */
#include "ui/designarea.h"

#include "model/telement.h"
#include "document/tproject.h"
#include "output/splash.h"
#include "ui/screenview.h"
#include "ui/scrtab.h"
#include "ui/splashpanel.h"
#include "widgets/messages.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Sets a flag for a scope and puts back what it was.
class TFlagScope
{
  public:
    // Remembers the old value rather than writing false on exit, so nested scopes unwind
    // correctly: an inner scope puts back true and only the outermost one puts back false.
    explicit TFlagScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~TFlagScope() { flag_ = was_; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

  private:
    bool& flag_;
    bool was_;
};

} // namespace

TDesignArea::TDesignArea(TProject& project, QWidget* parent)
    : QSplitter(Qt::Vertical, parent), project_(project)
{
    setObjectName(QStringLiteral("Splitter1"));
    setChildrenCollapsible(false);

    auto* upper = new QWidget(this);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    designArea_ = new QScrollArea(upper);
    designArea_->setObjectName(QStringLiteral("ScrollBox1"));
    designArea_->setWidgetResizable(false);
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("DesignCanvas"));
    designArea_->setWidget(canvas_);
    upperLayout->addWidget(designArea_, 1);
    Label2 = new QLabel(QStringLiteral("--"), upper);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setContentsMargins(6, 2, 6, 2);
    lbZoom = new QLabel(upper);
    lbZoom->setObjectName(QStringLiteral("lbZoom"));
    lbZoom->setContentsMargins(6, 2, 6, 2);
    lbSelection = new QLabel(upper);
    lbSelection->setObjectName(QStringLiteral("lbSelection"));
    lbSelection->setContentsMargins(6, 2, 6, 2);
    lbPointer = new QLabel(upper);
    lbPointer->setObjectName(QStringLiteral("lbPointer"));
    lbPointer->setContentsMargins(6, 2, 6, 2);
    // Wide enough for "320, 240" so that the labels beside it do not jump as the pointer moves.
    lbPointer->setMinimumWidth(lbPointer->fontMetrics().horizontalAdvance(QStringLiteral("-0000, -0000")) + 12);
    auto* statusRow = new QHBoxLayout;
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->addWidget(Label2, 1);
    statusRow->addWidget(lbSelection);
    statusRow->addWidget(lbPointer);
    statusRow->addWidget(lbZoom);
    upperLayout->addLayout(statusRow);
    lbPastEdge = new QLabel(upper);
    lbPastEdge->setObjectName(QStringLiteral("lbPastEdge"));
    lbPastEdge->setContentsMargins(6, 0, 6, 2);
    lbPastEdge->setWordWrap(true);
    lbPastEdge->setStyleSheet(QStringLiteral("color: %1").arg(TScreenView::PastEdgeColor.name()));
    lbPastEdge->hide();
    upperLayout->addWidget(lbPastEdge);
    designArea_->viewport()->installEventFilter(this);

    lbWork = new QLabel(canvas_);
    lbWork->setObjectName(QStringLiteral("lbWork"));
    PGscreen = new QTabWidget(canvas_);
    PGscreen->setObjectName(QStringLiteral("PGscreen"));
    PGscreen->setDocumentMode(false);
    // Index is -1 once the last tab is removed; that case, and any switch made under
    // programSwitch_, emits nothing.
    connect(PGscreen, &QTabWidget::currentChanged, this, [this](int index) {
        if (!programSwitch_ && index >= 0)
            emit PageActivated(index);
    });

    lbSplash = new QLabel(canvas_);
    lbSplash->setObjectName(QStringLiteral("lbSplash"));
    splashPanel_ = new TSplashPanel(project_, canvas_);
    lbPWR = new QLabel(canvas_);
    lbPWR->setObjectName(QStringLiteral("lbPWR"));

    LV = new QListWidget(this);
    LV->setObjectName(QStringLiteral("LV"));
    LV->setViewMode(QListView::IconMode);
    LV->setFlow(QListView::LeftToRight);
    LV->setWrapping(false);
    LV->setIconSize(QSize(48, 48));
    LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LV->setMinimumHeight(20);
    addWidget(upper);
    addWidget(LV);
    setStretchFactor(0, 1);
    setStretchFactor(1, 0);
}

TDesignArea::~TDesignArea()
{
    // Pages and views go before the screens they show, which the project owns.
    DeleteAllPages();
    // Nulled so that PlacesAt and Arrange, which test this pointer, no longer count the power-fail
    // screen.
    delete powerFailView_;
    powerFailView_ = nullptr;
}

int TDesignArea::PageCount() const
{
    return PGscreen->count();
}

TSCRTab* TDesignArea::Page(int index) const
{
    return qobject_cast<TSCRTab*>(PGscreen->widget(index));
}

int TDesignArea::ActivePageIndex() const
{
    return PGscreen->currentIndex();
}

// Null when there are no pages: Page(-1) finds no widget and the cast gives null.
TLCD* TDesignArea::ActiveScreen() const
{
    TSCRTab* page = Page(ActivePageIndex());
    return page ? page->SCR : nullptr;
}

void TDesignArea::SetActivePage(int index)
{
    const TFlagScope program(programSwitch_);
    PGscreen->setCurrentIndex(index);
}

void TDesignArea::AddPage(TSCRTab* page)
{
    // The count is read before the tab is added, so the nth page added at the end is named SCR
    // with index n, starting from SCR0.
    page->View->setObjectName(QStringLiteral("SCR%1").arg(PGscreen->count()));
    const TFlagScope program(programSwitch_);
    // The pages before keep their captions: a tab bar lays all its tabs out again for each one set.
    PGscreen->addTab(page, msg::ScreenCaption(PGscreen->count()));
    WatchPointer(page->View);
    // Still inside the flag scope, so making the new page current does not emit PageActivated.
    PGscreen->setCurrentWidget(page);
}

void TDesignArea::DeletePage(int index)
{
    const TFlagScope program(programSwitch_);
    QWidget* page = PGscreen->widget(index);
    PGscreen->removeTab(index);
    // QTabWidget::removeTab only detaches the widget, so the page is deleted here after it leaves
    // the tab widget.
    delete page;
}

void TDesignArea::MovePage(int from, int to)
{
    const TFlagScope program(programSwitch_);
    PGscreen->tabBar()->moveTab(from, to);
    PGscreen->setCurrentIndex(to);
}

void TDesignArea::DeleteAllPages()
{
    // Deleting from the last tab keeps the remaining indices valid at each step.
    while (PGscreen->count() > 0)
        DeletePage(PGscreen->count() - 1);
}

void TDesignArea::CaptionPages()
{
    for (int i = 0; i < PGscreen->count(); ++i)
        if (const QString caption = msg::ScreenCaption(i); PGscreen->tabText(i) != caption)
            PGscreen->setTabText(i, caption);
}

TScreenView* TDesignArea::CreatePowerFailView()
{
    // Created once and reused; Arrange places it only while it exists.
    if (!powerFailView_) {
        powerFailView_ = new TScreenView(&project_.PowerFail(), canvas_);
        powerFailView_->setObjectName(QStringLiteral("PowerFail"));
        WatchPointer(powerFailView_);
    }
    return powerFailView_;
}

void TDesignArea::WatchPointer(TScreenView* view)
{
    // lbPointer is the connection context, so these connections end when the label is destroyed.
    connect(view, &TScreenView::PointerMoved, lbPointer,
            [this](QPoint p) { lbPointer->setText(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())); });
    connect(view, &TScreenView::PointerLeft, lbPointer, [this] { lbPointer->clear(); });
}

void TDesignArea::ShowSelection(const QList<TElement*>& selection)
{
    QString text;
    if (!selection.isEmpty()) {
        QRect box;
        for (const TElement* e : selection) {
            // From the window geometry, which a drag in progress has already moved.
            const int z = e->Zoom();
            // Window geometry divided by zoom gives panel pixels. At zoom 2, Left 40 and Width 1
            // give x 20 and width qMax(1, 0) = 1, so a tiny element still adds to the box.
            box |= QRect(e->Left / z, e->Top / z, qMax(1, e->Width / z), qMax(1, e->Height / z));
        }
        // One element shows its own box; several show the count (chosen by the translator's %n
        // plural form) and their joint bounding box.
        text = selection.size() == 1
                   ? tr("%1, %2  %3 × %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                   : tr("%n elements: %1, %2  %3 × %4", nullptr, int(selection.size()))
                         .arg(box.x())
                         .arg(box.y())
                         .arg(box.width())
                         .arg(box.height());
    }
    // Setting only on change avoids needless relayout while a drag updates the selection often.
    if (lbSelection->text() != text)
        lbSelection->setText(text);
}

void TDesignArea::ShowPastEdge(const QString& text)
{
    if (lbPastEdge->text() == text)
        return;
    lbPastEdge->setText(text);
    // The label takes room in the layout only while there is something to warn about.
    lbPastEdge->setVisible(!text.isEmpty());
}

TDesignArea::TPlaces TDesignArea::PlacesAt(int zoom) const
{
    TPlaces at;
    TLCD* active = ActiveScreen();
    TLCD* first = PageCount() > 0 ? Page(0)->SCR : nullptr;
    // Returns the default TPlaces, whose Canvas is empty, which Arrange treats as nothing to lay
    // out.
    if (!active || !first)
        return at;
    const int z = qMax(1, zoom);
    const int margin = 8;
    // At the active screen's own zoom its displayed size, which differs only right after it was added.
    const QSize work = z == active->Zoom ? QSize(active->DisplayWidth, active->DisplayHeight)
                                         : QSize(active->PanelWidth * z, active->PanelHeight * z);
    at.Panel = QSize(first->PanelWidth, first->PanelHeight);
    // The page frame: the screen at (1, 1) of the page, below the tabs.
    const int tabs = qMax(35 - 12, PGscreen->tabBar()->sizeHint().height() + 6);
    at.Label = QPoint(margin, margin);
    at.Pages = QRect(margin, margin + lbWork->sizeHint().height() - 1 + 3, work.width() + 12,
                     work.height() + tabs + 12);
    // The splash and the power-fail screens at the first work screen's size, zoomed as the pages are.
    at.Splash = QRect(QPoint(at.Pages.right() + 1 + 10, at.Pages.top() + 27), at.Panel * z);
    at.PowerFail = QRect(QPoint(at.Splash.right() + 1 + 10, at.Splash.y()), at.Panel * z);
    QRect all = at.Pages | at.Splash;
    if (powerFailView_)
        all |= at.PowerFail;
    // The canvas runs one margin past the farthest right and bottom edges; the power-fail screen
    // counts only while its view exists.
    at.Canvas = QSize(all.right() + margin, all.bottom() + margin);
    return at;
}

int TDesignArea::FittingZoom(int largest) const
{
    // maximumViewportSize is the room available without scroll bars.
    const QSize room = designArea_->maximumViewportSize();
    for (int z = qMax(1, largest); z > 1; --z) {
        const TPlaces at = PlacesAt(z);
        if (at.Canvas.width() <= room.width() && at.Canvas.height() <= room.height())
            return z;
    }
    // Zoom 1 is returned even when it does not fit either; the scroll bars then take over.
    return 1;
}

bool TDesignArea::Arrange()
{
    TLCD* active = ActiveScreen();
    if (!active)
        return false;
    // A stored zoom of 0 is treated as 1, matching PlacesAt.
    const int z = qMax(1, int(active->Zoom));
    const TPlaces at = PlacesAt(z);
    if (at.Canvas.isEmpty())
        return false;
    lbWork->adjustSize();
    lbWork->move(at.Label);
    PGscreen->setFixedSize(at.Pages.size());
    PGscreen->move(at.Pages.topLeft());

    splashPanel_->setGeometry(at.Splash);
    // The splash model takes the panel size of the first page, not the zoomed size.
    project_.Splash().SetScreenSize(at.Panel);
    lbSplash->adjustSize();
    lbSplash->move(splashPanel_->x(), splashPanel_->y() - 3 - lbSplash->height());

    if (powerFailView_) {
        TLCD& powerFail = project_.PowerFail();
        // Its elements take their window geometry at the work screens' zoom, as theirs do.
        if (powerFail.Zoom != z) {
            powerFail.Zoom = quint8(z);
            for (const auto& e : powerFail.Elements())
                e->ApplyZoom();
        }
        powerFail.DisplayWidth = at.PowerFail.width();
        powerFail.DisplayHeight = at.PowerFail.height();
        // Without its own background file, the power-fail screen shows the built-in picture.
        if (powerFail.BackgroundFile.isEmpty())
            powerFail.Background = BuiltInPowerFailPicture();
        powerFailView_->move(at.PowerFail.topLeft());
        powerFailView_->SyncSize();
        // Invalidated after its size and background are set, so the next paint uses both.
        powerFail.Invalidate();
        lbPWR->adjustSize();
        lbPWR->move(powerFailView_->x(), powerFailView_->y() - 3 - lbPWR->height());
    }
    canvas_->resize(at.Canvas);
    return true;
}

void TDesignArea::Retranslate()
{
    lbWork->setText(QCoreApplication::translate("TMForm", "Work screen"));
    lbSplash->setText(QCoreApplication::translate("TMForm", "Splash screen"));
    lbPWR->setText(QCoreApplication::translate("TMForm", "Power fail screen"));
    LV->setToolTip(QCoreApplication::translate("TMForm", "Frames of animated image"));
    lbSelection->setToolTip(tr("The selected elements: place and size in panel pixels"));
    lbPointer->setToolTip(tr("The pointer's place on the screen in panel pixels"));
    lbZoom->setToolTip(tr("Zoom"));
    CaptionPages();
}

void TDesignArea::ShowZoom(int zoom)
{
    // Zoom 3 shows as "300 %".
    lbZoom->setText(QStringLiteral("%1 %").arg(zoom * 100));
}

void TDesignArea::KeepUnderPointer(QPoint viewportPoint, int from, int to)
{
    // Guards the division below and ignores nonsense zoom steps.
    if (from <= 0 || to <= 0)
        return;
    QScrollBar* h = designArea_->horizontalScrollBar();
    QScrollBar* v = designArea_->verticalScrollBar();
    const QPoint canvasPoint(h->value() + viewportPoint.x(), v->value() + viewportPoint.y());
    // Scales the canvas point under the pointer and scrolls so it stays at the same viewport spot.
    // Scroll 100, viewport x 50, from 2 to 3: canvas x 150 becomes 225, so the scroll goes to 175.
    // Scroll bars clamp to their range, so the canvas must already have its new size.
    h->setValue(canvasPoint.x() * to / from - viewportPoint.x());
    v->setValue(canvasPoint.y() * to / from - viewportPoint.y());
}

void TDesignArea::EnsureVisible(QWidget* view, const QList<TElement*>& elements)
{
    if (!view || elements.isEmpty())
        return;
    QRect box;
    for (const TElement* e : elements)
        box |= QRect(e->Left, e->Top, qMax(1, e->Width), qMax(1, e->Height));
    const QPoint middle = view->mapTo(canvas_, box.center());
    // Asks that the whole box, plus 20 pixels on each side, be brought into view around its
    // centre.
    designArea_->ensureVisible(middle.x(), middle.y(), box.width() / 2 + 20, box.height() / 2 + 20);
}

bool TDesignArea::eventFilter(QObject* watched, QEvent* event)
{
    // The filter is installed only on the scroll area's viewport, in the constructor.
    if (watched == designArea_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            // A purely horizontal wheel has no vertical delta and emits nothing, yet the event is
            // still consumed.
            if (delta != 0)
                emit ZoomAsked(delta > 0 ? +1 : -1, wheel->position().toPoint());
            return true; // Ctrl + wheel never scrolls
        }
    }
    return QSplitter::eventFilter(watched, event);
}
