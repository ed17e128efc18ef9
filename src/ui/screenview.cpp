#include "ui/screenview.h"

#include "document/edits.h"
#include "model/align.h"
#include "model/editing.h"
#include "model/placement.h"
#include "model/render.h"
#include "model/tlcd.h"
#include "base/syscolors.h"
#include "widgets/colorbox.h"
#include "widgets/messages.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QToolTip>

#include <cmath>

const char* TScreenView::KindProperty = "Tag";

namespace {
bool PanelColoursOn = false;
TDither PanelDither = TDither::None;
QSet<TScreenView*>& Views()
{
    static QSet<TScreenView*> views;
    return views;
}
} // namespace

void TScreenView::SetPanelColours(bool on)
{
    if (PanelColoursOn == on)
        return;
    PanelColoursOn = on;
    for (TScreenView* v : std::as_const(Views()))
        v->update();
}

bool TScreenView::PanelColoursShown()
{
    return PanelColoursOn;
}

void TScreenView::SetDither(TDither mode)
{
    if (PanelDither == mode)
        return;
    PanelDither = mode;
    for (TScreenView* v : std::as_const(Views())) {
        v->panelImage_ = QImage();
        v->update();
    }
}

QImage TScreenView::AsShown(const QImage& picture)
{
    return PanelColoursOn ? PanelColours(picture) : picture;
}
const char* TScreenView::KindMimeType = "application/x-tarvolt-element-kind";

namespace {
// Stands for the dragged palette item when the screen's handlers are asked: it carries the kind read
// from the drag's data, so drops from another window of the program work alike.
class TDragSource : public QObject
{
  public:
    explicit TDragSource(int kind) { setProperty(TScreenView::KindProperty, kind); }
};

// The kind a drag carries, or -1.
int KindOf(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(TScreenView::KindMimeType)))
        return -1;
    bool ok = false;
    const int kind =
        QString::fromLatin1(mime->data(QString::fromLatin1(TScreenView::KindMimeType))).toInt(&ok);
    return ok && kind >= 0 && kind <= 255 ? kind : -1;
}
} // namespace

TScreenView::TScreenView(TLCD* screen, QWidget* parent) : QWidget(parent), screen_(screen)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    setMouseTracking(true);
    // A click gives the view the focus: the window edits the screen whose view has it, and the arrow
    // keys reach it only then. Tab passes it by as before.
    setFocusPolicy(Qt::ClickFocus);
    connect(screen_, &TLCD::Changed, this, &TScreenView::ScreenChanged);
    connect(screen_, &TLCD::CursorChanged, this, [this] { setCursor(screen_->Cursor); });
    connect(screen_, &TLCD::ElementDestroying, this, [this](TElement* e) {
        if (pressed_ == e)
            pressed_ = nullptr;
    });
    SyncSize();
    Views().insert(this);
}

TScreenView::~TScreenView()
{
    Views().remove(this);
}

void TScreenView::SetProject(TProject* project)
{
    project_ = project;
    arrows_ = project ? std::make_unique<TArrowMoves>(*project) : nullptr;
}

void TScreenView::SyncSize()
{
    setFixedSize(qMax(1, screen_->DisplayWidth), qMax(1, screen_->DisplayHeight));
    stale_ = true;
    update();
}

void TScreenView::ScreenChanged()
{
    if (width() != screen_->DisplayWidth || height() != screen_->DisplayHeight)
        setFixedSize(qMax(1, screen_->DisplayWidth), qMax(1, screen_->DisplayHeight));
    stale_ = true;
    update();
}

const QImage& TScreenView::Image()
{
    if (stale_) {
        image_ = RenderScreen(*screen_);
        panelImage_ = QImage();
        stale_ = false;
    }
    return image_;
}

const QImage& TScreenView::ShownImage()
{
    const QImage& image = Image();
    if (!PanelColoursOn)
        return image;
    if (panelImage_.isNull()) {
        if (PanelDither == TDither::None) {
            panelImage_ = PanelColours(image);
        } else {
            // The pictures dithered as Generate dithers them; the rest as the plain view has it.
            TRenderOptions options;
            options.Dither = PanelDither;
            panelImage_ = PanelColours(RenderScreen(*screen_, options));
        }
    }
    return panelImage_;
}

