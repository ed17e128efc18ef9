/*
 * Turns the user's pointer gestures on a screen into changes to its elements and selection.
 * Element gestures run in a fixed order: PressElement records the zone and press point and sets
 * Dragging, DragElement resizes or moves from those values, and ReleaseElement clears Dragging and
 * stores panel positions. Screen gestures run PressScreen, MoveBand, then ReleaseScreen over the
 * band fields. Both share the screen's Group and SelectedElement, which Selection and SetSelection
 * read and rewrite as one list.
 */
#include "model/editing.h"

#include <algorithm>

namespace {

// One grid cell in window pixels, with a zoom below 1 taken as 1; GridStep 4 at zoom 2 gives 8.
int GridCell(const TLCD& s) { return s.GridStep * qMax(1, int(s.Zoom)); }

bool Snaps(const TLCD& s) { return s.ShowGrid && s.GridStep > 0; }

// Down to a whole number of grid cells.
int Snap(int v, const TLCD& s)
{
    const int z = qMax(1, int(s.Zoom));
    // Called only where Snaps holds, so GridStep is above zero; the integer division rounds down
    // for positive values: 19 with step 4 at zoom 2 gives 19/4/2 = 2, so 2*2*4 = 16.
    return (v / s.GridStep / z) * z * s.GridStep;
}

void ResizeWidth(TElement& e, int x)
{
    const TLCD& s = *e.Screen;
    const int z = qMax(1, int(s.Zoom));
    int w = x;
    // With a grid the width is snapped, kept to at least one cell and kept from passing the
    // screen's right edge; without one it only has a floor of two panel pixels.
    if (Snaps(s)) {
        w = Snap(w, s);
        w = qMax(w, GridCell(s));
        w = qMin(w, s.DisplayWidth - e.Left);
    } else {
        w = qMax(w, 2 * z);
    }
    if (e.Kind == ekBar)
        w = qMin(w, MaxBarWidth * z);
    e.Width = w;
    // The panel width truncates: 19 window pixels at zoom 2 give 9.
    e.PanelW = w / z;
}

void ResizeHeight(TElement& e, int y)
{
    const TLCD& s = *e.Screen;
    const int z = qMax(1, int(s.Zoom));
    int h = y;
    if (Snaps(s)) {
        h = Snap(h, s);
        h = qMax(h, GridCell(s));
        h = qMin(h, s.DisplayHeight - e.Top);
    } else {
        h = qMax(h, 2 * z);
    }
    e.Height = h;
    e.PanelH = h / z;
}

void MoveBy(TElement& e, int dx, int dy)
{
    const TLCD& s = *e.Screen;
    // The element is clamped to stay wholly on screen; one wider than the screen goes to 0.
    // Snapping afterwards only moves it left or up, so it stays on screen.
    e.Left = std::max(0, std::min(e.Left + dx, s.DisplayWidth - e.Width));
    e.Top = std::max(0, std::min(e.Top + dy, s.DisplayHeight - e.Height));
    if (Snaps(s)) {
        e.Left = Snap(e.Left, s);
        e.Top = Snap(e.Top, s);
    }
}

void TakePanelPosition(TElement& e)
{
    const int z = e.Zoom();
    e.PanelX = e.Left / z;
    e.PanelY = e.Top / z;
}

} // namespace

TElement* ElementAt(const TLCD& screen, QPoint point)
{
    const auto& elements = screen.Elements();
    // Later elements lie on top, so the search runs from the end to find the topmost one.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        TElement* e = it->get();
        if (QRect(e->Left, e->Top, e->Width, e->Height).contains(point))
            return e;
    }
    return nullptr;
}

int BandWidth(int length)
{
    // Below 40 pixels the band is 3 pixels, half a handle; from 40 on it is 5.
    return length < BroadElement ? HandleSize / 2 : HitBandWidth;
}

QRect HandleRect(const TElement& e, quint8 zone)
{
    const int half = HandleSize / 2;
    if (zone == hzRight)
        return QRect(e.Width - half, e.Height / 2 - half, HandleSize, HandleSize);
    if (zone == hzBottom)
        return QRect(e.Width / 2 - half, e.Height - half, HandleSize, HandleSize);
    return {};
}