void TScreenView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QImage& image = ShownImage();
    p.fillRect(event->rect(), palette().window());
    p.drawImage(0, 0, image);
    // Elements the panel would cut off are outlined where they meet the edge, whatever the colours.
    for (const auto& e : screen_->Elements()) {
        if (!PastEdge(*e))
            continue;
        const QRect shown = QRect(e->Left, e->Top, e->Width, e->Height).intersected(rect());
        if (shown.isEmpty())
            continue;
        p.setPen(QPen(PastEdgeColor, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(shown.adjusted(1, 1, -1, -1));
    }
    PaintSelection(p);
    const QRect band = BandRect(*screen_);
    if (!band.isEmpty()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(band);
    }
}

void TScreenView::PaintSelection(QPainter& p)
{
    const QList<TElement*> selection = Selection(*screen_);
    if (selection.size() > 1) {
        // The selection's box, which the status line measures and the alignment commands use.
        QRect box;
        for (const TElement* e : selection)
            box |= QRect(e->Left, e->Top, e->Width, e->Height);
        p.setPen(QPen(QColor(0x20, 0x60, 0xD0), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(-2, -2, 1, 1));
        return;
    }
    TElement* e = screen_->SelectedElement;
    if (!e || !IsResizable(e->Kind))
        return;
    // The handles keep their size in window pixels: a zoom or a large element does not grow them.
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    p.setBrush(Qt::white);
    for (quint8 zone : {hzRight, hzBottom})
        p.drawRect(HandleRect(*e, zone).translated(e->Left, e->Top).adjusted(0, 0, -1, -1));
}

QString TScreenView::ToolTip(const TElement& e)
{
    // Kind and order number as the warnings name the element, then its place and size on the panel.
    const int z = e.Zoom();
    QString text =
        msg::ElementName(e) + QLatin1Char('\n') +
        tr("%1, %2  %3 × %4 panel pixels").arg(e.Left / z).arg(e.Top / z).arg(e.Width / z).arg(e.Height / z);
    if (!e.Hint.isEmpty())
        text += QLatin1Char('\n') + tr(e.Hint.toUtf8().constData());
    return text;
}

TColor TScreenView::ColorAt(QPoint point)
{
    const QImage& image = Image();
    if (!image.rect().contains(point))
        return ResolveColor(screen_->BackgroundColor);
    return FromQColor(image.pixelColor(point));
}

void TScreenView::Press(QMouseEvent* event, bool doubleClick)
{
    const QPoint point = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    // A press ends a run of arrow keys even when it records no step.
    if (arrows_)
        arrows_->End();
    const TColor picked = ColorAt(point);
    // A handle reaches past its element: a press on it is a press on that element's edge.
    TElement* e = HandleAt(*screen_, point);
    if (!e)
        e = ElementAt(*screen_, point);
    if (!e) {
        PressScreen(*screen_, event->button(), event->modifiers(), doubleClick, point, picked);
        if (doubleClick && screen_->OnDblClick)
            screen_->OnDblClick(nullptr);
        update();
        if (event->button() == Qt::RightButton && screenMenu_)
            screenMenu_->popup(event->globalPosition().toPoint());
        return;
    }
    const QPoint local = point - QPoint(e->Left, e->Top);
    if (event->button() == Qt::RightButton) {
        // The element is selected as by any press, then offers its menu; no drag follows.
        PressElement(*e, local, false, picked);
        e->Dragging = false;
        if (elementMenu_)
            elementMenu_->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier) && !doubleClick) {
        // Ctrl+click picks elements one by one; it never starts a move.
        ToggleSelected(*screen_, *e);
        return;
    }
    // A press on an element outside the selection selects it alone; one on a member keeps the
    // selection, so that a drag moves all of it (the release decides, when there was no drag).
    const QList<TElement*> selection = Selection(*screen_);
    if (selection.size() > 1 && !selection.contains(e))
        SetSelection(*screen_, {});
    onSelection_ = event->button() == Qt::LeftButton && !doubleClick && selection.size() > 1 &&
                   selection.contains(e);
    pressed_ = e;
    dragged_ = false;
    cancelled_ = false;
    gesture_ = NextGesture();
    PressElement(*e, local, doubleClick, picked);
    atPress_ = PressState(*e);
}

void TScreenView::mousePressEvent(QMouseEvent* event)
{
    Press(event, false);
}

void TScreenView::mouseDoubleClickEvent(QMouseEvent* event)
{
    Press(event, true);
}

void TScreenView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const int z = qMax(1, int(screen_->Zoom));
    // Rounded down, also left of and above the screen while a press drags out of it.
    emit PointerMoved(QPoint(int(std::floor(double(point.x()) / z)), int(std::floor(double(point.y()) / z))));
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        const QPoint local = point - QPoint(pressed_->Left, pressed_->Top);
        const QRect before(pressed_->Left, pressed_->Top, pressed_->Width, pressed_->Height);
        if (project_)
            DragElementStep(*project_, *pressed_, local, gesture_);
        else
            DragElement(*pressed_, local);
        dragged_ = dragged_ || before != QRect(pressed_->Left, pressed_->Top, pressed_->Width, pressed_->Height);
        return;
    }
    if (cancelled_ && (event->buttons() & Qt::LeftButton))
        return;
    if (MoveBand(*screen_, point))
        update();
    quint8 handle = hzNone;
    if (HandleAt(*screen_, point, &handle)) {
        setCursor(handle == hzRight ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    } else if (TElement* e = ElementAt(*screen_, point)) {
        if (const auto shape = HoverCursor(*e, point - QPoint(e->Left, e->Top)))
            setCursor(*shape);
    } else {
        setCursor(screen_->Cursor);
    }
    if (screen_->OnMouseMove)
        screen_->OnMouseMove(event->modifiers(), point);
}