TElement* HandleAt(const TLCD& screen, QPoint point, quint8* zone)
{
    // A group hides the handles, so a group's members cannot be resized.
    TElement* e = screen.Group.isEmpty() ? screen.SelectedElement : nullptr;
    if (!e || !IsResizable(e->Kind))
        return nullptr;
    const QPoint local = point - QPoint(e->Left, e->Top);
    for (quint8 z : {hzRight, hzBottom})
        if (HandleRect(*e, z).contains(local)) {
            if (zone)
                *zone = z;
            return e;
        }
    return nullptr;
}

quint8 HitZoneAt(const TElement& e, QPoint p)
{
    for (quint8 zone : {hzRight, hzBottom})
        if (HandleRect(e, zone).contains(p))
            return zone;
    // Handles are tried first because they reach past the element, where the bounds test below
    // would reject the point.
    const int x = p.x(), y = p.y();
    if (x < 0 || y < 0 || x >= e.Width || y >= e.Height)
        return hzNone;
    const int across = BandWidth(e.Width), down = BandWidth(e.Height);
    // On a narrow element the bands overlap; the left one wins. With width 6 the bands are 3 wide,
    // x = 2 gives hzLeft and x = 3 gives hzRight.
    if (x < across)
        return hzLeft;
    if (x >= e.Width - across)
        return hzRight;
    if (y < down)
        return hzTop;
    if (y >= e.Height - down)
        return hzBottom;
    return hzNone;
}

std::optional<Qt::CursorShape> HoverCursor(const TElement& e, QPoint p)
{
    if (!IsResizable(e.Kind))
        return std::nullopt;
    switch (HitZoneAt(e, p)) {
    case hzRight:
        return Qt::SizeHorCursor;
    case hzBottom:
        return Qt::SizeVerCursor;
    default:
        return Qt::ArrowCursor;
    }
}

void PressElement(TElement& e, QPoint p, bool doubleClick, TColor pickedColor)
{
    TLCD& s = *e.Screen;
    e.PickedColor = pickedColor;
    e.HitZone = HitZoneAt(e, p);
    e.Dragging = true;
    e.DragX = p.x();
    e.DragY = p.y();
    // A resize takes the edge to the pointer; from a press on the part of a handle past the edge, to
    // the pointer less that distance, so that the edge does not jump. DragX and DragY keep it.
    if (IsResizable(e.Kind) && (e.HitZone == hzRight || e.HitZone == hzBottom)) {
        // A press at x = Width + 2 gives DragX 2, so a later pointer x makes the width x - 2. A
        // press inside the edge gives 0.
        e.DragX = qMax(0, p.x() - e.Width);
        e.DragY = qMax(0, p.y() - e.Height);
    }
    // With a group, the press leaves the selection as it is, so the whole group can be dragged.
    if (s.Group.isEmpty()) {
        s.SelectElement(&e);
        if (s.OnSelect)
            s.OnSelect(&e);
    }
    if (doubleClick && s.OnDblClick)
        s.OnDblClick(&e);
}

void DragElement(TElement& e, QPoint p)
{
    if (!e.Dragging)
        return;
    TLCD& s = *e.Screen;
    if (IsResizable(e.Kind) && e.HitZone == hzRight) {
        ResizeWidth(e, p.x() - e.DragX);
    } else if (IsResizable(e.Kind) && e.HitZone == hzBottom) {
        ResizeHeight(e, p.y() - e.DragY);
    } else {
        // p is relative to the element's corner, which moves with it, so each step moves by the
        // pointer's offset from the original press point.
        const int dx = p.x() - e.DragX, dy = p.y() - e.DragY;
        if (s.Group.isEmpty()) {
            MoveBy(e, dx, dy);
        } else {
            const QList<TElement*> group = s.Group;
            for (TElement* member : group)
                MoveBy(*member, dx, dy);
        }
    }
    if (s.OnSelect)
        s.OnSelect(&e);
    s.MarkModified();
    s.Invalidate();
}

void ReleaseElement(TElement& e)
{
    e.Dragging = false;
    // During the drag only Left and Top change; the panel coordinates are set once here. The panel
    // sizes were already set by the resize.
    TakePanelPosition(e);
    for (TElement* member : e.Screen->Group)
        TakePanelPosition(*member);
}

void PressScreen(TLCD& s, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool doubleClick, QPoint point,
                 TColor pickedColor)
{
    s.PickedColor = pickedColor;
    if (s.OnMouseDown)
        s.OnMouseDown(button, modifiers, point);
    // BandStart is set for any press, but only a plain single left press draws a band.
    if (button == Qt::LeftButton && modifiers == Qt::NoModifier && !doubleClick)
        s.Banding = true;
    s.BandStart = s.BandEnd = point;
    s.SelectElement(nullptr);
    s.Group.clear();
}

bool MoveBand(TLCD& s, QPoint point)
{
    // False when nothing changed, so the caller can skip a repaint.
    if (!s.Banding || s.BandEnd == point)
        return false;
    s.BandEnd = point;
    return true;
}

QRect BandRect(const TLCD& s)
{
    if (!s.Banding)
        return {};
    return QRect(s.BandStart, s.BandEnd).normalized();
}

void ReleaseScreen(TLCD& s, QPoint point)
{
    s.Group.clear();
    s.Banding = false;
    // The rectangle is taken from the release point, not from BandEnd.
    const int left = qMin(s.BandStart.x(), point.x()), right = qMax(s.BandStart.x(), point.x());
    const int top = qMin(s.BandStart.y(), point.y()), bottom = qMax(s.BandStart.y(), point.y());
    for (const auto& owned : s.Elements()) {
        TElement* e = owned.get();
        // A non-empty intersection of half-open rectangles: a band of no area selects nothing.
        const bool meets = qMax(left, e->Left) < qMin(right, e->Left + e->Width) &&
                           qMax(top, e->Top) < qMin(bottom, e->Top + e->Height);
        e->Selected = meets;
        if (meets)
            s.Group.append(e);
    }
    s.Invalidate();
}

QList<TElement*> Selection(const TLCD& s)
{
    QList<TElement*> result;
    for (const auto& owned : s.Elements()) {
        TElement* e = owned.get();
        // Walking Elements() keeps stacking order whichever source is used.
        if (s.Group.isEmpty() ? e == s.SelectedElement : s.Group.contains(e))
            result.append(e);
    }
    return result;
}

QList<TElement*> InStackingOrder(const TLCD& s, const QList<TElement*>& elements)
{
    QList<TElement*> kept;
    // Each screen element is checked once, so duplicates and foreign pointers in `elements` drop
    // out.
    for (const auto& owned : s.Elements())
        if (elements.contains(owned.get()))
            kept.append(owned.get());
    return kept;
}

void SetSelection(TLCD& s, const QList<TElement*>& elements)
{
    const QList<TElement*> kept = InStackingOrder(s, elements);
    s.Group.clear();
    if (kept.size() == 1) {
        s.SelectElement(kept.first());
        return;
    }
    // Both none and several land here: none leaves an empty group and no selected element.
    s.SelectElement(nullptr);
    s.Group = kept;
    for (TElement* e : kept)
        e->Selected = true;
}

void ToggleSelected(TLCD& s, TElement& e)
{
    QList<TElement*> now = Selection(s);
    // With A selected alone, Ctrl+click on B gives the group [A, B]. Ctrl+click on B again gives
    // [A], which becomes the selected element with no group.
    if (now.contains(&e))
        now.removeAll(&e);
    else
        now.append(&e);
    SetSelection(s, now);
}

bool OneKind(const QList<TElement*>& elements)
{
    // Every kind is compared with the first element's; an empty list gives false.
    return !elements.isEmpty() && std::all_of(elements.begin(), elements.end(), [&](const TElement* e) {
        return e->Kind == elements.first()->Kind;
    });
}