void TScreenView::leaveEvent(QEvent* event)
{
    emit PointerLeft();
    QWidget::leaveEvent(event);
}

void TScreenView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (cancelled_) {
        cancelled_ = false;
        return;
    }
    if (pressed_) {
        TElement* e = pressed_;
        pressed_ = nullptr;
        if (project_)
            ReleaseElementStep(*project_, *e, gesture_);
        else
            ReleaseElement(*e);
        // A click without a drag on a member of the selection selects that element alone.
        if (onSelection_ && !dragged_ && Selection(*screen_).contains(e)) {
            SetSelection(*screen_, {e});
            if (screen_->OnSelect)
                screen_->OnSelect(e);
            update();
        }
        onSelection_ = false;
        return;
    }
    if (screen_->Banding) {
        ReleaseScreen(*screen_, point);
        update();
    }
    if (screen_->OnMouseUp)
        screen_->OnMouseUp(event->button(), event->modifiers(), point);
}

bool TScreenView::AcceptDrag(const QMimeData* mime, QPoint pos)
{
    const int kind = KindOf(mime);
    if (kind < 0)
        return false;
    TDragSource source(kind);
    TElement* over = ElementAt(*screen_, pos);
    const QPoint point = over ? pos - QPoint(over->Left, over->Top) : pos;
    return screen_->DragOver(over, &source, point);
}

void TScreenView::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is always allowed so that the moves that follow are asked one by one; a refused move
    // shows the platform's no-drop pointer.
    if (KindOf(event->mimeData()) < 0) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void TScreenView::dragMoveEvent(QDragMoveEvent* event)
{
    if (AcceptDrag(event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TScreenView::dropEvent(QDropEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A drop is checked again: the screen may have changed since the last move was answered.
    if (!AcceptDrag(event->mimeData(), pos)) {
        event->ignore();
        return;
    }
    TDragSource source(KindOf(event->mimeData()));
    TElement* over = ElementAt(*screen_, pos);
    const QPoint point = over ? pos - QPoint(over->Left, over->Top) : pos;
    screen_->DragDrop(over, &source, point);
    event->acceptProposedAction();
    // The drop selects what it placed: the arrow keys move it next.
    setFocus(Qt::OtherFocusReason);
}

void TScreenView::CancelPress()
{
    TElement* e = pressed_;
    pressed_ = nullptr;
    onSelection_ = false;
    cancelled_ = true;
    CancelDragStep(project_, *e, atPress_, gesture_);
    update();
}

void TScreenView::keyPressEvent(QKeyEvent* event)
{
    // Escape during a press takes back what it moved or resized.
    if (event->key() == Qt::Key_Escape && pressed_) {
        CancelPress();
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        break;
    }
    // Not while a press drags: the pointer has the elements then.
    if ((dx || dy) && arrows_ && !pressed_ && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        const int step = ArrowStep(*screen_, modifiers == Qt::ShiftModifier);
        if (arrows_->Press(*screen_, dx * step, dy * step)) {
            event->accept();
            return;
        }
    }
    // Nothing selected: the key goes on to the scrolled canvas.
    QWidget::keyPressEvent(event);
}

bool TScreenView::event(QEvent* event)
{
    // During a press Escape is the view's, not the Deselect command's.
    if (event->type() == QEvent::ShortcutOverride && pressed_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const TElement* e = ElementAt(*screen_, help->pos()))
            QToolTip::showText(help->globalPos(), ToolTip(*e), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
